#pragma once
// The paint pots of the wardrobe's colour category: twelve pastel colours, the pot that
// gives an item back its own colours and four patterns. Plain data, shared by the app
// (which paints worn items with them) and assetgen (which draws the pots and the fabric
// masks the painting reads).
#include <string>
#include <vector>

namespace app::data {

/// The wardrobe category of the pots, on every kind.
inline constexpr const char* kPaintCategory = "farben";
/// Its button, a paint palette (160 × 160, like the category buttons).
inline constexpr const char* kPaintButtonOff = "images/farben_button.png";
inline constexpr const char* kPaintButtonOn = "images/farben_button_aktiv.png";

/// Colour ids: 0 is the item's own colours, 1 to 12 the pots' colours.
inline constexpr int kAsDrawnColour = 0;
/// Pattern ids: 0 is none, then dots, stripes, stars, hearts (as eng::FabricPattern).
inline constexpr int kNoPattern = 0, kDots = 1, kStripes = 2, kStars = 3, kHearts = 4;

struct PaintColour {
    int id;
    std::string name;  ///< in file names of its pot
    unsigned rgb;      ///< 0xRRGGBB
};

struct PaintPot {
    std::string picture;  ///< the pot's picture, 120 × 120
    int colour = 0;       ///< 1 to 12, or 0
    int pattern = 0;      ///< 1 to 4, or 0
    /// The "as drawn" pot: takes colour and pattern off again.
    bool asDrawn() const { return colour == 0 && pattern == 0; }
};

/// The twelve colours, in the pots' order.
const std::vector<PaintColour>& paintColours();
/// The colour of an id; nullptr for 0 and unknown ids.
const PaintColour* paintColour(int id);
/// Every pot in the list's order: as drawn, the twelve colours, the four patterns.
const std::vector<PaintPot>& paintPots();
/// The pot whose picture is `path`; nullptr when none.
const PaintPot* paintPotFor(const std::string& path);
/// The English name of a pattern id ("dots", ...), for the pots' pictures; "" for none.
std::string patternName(int pattern);

/// Size of the pots' pictures.
inline constexpr double kPotPicture = 120;

/// The fabric mask of a wardrobe item: "images/game_tidewisp/items/<type>/<category>/<key>"
/// has "images/game_tidewisp/stoff/<type>/<category>/<key>"; "" for any other path.
std::string fabricMaskPath(const std::string& itemPath);

}  // namespace app::data
