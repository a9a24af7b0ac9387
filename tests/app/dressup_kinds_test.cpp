// What differs by kind: the elf's wings behind the figure, the unicorn's four bandages, the
// hippocampus' bandage copy with its own values, blankets over bandages.
#include <cmath>

#include "dressup_support.h"

using namespace dressup_test;

namespace {

// Half a screen unit for positions. The offsets checked are far larger: 80 figure units at the
// elf's scale of about 0.335 are nearly 27, so a missing offset cannot pass.
constexpr double kUnit = 0.5;
// Tolerance for scales, fine enough to tell the hippocampus' factors apart: unturned, 0.67 and
// 0.71 at a figure scale of about 0.47 differ by about 0.019.
constexpr double kScale = 0.005;

// Gives -1 for null and for a node that is not a direct child of the view. That is below any real
// index, which is why the elf test first makes sure that the frame's own index is at least 0.
int indexInView(const app::DressUpScreen& s, const eng::NodePtr& n) {
    return n && n->parent() == s.viewPtr().get() ? s.viewPtr()->indexOf(n.get()) : -1;
}

// Null when the slot is empty.
eng::NodePtr worn(const app::DressUpScreen& s, const char* slot) {
    const app::WornItem* w = s.wardrobe()->outfit().at(slot);
    return w ? w->node : nullptr;
}

/// The scale a turned item ends at: figure scale × factor, measured on its bounds.
double turnedScale(const eng::Node& n, double g, double factor) {
    // A turned picture is w·|cos r| + h·|sin r| wide, and that width must equal w × g × factor. At
    // 0 degrees the scale is g × factor itself; a 200 × 100 picture turned by 90 degrees is 100
    // wide and ends at twice that.
    const double r = n.rotation * M_PI / 180;
    return g * factor * n.width / (n.width * std::fabs(std::cos(r)) + n.height * std::fabs(std::sin(r)));
}

// The wings go on first and the other items after them, so any later restacking that lifted the
// wings over the figure would show here.
TEST(DressUpKinds, ElfWingsLieBelowTheFigureFrameWhateverIsWornAfterThem) {
    apptest::AppHarness h;
    openDressed(h, kElf1);
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    const eng::Point c = s->scene().frameCentre;
    openCategory(h, "fluegel");
    ASSERT_TRUE(dragItem(h, "fluegel", "fluegel_doppel_03.png", c));
    openCategory(h, "koepfe");
    ASSERT_TRUE(dragItem(h, "koepfe", "elfen_103.png", c));
    openCategory(h, "schuhe");
    ASSERT_TRUE(dragItem(h, "schuhe", "elfen_131.png", c));

    const int frame = indexInView(*s, s->scene().figureFrame);
    ASSERT_GE(frame, 0);
    EXPECT_LT(indexInView(*s, worn(*s, "fluegel")), frame);
    for (const char* slot : {"kopf", "schuh_1", "schuh_2"}) EXPECT_GT(indexInView(*s, worn(*s, slot)), frame) << slot;
    // The copy of the shoe: mirrored, 80 figure units to the right.
    EXPECT_LT(worn(*s, "schuh_2")->xScale, 0);
    EXPECT_NEAR(worn(*s, "schuh_1")->x + 80 * s->scene().figureScale, worn(*s, "schuh_2")->x, kUnit);
}

TEST(DressUpKinds, UnicornBandageShowsFourAndOneDoubleTapRemovesAll) {
    apptest::AppHarness h;
    openDressed(h, kUnicorn2);
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    openCategory(h, "bandagen");
    eng::NodePtr first = dragItem(h, "bandagen", "4_Mal_Bandage_Einhorn.png", s->scene().frameCentre);
    ASSERT_TRUE(first);
    const double g = s->scene().figureScale;
    // Offsets of the three further bandages from the first, rotation changes, in figure units.
    const struct {
        const char* slot;
        double dx, dy, turn;
    } copies[] = {{"bandagen_2", 72, 10, -2}, {"bandagen_3", 164, -10, 0}, {"bandagen_4", 228, -10, -5}};
    // The offsets shrink with the figure: at g ≈ 0.359 the second bandage lies 72 × g ≈ 25.8 units
    // to the right of the first. The turn is added to the first one's own rotation.
    for (const auto& c : copies) {
        eng::NodePtr n = worn(*s, c.slot);
        ASSERT_TRUE(n) << c.slot;
        EXPECT_NEAR(first->x + c.dx * g, n->x, kUnit) << c.slot;
        EXPECT_NEAR(first->y + c.dy * g, n->y, kUnit) << c.slot;
        EXPECT_NEAR(first->rotation + c.turn, n->rotation, 1e-6) << c.slot;
        EXPECT_GT(n->xScale, 0) << c.slot;
    }
    // The double tap goes to the third bandage, a copy, to show that the four come off as one item
    // whichever of them is hit.
    ASSERT_EQ(0, h.run("tap " + at(centreOf(worn(*s, "bandagen_3"))) + " 2"));
    EXPECT_EQ(0u, s->wardrobe()->outfit().wornCount());
    EXPECT_TRUE(first->removed());
}

TEST(DressUpKinds, UnicornBlanketCoversBandagesPutOnAfterIt) {
    apptest::AppHarness h;
    openDressed(h, kUnicorn2);
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    ASSERT_TRUE(dragItem(h, "decken", "Decke_blau.png", s->scene().frameCentre));
    openCategory(h, "bandagen");
    ASSERT_TRUE(dragItem(h, "bandagen", "Bandage_Hippo_2Mal.png", s->scene().frameCentre));
    // The blanket was put on first and must still lie above the four, so the stacking goes by
    // category and not by the order of dressing.
    const int blanket = indexInView(*s, worn(*s, "decken"));
    for (const char* slot : {"bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4"})
        EXPECT_LT(indexInView(*s, worn(*s, slot)), blanket) << slot;
}

TEST(DressUpKinds, HippocampusSecondVariantBandageAndItsCopyUseTheVariantValues) {
    apptest::AppHarness h;
    openDressed(h, kHippo2);
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    openCategory(h, "bandagen");
    ASSERT_TRUE(dragItem(h, "bandagen", "4_Mal_Bandage_Einhorn.png", s->scene().frameCentre));
    const double g = s->scene().figureScale;
    const eng::Point c = s->scene().frameCentre;
    // Both offsets are measured from the frame's centre, not the copy's from the first bandage. At
    // g ≈ 0.472 they are about -75.5 and -49.5 units, so the two lie some 26 units apart.
    const struct {
        const char* slot;
        double dx, dy, factor;
    } expected[] = {{"bandagen_1", -160, 0, 0.67}, {"bandagen_2", -105, 2, 0.71}};
    for (const auto& e : expected) {
        eng::NodePtr n = worn(*s, e.slot);
        ASSERT_TRUE(n) << e.slot;
        EXPECT_NEAR(c.x + e.dx * g, n->x, kUnit) << e.slot;
        EXPECT_NEAR(c.y + e.dy * g, n->y, kUnit) << e.slot;
        EXPECT_NEAR(turnedScale(*n, g, e.factor), n->xScale, kScale) << e.slot;
        EXPECT_GT(n->xScale, 0) << e.slot;
    }
    // The same picture that gives the unicorn four bandages brings just one copy here: the kind
    // decides the number, not the file's name.
    EXPECT_FALSE(s->wardrobe()->outfit().occupied("bandagen_3"));
}

}  // namespace
