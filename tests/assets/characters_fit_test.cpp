// Items land on their body parts: the point of each item picture that is drawn on its part
// of the kind's first figure must, placed by the item's rule (and its copies by theirs), fall
// inside that part on both figures of the kind.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/kinds.h"
#include "app/data/tables/wardrobe_fit.h"

namespace {

using namespace app::data;

// Measures where each catalogued item picture ends up on the figures. allWorn takes the centre of
// the item's part on the kind's first figure and maps it back to a picture pixel, the anchor. The
// tests then carry that pixel forward with wornPoint, under the rule's values for each figure, and
// ask whether it falls inside the part. This only works if picturePoint and wornPoint undo each
// other, which a test checks by itself. The pointers in a record are not owned by it.
struct Worn {
    const ItemFit* fit;
    const Kind* kind;
    const PlacementRule* rule;
    ItemPicture picture;
    Point anchor;  ///< picture pixel drawn at the centre of the item's part
};

std::vector<Worn> allWorn() {
    std::vector<Worn> out;
    for (const auto& fit : itemFits()) {
        const Kind* kind = kindByType(fit.type);
        // Needs a fit whose type names a known kind and whose category that kind has, as both
        // results are dereferenced at once.
        const PlacementRule* rule = kind->category(fit.category)->ruleFor(fit.path);
        const ItemPicture picture = itemPicture(fit);
        const FigureAnatomy& first = anatomyOf(kind->variants.front());
        const Region& part = first.part(fit.part);
        out.push_back({&fit, kind, rule, picture,
                       picturePoint(first, picture.width, picture.height, picture.placement, {part.x, part.y})});
    }
    return out;
}

TEST(ItemFit, EveryCatalogItemHasAFit) {
    // The set drops repeats while listed counts every catalogue entry, so the size check at the
    // end catches a fit without a catalogue entry, or a path catalogued twice.
    std::set<std::string> fitted;
    for (const auto& f : itemFits()) fitted.insert(f.path);
    size_t listed = 0;
    for (const auto& k : kinds())
        for (const auto& [id, paths] : k.catalog)
            for (const auto& p : paths) {
                ++listed;
                EXPECT_TRUE(fitted.count(p)) << p;
                ASSERT_NE(itemFitFor(p), nullptr);
                EXPECT_EQ(itemFitFor(p)->category, id);
            }
    EXPECT_EQ(fitted.size(), listed);
}

TEST(ItemFit, WornScaleShrinksTurnedPictures) {
    EXPECT_DOUBLE_EQ(wornScale(100, 50, 0, 0.5), 0.5);
    EXPECT_NEAR(wornScale(100, 50, 90, 1), 2.0, 1e-9);  // the box is 50 wide when turned upright
    // At 45 degrees the square's box is 100 * (cos 45 + sin 45) = 141.4 wide, and 100 / 141.4 =
    // 0.707.
    EXPECT_NEAR(wornScale(100, 100, 45, 1), 1 / std::sqrt(2.0), 1e-9);
    // A half turn leaves the box 100 wide, so the factor comes back unchanged.
    EXPECT_NEAR(wornScale(100, 50, -180, 0.8), 0.8, 1e-9);
}

TEST(ItemFit, WornPointAndPicturePointAreInverse) {
    const FigureAnatomy& f = anatomyOf("hippo_02");
    Placement p;
    p.dx = -65;
    p.dy = -105;
    p.rotation = 230;
    p.factor = 0.82;
    const Point img{37, 211};
    const Point fig = wornPoint(f, 300, 200, p, img);
    const Point back = picturePoint(f, 300, 200, p, fig);
    EXPECT_NEAR(back.x, img.x, 1e-9);
    EXPECT_NEAR(back.y, img.y, 1e-9);
    // The picture's centre lands on the rule's target, turned or not.
    const Point centre = wornPoint(f, 300, 200, p, {150, 100});
    // {150, 100} is the middle of a 300 by 200 picture. Offsets count from the middle of the
    // figure, so turning and scaling do not move this point.
    EXPECT_NEAR(centre.x, f.width / 2 - 65, 1e-9);
    EXPECT_NEAR(centre.y, f.height / 2 - 105, 1e-9);
}

TEST(ItemFit, PicturesHoldTheirDrawing) {
    for (const auto& w : allWorn()) {
        SCOPED_TRACE(w.fit->path);
        EXPECT_GT(w.picture.width, 4);
        EXPECT_GT(w.picture.height, 4);
        EXPECT_LT(static_cast<double>(w.picture.width) * w.picture.height, 2.5e6) << "picture too large to load often";
        const FigureAnatomy& first = anatomyOf(w.kind->variants.front());
        const Box& b = w.fit->content;
        // All four corners are tried because in a turned picture any of them may lie furthest out.
        // Half a pixel is left for rounding.
        for (const Point corner :
             {Point{b.left, b.top}, Point{b.right, b.top}, Point{b.left, b.bottom}, Point{b.right, b.bottom}}) {
            const Point px = picturePoint(first, w.picture.width, w.picture.height, w.picture.placement, corner);
            EXPECT_GE(px.x, -0.5);
            EXPECT_GE(px.y, -0.5);
            EXPECT_LE(px.x, w.picture.width + 0.5);
            EXPECT_LE(px.y, w.picture.height + 0.5);
        }
        EXPECT_EQ(w.picture.placement.dx, w.rule->forVariant(first.character).item.dx);
    }
}

TEST(ItemFit, ItemsAndCopiesLandOnTheirPartsOnBothFigures) {
    for (const auto& w : allWorn())
        for (const auto& variant : w.kind->variants) {
            SCOPED_TRACE(w.fit->path + " on " + variant);
            const FigureAnatomy& figure = anatomyOf(variant);
            const RuleValues& values = w.rule->forVariant(variant);
            // The anchor stays the same for both figures; only the figure and the rule's values
            // change.
            const Point at = wornPoint(figure, w.picture.width, w.picture.height, values.item, w.anchor);
            const Region& part = figure.part(w.fit->part);
            EXPECT_TRUE(part.contains(at.x, at.y, 0.5)) << "lands at " << at.x << ", " << at.y << ", off "
                                                        << partName(w.fit->part) << " at " << part.x << ", " << part.y;
            // Copies and copyParts are paired by index, so their lengths must agree before the
            // loop reads both.
            ASSERT_EQ(values.copies.size(), w.fit->copyParts.size());
            for (size_t i = 0; i < values.copies.size(); ++i) {
                const Point c = wornPoint(figure, w.picture.width, w.picture.height, values.copies[i], w.anchor);
                const Region& target = figure.part(w.fit->copyParts[i]);
                EXPECT_TRUE(target.contains(c.x, c.y, 0.75))
                    << "copy " << i << " lands at " << c.x << ", " << c.y << ", off " << partName(w.fit->copyParts[i])
                    << " at " << target.x << ", " << target.y;
            }
        }
}

TEST(ItemFit, PartsLieOnTheFigure) {
    for (const auto& f : figureAnatomies()) {
        SCOPED_TRACE(f.character);
        for (const auto& [part, r] : f.parts) {
            // Only the part's centre is held to the figure, edges included; its extent may reach
            // past them.
            EXPECT_GE(r.x, 0) << partName(part);
            EXPECT_LE(r.x, f.width) << partName(part);
            EXPECT_GE(r.y, 0) << partName(part);
            EXPECT_LE(r.y, f.height) << partName(part);
        }
        // Both figures of a kind know the same parts.
        const Kind* k = kindByType(f.type);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(anatomyOf(k->variants.front()).parts.size(), f.parts.size());
    }
}

}  // namespace
