/*
 * Holds the tables of paint colours and pots and the lookups over them. The pot list is derived
 * from the colour table and the pattern names, so a new colour brings its pot and picture path
 * along. Both tables are built once, on first use, and stay in place, so pointers from the lookups
 * remain valid while the program runs.
 */
#include "app/data/tables/paint_pots.h"

namespace app::data {

namespace {

constexpr const char* kPotFolder = "images/game_tidewisp/farben/";
constexpr const char* kItemFolder = "images/game_tidewisp/items/";
constexpr const char* kMaskFolder = "images/game_tidewisp/stoff/";

}  // namespace

const std::vector<PaintColour>& paintColours() {
    // Pastels of the app's own art, light enough that the drawings' shading still shows.
    static const std::vector<PaintColour> colours{
        {1, "rosa", 0xf7a8cc},     {2, "koralle", 0xf59a8e},  {3, "pfirsich", 0xffc2a1}, {4, "zitrone", 0xfbe38a},
        {5, "apfel", 0xc9e58f},    {6, "minze", 0xaee8c4},    {7, "tuerkis", 0x86dcd4},  {8, "himmel", 0xa9d4f5},
        {9, "lavendel", 0xb7b5f2}, {10, "flieder", 0xc8a2e8}, {11, "beere", 0xd98cc0},   {12, "schnee", 0xf6f3fa}};
    return colours;
}

const PaintColour* paintColour(int id) {
    for (const auto& c : paintColours())
        if (c.id == id) return &c;
    return nullptr;
}

// The name becomes part of the picture path, as in "muster_punkte.png", so changing one means
// renaming its file.
std::string patternName(int pattern) {
    switch (pattern) {
        case kDots: return "punkte";
        case kStripes: return "streifen";
        case kStars: return "sterne";
        case kHearts: return "herzen";
        default: return "";
    }
}

const std::vector<PaintPot>& paintPots() {
    // Gives 1 + 12 + 4 = 17 pots. Each sets a colour or a pattern, never both; the first leaves
    // both at 0, which is what asDrawn tests.
    static const std::vector<PaintPot> pots = [] {
        std::vector<PaintPot> list{{std::string(kPotFolder) + "wie_gemalt.png", 0, 0}};
        for (const auto& c : paintColours())
            list.push_back({std::string(kPotFolder) + "farbe_" + c.name + ".png", c.id, 0});
        for (int p : {kDots, kStripes, kStars, kHearts})
            list.push_back({std::string(kPotFolder) + "muster_" + patternName(p) + ".png", 0, p});
        return list;
    }();
    return pots;
}

const PaintPot* paintPotFor(const std::string& path) {
    for (const auto& p : paintPots())
        if (p.picture == path) return &p;
    return nullptr;
}

std::string fabricMaskPath(const std::string& itemPath) {
    const std::string items = kItemFolder;
    // Searching backwards from position 0 can match only at the very start, so a path with the
    // folder further inside gives "".
    if (itemPath.rfind(items, 0) != 0) return "";
    return kMaskFolder + itemPath.substr(items.size());
}

}  // namespace app::data
