#pragma once
// Where a snapped item and its copies fly: the placement rule resolved for the screen's
// character variant and turned into content coordinates around the figure frame.
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "engine/display/geometry.h"

namespace app {

struct Flight {
    double x = 0, y = 0;           ///< target centre, content units
    double rotation = 0;           ///< degrees, clockwise
    double factor = 1;             ///< the worn scale is figure scale × factor
    bool mirrored = false;         ///< created mirrored left-right (copies)
    bool mirrorOnArrival = false;  ///< turned round when the flight ends (copies)
};

/// The flights of an item with image `path` snapped in `category`: the item's first, then
/// one per copy. `frameCentre` is the figure frame's centre, `g` the figure scale. An item
/// without a rule flies to the content origin with rotation 0 and factor 1; copies of a
/// fixed pattern then follow relative to that.
std::vector<Flight> flightsFor(const data::Category& category, const std::string& path, const std::string& variant,
                               eng::Point frameCentre, double g);

/// The scale factor that makes an object of own width `imageWidth`, now `onScreenWidth`
/// wide on screen (its axis-aligned bounds), end at figure scale × `factor`.
double arrivalScaleFactor(double imageWidth, double onScreenWidth, double g, double factor);

}  // namespace app
