/*
 * Keeps the staging numbers in a constant table, one row per screen, and finds a row by its exact
 * screen name.
 */
#include "app/screens/dressup/staging/layout.h"

namespace app {
namespace {

constexpr StagingLayout kLayouts[] = {
    {"game_meerjungfrau", 3.25, 0.7, 0.8, 100, "meerjungfrauen", 25, 10, "", 1},
    {"game_elfen", 3.75, 0.7, 1, 100, "elfen", 25, 25, "elfen_076.png", 1.75},
    {"game_einhorn", 2, 0.8, 1, 100, "einhorn", 25, 25, "", 1},
    {"game_hippo", 3.25, 0.8, 1, 25, "hippokampus", 25, 25, "", 1},
};

// For a screen name that has no staging row: plain numbers, no stickers.
constexpr StagingLayout kPlainLayout{"", 1, 1, 1, 0, "", 25, 25, "", 1};

}  // namespace

// The name may stand anywhere in the path: on game_elfen a path containing elfen_076.png gives
// 1.75, another gives 1. The empty key is ruled out first, since find would match it in every
// path.
double StagingLayout::shelfFactor(const std::string& path) const {
    const std::string key = enlargedSticker;
    return !key.empty() && path.find(key) != std::string::npos ? enlargedScale : 1;
}

const StagingLayout* stagingLayout(const std::string& screen) {
    for (const auto& l : kLayouts)
        if (screen == l.screen) return &l;
    return nullptr;
}

const StagingLayout& stagingLayoutOrPlain(const std::string& screen) {
    const StagingLayout* layout = stagingLayout(screen);
    return layout ? *layout : kPlainLayout;
}

}  // namespace app
