/*
 * Looks up a screen's layout numbers in a fixed table and fits a figure into the free strip beside
 * the wardrobe, first by shrinking it, then by shifting its centre.
 */
#include "app/screens/dressup/dressup_layout.h"

#include <algorithm>

namespace app {
namespace {

constexpr DressUpLayout kLayouts[] = {
    {"game_meerjungfrau", false, 0.9, 150, 130, 0},
    {"game_elfen", true, 0.9, 225, 30, 0},
    {"game_einhorn", false, 0.7, 25, 130, 0},
    {"game_hippo", false, 0.8, 0, 100, 20},
};

}  // namespace

const DressUpLayout* dressUpLayout(const std::string& screen) {
    for (const auto& l : kLayouts)
        if (screen == l.screen) return &l;
    return nullptr;
}

FigureStand fitBesideWardrobe(FigureStand planned, double imageWidth, const data::Box& drawing, double left,
                              double right) {
    // The drawing's sides relative to the image centre, in image pixels.
    const double drawnLeft = drawing.left - imageWidth / 2, drawnRight = drawing.right - imageWidth / 2;
    const double drawnWidth = drawnRight - drawnLeft;
    if (drawnWidth <= 0 || right <= left) return planned;
    FigureStand stand = planned;
    // Never enlarges. For a drawing from -150 to 150 and a strip from 10 to 250, a planned scale
    // of 1 becomes 240 / 300 = 0.8, and both centre bounds below become 130.
    stand.scale = std::min(planned.scale, (right - left) / drawnWidth);
    // Both bounds meet when the drawing fills the strip exactly.
    const double lowest = left - drawnLeft * stand.scale, highest = right - drawnRight * stand.scale;
    // Rounding may leave lowest a hair above highest, and std::clamp needs its bounds in order.
    stand.centreX = std::clamp(planned.centreX, std::min(lowest, highest), std::max(lowest, highest));
    return stand;
}

}  // namespace app
