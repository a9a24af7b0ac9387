#pragma once
// Building blocks of the kind tables: one row per wardrobe item holds its rule values, the
// body part it sits on and where its drawing lies, so that the rules, the catalogs and the
// item fits all come from the same rows.
#include <map>
#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/kinds.h"
#include "app/data/tables/wardrobe_fit.h"

namespace app::data::rows {

struct Row {
    std::string key;  ///< file name, also the rule key
    Part part;
    Box box;  ///< content box as offsets from the part's centre (first figure)
    RuleValues plain;
    std::map<std::string, RuleValues> variants;
    std::vector<Part> copyParts;
};

struct CategoryRows {
    Category category;  ///< everything but the rules
    std::vector<Row> rows;
};

struct KindRows {
    Kind kind;  ///< everything but the categories and the catalog
    std::vector<CategoryRows> categories;
};

KindRows mermaidRows();
KindRows elfRows();
KindRows unicornRows();
KindRows hippoRows();

/// The catalog path of an item: "images/game_tidewisp/items/<type>/<category>/<key>".
std::string itemPath(const std::string& type, const std::string& category, const std::string& key);

/// A category without its rules.
inline Category category(std::string id, int page, int position, std::string offImage, std::string onImage,
                         double phoneFactor, double tabletFactor, std::vector<std::string> slots,
                         std::vector<CopyPattern> patterns = {}) {
    Category c;
    c.id = std::move(id);
    c.page = page;
    c.position = position;
    c.offImage = std::move(offImage);
    c.onImage = std::move(onImage);
    c.phoneFactor = phoneFactor;
    c.tabletFactor = tabletFactor;
    c.slots = std::move(slots);
    c.copyPatterns = std::move(patterns);
    return c;
}

/// A placement given by its numbers.
inline Placement at(double dx, double dy, double rotation = 0, double factor = 1) {
    Placement p;
    p.dx = dx;
    p.dy = dy;
    p.rotation = rotation;
    p.factor = factor;
    return p;
}
/// A placement with its target at a part of a figure, moved by (offX, offY).
Placement onPart(const FigureAnatomy& figure, Part part, double offX, double offY, double rotation, double factor);
/// The same placement moved as far as `part` lies apart on the two figures, its factor
/// grown as much as the part is larger on `to`: the rule values for a second figure.
Placement followPart(const Placement& p, const FigureAnatomy& from, const FigureAnatomy& to, Part part);

inline RuleValues values(const Placement& item, std::vector<Placement> copies = {}) {
    return RuleValues{item, std::move(copies)};
}
/// The copies of a fixed pattern resolved against the item's placement.
std::vector<Placement> resolve(const Placement& item, const std::vector<RelativeCopy>& pattern);
/// A copy at the item's dy, `distance` to the right, with its own rotation and factor.
Placement mirroredBeside(const Placement& item, double distance, double rotation, double factor);

/// A row whose item sits at `part` of figure `f`, moved by (offX, offY), with no copies.
Row row(const FigureAnatomy& f, std::string key, Part part, Box box, double offX, double offY, double rotation,
        double factor);
/// A row whose item has the placement `item` (given by its numbers), with no copies.
Row given(std::string key, Part part, Box box, Placement item);
/// The row `r` with values of its own for the figure `variant`.
Row withVariant(Row r, const std::string& variant, Placement item, std::vector<Placement> copies = {});

Kind build(const KindRows& rows);
std::vector<ItemFit> fits(const KindRows& rows);

}  // namespace app::data::rows
