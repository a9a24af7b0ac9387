#pragma once
// The few layout numbers in which the four dress-up screens differ (the rest of their
// differences is the kind data of app/data/tables/kinds.h).
#include <string>

namespace app {

struct DressUpLayout {
    const char* screen;
    bool alwaysLand;            ///< the scene comes from the land list whatever isUnderwater says
    double heightFraction;      ///< figure height as a share of the content height
    double frameExtraWidthS;    ///< frame width = figure width + this × layout scale
    double frameExtraHeight;    ///< frame height = figure height + this (content units)
    double frameShiftXS;        ///< frame centre x = 0.2 × cWidth + this × layout scale
};

/// The layout of dress-up screen `screen`; nullptr for another name.
const DressUpLayout* dressUpLayout(const std::string& screen);

/// The share of the content width at which the figure frame's centre stands.
constexpr double kFrameCentreShare = 0.2;

}  // namespace app
