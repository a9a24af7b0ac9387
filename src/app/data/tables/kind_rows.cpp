/*
 * Turns the item rows of a kind into the two forms the rest of the data layer uses. The helpers
 * make placements and rows; build then copies each row's values into a rule and its path into the
 * catalog, while fits turns each row's box into absolute figure coordinates. Both walk the
 * categories and rows in the same order and take paths from itemPath, so catalog and fits agree on
 * every item.
 */
#include "app/data/tables/kind_rows.h"

namespace app::data::rows {

std::string itemPath(const std::string& type, const std::string& category, const std::string& key) {
    return "images/game_tidewisp/items/" + type + "/" + category + "/" + key;
}

Placement onPart(const FigureAnatomy& figure, Part part, double offX, double offY, double rotation, double factor) {
    return at(figure.relX(part) + offX, figure.relY(part) + offY, rotation, factor);
}

// The shift is the difference of the part centres, and the factor grows by the ratio of the
// vertical radii: ry 40 on `from` and 50 on `to` turn factor 0.4 into 0.5. `from` needs a nonzero
// ry there.
Placement followPart(const Placement& p, const FigureAnatomy& from, const FigureAnatomy& to, Part part) {
    Placement moved = p;
    moved.dx += to.relX(part) - from.relX(part);
    moved.dy += to.relY(part) - from.relY(part);
    moved.factor *= to.part(part).ry / from.part(part).ry;
    return moved;
}

std::vector<Placement> resolve(const Placement& item, const std::vector<RelativeCopy>& pattern) {
    std::vector<Placement> copies;
    for (const auto& c : pattern) {
        // Starting from the item keeps its factor; offsets and rotation add up, while both mirror
        // flags are replaced by the pattern's.
        Placement p = item;
        p.dx += c.dx;
        p.dy += c.dy;
        p.rotation += c.rotation;
        p.mirrored = c.mirrored;
        p.mirrorOnArrival = c.mirrorOnArrival;
        copies.push_back(p);
    }
    return copies;
}

Placement mirroredBeside(const Placement& item, double distance, double rotation, double factor) {
    Placement copy = at(item.dx + distance, item.dy, rotation, factor);
    copy.mirrored = true;
    return copy;
}

Row row(const FigureAnatomy& f, std::string key, Part part, Box box, double offX, double offY, double rotation,
        double factor) {
    return Row{std::move(key), part, box, values(onPart(f, part, offX, offY, rotation, factor)), {}, {}};
}

Row given(std::string key, Part part, Box box, Placement item) {
    return Row{std::move(key), part, box, values(item), {}, {}};
}

Row withVariant(Row r, const std::string& variant, Placement item, std::vector<Placement> copies) {
    r.variants[variant] = values(item, std::move(copies));
    return r;
}

Kind build(const KindRows& rows) {
    Kind kind = rows.kind;
    for (const auto& c : rows.categories) {
        Category category = c.category;
        // The lookup creates the catalog entry, so a category without rows still gets an empty
        // list.
        auto& list = kind.catalog[category.id];
        for (const auto& r : c.rows) {
            category.rules.push_back(PlacementRule{r.key, r.plain, r.variants});
            list.push_back(itemPath(kind.type, category.id, r.key));
        }
        // Moved only after the row loop, which still reads category.id for the paths.
        kind.categories.push_back(std::move(category));
    }
    return kind;
}

std::vector<ItemFit> fits(const KindRows& rows) {
    // Row boxes are offsets measured on the first figure, so `variants` must not be empty and its
    // first entry must be the figure the rows were written for.
    const FigureAnatomy& first = anatomyOf(rows.kind.variants.front());
    std::vector<ItemFit> out;
    for (const auto& c : rows.categories)
        for (const auto& r : c.rows) {
            const Region& at = first.part(r.part);
            const Box box{at.x + r.box.left, at.y + r.box.top, at.x + r.box.right, at.y + r.box.bottom};
            out.push_back(ItemFit{rows.kind.type, c.category.id, r.key, itemPath(rows.kind.type, c.category.id, r.key),
                                  r.part, r.copyParts, box});
        }
    return out;
}

}  // namespace app::data::rows
