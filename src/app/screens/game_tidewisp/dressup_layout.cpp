/*
 * Looks up the layout numbers of a dress-up screen by name in a fixed table, so the returned
 * pointer stays valid for the whole program.
 */
#include "app/screens/game_tidewisp/dressup_layout.h"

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

}  // namespace app
