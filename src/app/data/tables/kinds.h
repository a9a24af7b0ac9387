#pragma once
// The fixed data of the four character kinds: wardrobe categories, outfit slots, layering,
// item catalogs and placement rules. Plain data, shared by the app and assetgen (which
// draws the items so that each lands on its body part by these rules).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::data {

/// Where a worn item (or one of its copies) ends, relative to the figure frame's centre,
/// in figure units (multiplied by the figure scale G); y grows downwards.
struct Placement {
    double dx = 0, dy = 0;
    double rotation = 0;           ///< degrees, clockwise
    double factor = 1;             ///< final scale = G × factor (relative to the image's own size)
    bool mirrored = false;         ///< copy created mirrored left-right
    bool mirrorOnArrival = false;  ///< copy mirrored left-right when its flight ends
};

/// The values of one rule for one character variant: the item and its copies, resolved.
struct RuleValues {
    Placement item;
    std::vector<Placement> copies;  ///< one per further slot of the category, in slot order
};

struct PlacementRule {
    std::string key;  ///< file name; applies to an item whose path contains it
    RuleValues plain;
    std::map<std::string, RuleValues> variants;  ///< `char` → replacement values
    /// The values for a character variant (plain ones when it has none of its own).
    const RuleValues& forVariant(const std::string& character) const;
};

/// A copy an item brings along, relative to the item's own target: offset in figure units,
/// rotation added to the item's, at the item's factor.
struct RelativeCopy {
    double dx = 0, dy = 0;
    double rotation = 0;
    bool mirrored = false;
    bool mirrorOnArrival = false;
};

/// The fixed copies a category gives the items whose path contains one of `keys`. The
/// category's rules already carry these copies resolved (RuleValues::copies); the pattern
/// is what an item matching `keys` but no rule brings along: it flies to the content
/// origin with rotation 0 and factor 1, and its copies follow relative to that.
struct CopyPattern {
    std::vector<std::string> keys;
    std::vector<RelativeCopy> copies;  ///< in the order of the category's further slots
    bool appliesTo(const std::string& imagePath) const;
};

struct Category {
    std::string id;                            ///< also the catalog key and the id of its items
    int page = 0, position = 1;                ///< button page (0 or 1) and position (1 to 4)
    std::string offImage, onImage;             ///< 160 × 160 button pictures
    double phoneFactor = 1, tabletFactor = 1;  ///< item scroller scale factor
    /// The slots the category owns, all emptied by a snap and by a double tap on one of its
    /// items: the item goes into the first, its copies into the following ones in order.
    std::vector<std::string> slots;
    std::vector<PlacementRule> rules;       ///< in table order; the first matching rule wins
    std::vector<CopyPattern> copyPatterns;  ///< fixed copy sets (see CopyPattern)
    const PlacementRule* ruleFor(const std::string& imagePath) const;
    /// The first pattern that applies to the item; nullptr when none.
    const CopyPattern* copyPatternFor(const std::string& imagePath) const;
};

struct Kind {
    std::string screen;                 ///< "game_meerjungfrau", ...
    std::string type;                   ///< "meerjungfrau", "elfe", "einhorn", "hippokampus"
    std::vector<std::string> variants;  ///< the two `char` ids
    std::vector<std::string> slots;     ///< outfit slots
    /// Slots raised in this order by bringOutfitToFront (last on top).
    std::vector<std::string> layering;
    /// Slots that lie behind the figure: before the layering, the figure frame is raised
    /// above them (the elf's wings).
    std::vector<std::string> behindFigure;
    std::string firstCategory;
    std::vector<Category> categories;  ///< in button order
    /// Item catalog: category id → image paths, in scroller order.
    std::map<std::string, std::vector<std::string>> catalog;
    const Category* category(const std::string& id) const;
};

/// The four kinds, in the order mermaid, elf, unicorn, hippocampus.
const std::vector<Kind>& kinds();
/// The kind by its screen name or its type; nullptr when unknown.
const Kind* kindByScreen(const std::string& screen);
const Kind* kindByType(const std::string& type);

/// The catalogs by their app-wide names.
const std::map<std::string, std::vector<std::string>>& MEERJUNGFRAUEN_ITEM_PATHS();
const std::map<std::string, std::vector<std::string>>& ELFEN_ITEM_PATHS();
const std::map<std::string, std::vector<std::string>>& EINHORN_ITEM_PATHS();
const std::map<std::string, std::vector<std::string>>& HIPPOKAMPUS_ITEM_PATHS();

/// Friends and treasure-chest stickers of one kind.
struct StickerLists {
    std::vector<std::string> freundinnen;
    std::vector<std::string> other;
};
/// `TIDEWISP_ADDITIONALS`: "meerjungfrauen", "elfen", "einhorn", "hippokampus".
const std::map<std::string, StickerLists>& TIDEWISP_ADDITIONALS();

}  // namespace app::data
