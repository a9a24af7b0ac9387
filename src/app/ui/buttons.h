#pragma once
// The small square buttons of the screens: a 160 × 160 picture shown at BUTTON_SCALE_160.
#include <string>

#include "app/data/constants.h"
#include "engine/display/display.h"

namespace app {

/// The side of a button picture in its own units.
constexpr double BUTTON_PICTURE_160 = 160;
/// The side of such a button on screen: 40 units.
constexpr double BUTTON_SIZE_160 = BUTTON_PICTURE_160 * BUTTON_SCALE_160;
/// The room between a corner button and the screen edges.
constexpr double BUTTON_EDGE_MARGIN = 10;
/// The centre of a button in the top left corner, on both axes: 30 units.
constexpr double CORNER_BUTTON_CENTRE = BUTTON_SIZE_160 / 2 + BUTTON_EDGE_MARGIN;

/// A square picture `pictureSize` units wide shown at `scale`, centred at (x, y) in `parent`
/// and named `id`; null when the picture cannot be loaded.
eng::ImagePtr newSquareButton(eng::Display& display, eng::Group* parent, const std::string& picture,
                              const std::string& id, double x, double y, double pictureSize, double scale);

/// The usual button: a 160 × 160 picture at BUTTON_SCALE_160 (40 units on screen).
eng::ImagePtr newButton160(eng::Display& display, eng::Group* parent, const std::string& picture, const std::string& id,
                           double x, double y);

}  // namespace app
