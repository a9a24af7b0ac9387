#pragma once
// Where everything of the wardrobe panel goes, computed from the device values and the
// layout scale alone, so that the panel's build and its checks read the same numbers.
// Positions are in the panel group's frame (the group itself slides in from the right).

namespace app {

struct DeviceValues;

struct WardrobeGeometry {
    double panelWidth = 0;   ///< P = 0.6 × cWidth
    double restX = 0;        ///< the panel group's x offset when closed (beyond the right edge)
    double openX = 2;        ///< ... and when open
    double buttonScale = 0;  ///< b, for the 160 × 160 category pictures
    double buttonSize = 0;   ///< u = 160 × b
    double gap = 0;
    double left = 0;     ///< L, the row's left edge
    double buttonY = 0;  ///< y_b, centre y of every category button
    double arrowScale = 0;
    double forwardArrowX = 0, backArrowX = 0;
    double scrollerWidth = 0, scrollerHeight = 0, scrollerX = 0, scrollerY = 0;
    double okX = 0, okY = 0;
    double swipeScale = 0, swipeX = 0, swipeY = 0;

    /// Centre x of category button position 1 to 4.
    double buttonX(int position) const { return left + buttonSize / 2 + gap + (position - 1) * (buttonSize + gap); }
};

/// The panel's geometry on this device at layout scale `s`.
WardrobeGeometry wardrobeGeometry(const DeviceValues& device, double s);

/// Own sizes of the panel's pictures.
constexpr double kButtonPicture = 160;
constexpr double kArrowWidth = 145, kArrowHeight = 245;
constexpr double kSwipeWidth = 500, kSwipeHeight = 281;

}  // namespace app
