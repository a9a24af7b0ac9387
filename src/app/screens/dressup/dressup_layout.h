#pragma once
// The few layout numbers in which the four dress-up screens differ (the rest of their
// differences is the kind data of app/data/tables/kinds.h).
#include <string>

#include "app/data/tables/figure_anatomy.h"

namespace app {

struct DressUpLayout {
    const char* screen;
    bool alwaysLand;          ///< the scene comes from the land list whatever isUnderwater says
    double heightFraction;    ///< figure height as a share of the content height
    double frameExtraWidthS;  ///< frame width = figure width + this × layout scale
    double frameExtraHeight;  ///< frame height = figure height + this (content units)
    double frameShiftXS;      ///< frame centre x = 0.2 × cWidth + this × layout scale
};

/// The layout of dress-up screen `screen`; nullptr for another name.
const DressUpLayout* dressUpLayout(const std::string& screen);

/// The share of the content width at which the figure frame's centre stands.
constexpr double kFrameCentreShare = 0.2;

/// Where the figure stands: its scale and the x of its centre (the frame's centre).
struct FigureStand {
    double scale = 1;
    double centreX = 0;
};

/// The layout's stand, unless the figure's drawing (`drawing`, in the pixels of an image
/// `imageWidth` wide, standing at its centre) would then reach out of the free strip
/// `left` to `right` (content units): then the figure shrinks just enough for the drawing
/// to fit the strip and moves just far enough to lie in it. A wide figure on a screen as
/// narrow as 4:3 would otherwise run off the screen on one side and under the wardrobe on
/// the other.
FigureStand fitBesideWardrobe(FigureStand planned, double imageWidth, const data::Box& drawing, double left,
                              double right);

}  // namespace app
