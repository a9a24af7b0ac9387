/*
 * Dresses a figure by drawing some item pictures behind it, then the body, then the remaining
 * pictures over it. drawDressed looks up each path, ranks it with stackRank and passes it to
 * wearItem, which picks the rule values for the figure's character and has placeAndDraw draw the
 * item and its copies. drawDressedInto only wraps this in an outer transform, so placement stays
 * in figure pixels.
 */
#include "characters/dressed.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "app/data/tables/kinds.h"
#include "characters/items.h"
#include "characters/paint.h"

namespace assetgen::characters {

using namespace app::data;

namespace {

void placeAndDraw(cairo_t* cr, const FigureAnatomy& figure, const ItemFit& fit, const ItemPicture& picture,
                  const Placement& p) {
    paint::Saved saved(cr);
    // Cairo applies the last transform first: the picture's centre moves to the origin, is scaled
    // and mirrored, then rotated, then moved to the figure's centre plus the offset. Swapping
    // these calls would turn or flip the picture about the wrong point.
    const double s = wornScale(picture.width, picture.height, p.rotation, p.factor);
    cairo_translate(cr, figure.width / 2 + p.dx, figure.height / 2 + p.dy);
    cairo_rotate(cr, p.rotation * std::numbers::pi / 180);
    // Either flag mirrors the picture, and both together still mirror it once.
    cairo_scale(cr, (p.mirrored || p.mirrorOnArrival) ? -s : s, s);
    cairo_translate(cr, -picture.width / 2.0, -picture.height / 2.0);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_clip(cr);
    drawItemPicture(cr, fit);
}

/// Where an item goes in the kind's stacking: behind-figure slots first (negative), then
/// the layering order, then slots the kind does not raise (by table order).
int stackRank(const Kind& kind, const Category& category) {
    const std::string& slot = category.slots.front();
    for (size_t i = 0; i < kind.behindFigure.size(); ++i)
        if (kind.behindFigure[i] == slot) return -100 + static_cast<int>(i);
    for (size_t i = 0; i < kind.layering.size(); ++i)
        if (kind.layering[i] == slot) return 100 + static_cast<int>(i);
    // Ranks from 0 up, so with fewer than 100 categories these lie above the figure but below the
    // layering slots. The match is by address: category must be an element of kind.categories,
    // since a copy would fall through to 0.
    for (size_t i = 0; i < kind.categories.size(); ++i)
        if (&kind.categories[i] == &category) return static_cast<int>(i);
    return 0;
}

}  // namespace

void wearItem(cairo_t* cr, const FigureAnatomy& figure, const ItemFit& fit) {
    const Kind* kind = kindByType(fit.type);
    const PlacementRule* rule = kind->category(fit.category)->ruleFor(fit.path);
    const RuleValues& values = rule->forVariant(figure.character);
    const ItemPicture picture = itemPicture(fit);
    placeAndDraw(cr, figure, fit, picture, values.item);
    for (const auto& copy : values.copies) placeAndDraw(cr, figure, fit, picture, copy);
}

void drawDressed(cairo_t* cr, const FigureAnatomy& figure, const Look& look, const std::vector<std::string>& paths) {
    const Kind* kind = kindByType(figure.type);
    std::vector<std::pair<int, const ItemFit*>> worn;
    for (const auto& path : paths) {
        const ItemFit* fit = itemFitFor(path);
        if (!fit || fit->type != figure.type) throw std::logic_error(figure.character + " cannot wear " + path);
        worn.push_back({stackRank(*kind, *kind->category(fit->category)), fit});
    }
    // Stable, so items of equal rank keep the order of paths and the later one lands on top.
    std::stable_sort(worn.begin(), worn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    paint::Saved saved(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [rank, fit] : worn)
        if (rank < -50) wearItem(cr, figure, *fit);
    if (figure.has(Part::Horn))
        detail::drawHorse(cr, figure, look);
    else
        detail::drawPerson(cr, figure, look);
    for (const auto& [rank, fit] : worn)
        if (rank >= -50) wearItem(cr, figure, *fit);
}

void drawDressedInto(cairo_t* cr, const FigureAnatomy& figure, const Look& look, const std::vector<std::string>& paths,
                     double x, double y, double w, double h, bool mirrored) {
    // The smaller ratio keeps the proportions: a 400 by 600 figure in a 200 by 200 box gets
    // min(0.5, 0.333), so it is about 133 wide and centred.
    const double s = std::min(w / figure.width, h / figure.height);
    paint::Saved saved(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, mirrored ? -s : s, s);
    cairo_translate(cr, -figure.width / 2, -figure.height / 2);
    drawDressed(cr, figure, look, paths);
}

}  // namespace assetgen::characters
