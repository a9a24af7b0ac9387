/*
 * Lays the panel out in one pass, measured mostly from the right edge of the content. The button
 * size comes first, from the panel's width and the device, and the row, arrows and scroller are
 * then derived from it, so the order of the steps matters.
 */
#include "app/screens/dressup/wardrobe/geometry.h"

#include "app/data/settings.h"

namespace app {
namespace {

constexpr double kPanelShare = 0.6;
constexpr double kGap = 28;  // the button scale uses it on every device
constexpr double kPhoneGap = 35;
constexpr double kRowTopS = 125;
constexpr double kLeftInsetS = 40;
constexpr double kPhoneButtonShrink = 0.9, kTabletButtonGrowth = 1.2;
constexpr double kPhoneLeftS = 40, kIPhoneXLeftS = 40, kTabletLeftS = 50;
constexpr double kButtonRowMargin = 10;
constexpr double kScrollerBottom = 35, kIPhoneXScrollerBottom = 25;
constexpr double kScrollerGap = 5;
constexpr double kScrollerShare = 0.9;
constexpr double kArrowShare = 0.75;
constexpr double kArrowInsetS = 40, kIPadArrowInsetS = 20, kBackArrowGapS = 20;
constexpr double kSwipeScaleS = 0.4, kSwipeRaiseS = 150;
constexpr double kSmallButton = kButtonPicture * BUTTON_SCALE_160;  // the OK button, 40 units
constexpr double kEdge = 10;

}  // namespace

WardrobeGeometry wardrobeGeometry(const DeviceValues& d, double s) {
    WardrobeGeometry g;
    const double P = kPanelShare * d.cWidth;
    g.panelWidth = P;
    g.restX = d.cWidth + P / 2 + 1;
    // Five buttons and five gaps share the panel's width: P 640 gives (640 - 140) / 5 = 100 units
    // a button, scale 0.625, before the device factor below.
    g.buttonScale = (P - 5 * kGap) / 5 / kButtonPicture;
    g.gap = kGap;
    g.left = d.cWidth - P - kLeftInsetS * s;
    if (!d.isTablet) {
        g.buttonScale *= kPhoneButtonShrink;
        g.gap = kPhoneGap;
        // Cancels the inset taken off above, so a phone's row starts at the panel's left edge; a
        // tablet's ends up 10 × s to the right of it.
        g.left += kPhoneLeftS * s;
        if (d.isIphoneX) g.left += kIPhoneXLeftS * s;
    } else {
        g.buttonScale *= kTabletButtonGrowth;
        g.left += kTabletLeftS * s;
    }
    g.buttonSize = kButtonPicture * g.buttonScale;
    g.buttonY = kRowTopS * s + g.buttonSize / 2 + kButtonRowMargin;

    g.arrowScale = g.buttonSize / kArrowHeight * kArrowShare;
    const double arrowWidth = kArrowWidth * g.arrowScale;
    // Tests isIpad, not isTablet: a tablet that is no iPad keeps the wider inset.
    g.forwardArrowX = d.cWidth - arrowWidth / 2 - (d.isIpad ? kIPadArrowInsetS : kArrowInsetS) * s;
    // buttonX reads left, gap and buttonSize, so this must stay after the device branches have
    // settled all three.
    g.backArrowX = g.buttonX(1) - g.buttonSize / 2 - arrowWidth / 2 - kBackArrowGapS * s;

    g.scrollerHeight = d.cHeight - g.buttonY - kScrollerBottom - (d.isIphoneX ? kIPhoneXScrollerBottom : 0);
    g.scrollerWidth = kScrollerShare * P;
    g.scrollerX = d.cWidth - P / 2;
    // A centre, so half the height is added: the scroller's top stays kScrollerGap below the
    // buttons whatever its height.
    g.scrollerY = g.buttonY + g.buttonSize / 2 + g.scrollerHeight / 2 + kScrollerGap;

    // The start again button is placed relative to okX and okY, so it moves along with them.
    g.okX = d.cWidth - kSmallButton / 2 - kEdge;
    g.okY = kSmallButton / 2 + kEdge;
    g.swipeScale = kSwipeScaleS * s;
    g.swipeX = d.cWidth - P;
    g.swipeY = d.cHeight / 2 - kSwipeRaiseS * s;
    return g;
}

}  // namespace app
