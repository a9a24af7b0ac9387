// Dressing the figure: items dragged from the list snap to their place by the kind's
// rules (the variant's values), bring their copies, and come off again with a double tap.
#include <cmath>

#include "dressup_support.h"

using namespace dressup_test;

namespace {

constexpr double kUnit = 0.5;  // positions, content units
// Scales are small fractions, such as g * 0.495 for a top, so they need a much finer tolerance
// than positions.
constexpr double kScale = 0.005;

// Opens the dress-up screen for one mermaid before each test and keeps its frame centre and figure
// scale, so expected places can be written as offsets on the figure and compared with where
// dragged items end up.
class MermaidDressing : public ::testing::Test {
protected:
    void SetUp() override {
        openDressed(h, kMermaid2);
        screen = screenOf(h);
        ASSERT_TRUE(screen);
        centre = screen->scene().frameCentre;
        g = screen->scene().figureScale;
    }
    // Turns an offset in unscaled figure units into content units. With g = 0.5, for example, (50,
    // -196) gives a point 25 to the right of the centre and 98 towards smaller y.
    eng::Point onFigure(double dx, double dy) const { return {centre.x + dx * g, centre.y + dy * g}; }
    // Null when nothing is worn in the slot, so a test that goes on to use the node must assert it
    // first.
    eng::NodePtr worn(const char* slot) const {
        const app::WornItem* w = screen->wardrobe()->outfit().at(slot);
        return w ? w->node : nullptr;
    }

    apptest::AppHarness h;
    // Not owned: it is obtained from h and must not be used beyond it.
    app::DressUpScreen* screen = nullptr;
    eng::Point centre;
    // Read once in SetUp, so the expected places hold only while the screen keeps that scale.
    double g = 1;
};

TEST_F(MermaidDressing, TopLandsAtTheSecondVariantsPlaceAndEveryLiftClicks) {
    openCategory(h, "oberteile");
    // Counted after the category is open, so that only clicks from the drag make up the
    // difference.
    const size_t clicks = countEvents(h, kClick);
    eng::NodePtr item = dragItem(h, "oberteile", "Oberteil3.png", centre);
    ASSERT_TRUE(item);
    EXPECT_EQ(clicks + 1, countEvents(h, kClick)) << "the lift reopens the list with the click";

    // Compares pointers: the node that was dragged is itself the worn one, not a replacement made
    // at the snap.
    ASSERT_EQ(item.get(), worn("oberteil").get());
    const eng::Point target = onFigure(50, -196);
    EXPECT_NEAR(target.x, item->x, kUnit);
    EXPECT_NEAR(target.y, item->y, kUnit);
    EXPECT_NEAR(g * 0.495, item->xScale, kScale);
    EXPECT_NEAR(g * 0.495, item->yScale, kScale);
    EXPECT_TRUE(listedItem(h, "oberteile", "Oberteil3.png")) << "the list shows a fresh one at once";
}

TEST_F(MermaidDressing, SideFinBringsAMirroredCopyAndADoubleTapOnTheCopyRemovesBoth) {
    openCategory(h, "seitenflossen");
    eng::NodePtr fin = dragItem(h, "seitenflossen", "Seitenflosse1_2Mal_kontern.png", centre);
    ASSERT_TRUE(fin);
    eng::NodePtr copy = worn("seitenflosse_2");
    ASSERT_TRUE(copy);
    ASSERT_EQ(fin.get(), worn("seitenflosse_1").get());
    EXPECT_NEAR(onFigure(-16, 140).x, fin->x, kUnit);
    // The copy belongs 172 figure units to the right of the dragged fin, at -16 + 172 = 156, in
    // the same row.
    EXPECT_NEAR(onFigure(-16 + 172, 140).x, copy->x, kUnit);
    EXPECT_NEAR(onFigure(0, 140).y, copy->y, kUnit);
    EXPECT_NEAR(-13, copy->rotation, 1e-6);
    EXPECT_LT(copy->xScale, 0) << "mirrored left-right";
    EXPECT_GT(copy->yScale, 0);
    EXPECT_EQ(copy->imagePath, fin->imagePath);

    // Taps the copy rather than the dragged fin, to show that either half takes the pair off.
    ASSERT_EQ(0, h.run("tap " + at(centreOf(copy)) + " 2"));
    EXPECT_TRUE(fin->removed());
    EXPECT_TRUE(copy->removed());
    // Removed nodes alone are not enough: both slots must be empty in the outfit as well.
    EXPECT_EQ(0u, screen->wardrobe()->outfit().wornCount());
}

TEST_F(MermaidDressing, ASingleTapOnAWornItemLeavesIt) {
    openCategory(h, "oberteile");
    eng::NodePtr top = dragItem(h, "oberteile", "Oberteil3.png", centre);
    ASSERT_TRUE(top);
    ASSERT_EQ(0, h.run("tap " + at(centreOf(top))));
    EXPECT_FALSE(top->removed());
    EXPECT_EQ(top.get(), worn("oberteil").get());
}

TEST_F(MermaidDressing, ADropOutsideTheFigureFadesTheItemAndKeepsTheWornOne) {
    openCategory(h, "oberteile");
    eng::NodePtr first = dragItem(h, "oberteile", "Oberteil3.png", centre);
    ASSERT_TRUE(first);
    // Taken while the first top is worn, so an equal count later means the failed drop left no
    // physics body behind and took none from the worn top.
    const size_t bodies = screen->scene().physics->bodyCount();
    // The drop point is in content units, not an offset on the figure.
    eng::NodePtr dropped = dragItem(h, "oberteile", "Oberteil1.png", {330, 300});
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->removed()) << "faded out and destroyed";
    EXPECT_EQ(first.get(), worn("oberteil").get());
    EXPECT_FALSE(first->removed());
    EXPECT_EQ(bodies, screen->scene().physics->bodyCount());
    EXPECT_FALSE(screen->wardrobe()->panel()->swipeArrow()->visible);
}

TEST_F(MermaidDressing, TwoFingersDragTwoTopsAndTheLaterSnapReplacesTheEarlier) {
    openCategory(h, "oberteile");
    eng::NodePtr a = listedItem(h, "oberteile", "Oberteil1.png");
    ASSERT_TRUE(a);
    const size_t clicks = countEvents(h, kClick);
    ASSERT_EQ(0, h.run("down 1 " + at(centreOf(a)) + "\nwait 50"));
    eng::NodePtr b = listedItem(h, "oberteile", "Oberteil4.png");  // in the list rebuilt by the lift
    ASSERT_TRUE(b);
    // Kept before the finger moves, because centreOf(b) changes with the drag and the later check
    // needs the starting point.
    const eng::Point pb = centreOf(b);
    // The first goes onto the figure while the second is still held over the panel.
    ASSERT_EQ(0, h.run("down 2 " + at(pb) + "\nwait 50\nmove 2 " + at({pb.x, pb.y + 20}) + "\nwait 50\nmove 1 " +
                       at(centre) + "\nwait 100"));
    EXPECT_EQ(clicks + 2, countEvents(h, kClick));
    // Finger 1 is still down here, so the snap comes from moving over the figure and not from
    // letting go.
    EXPECT_EQ(a.get(), worn("oberteil").get());
    EXPECT_NEAR(pb.y + 20, centreOf(b).y, kUnit) << "the second follows its own finger";
    // Both fingers lift only after the second snap, so finger 1 is released when its item is
    // already gone, and that must not disturb the new one.
    ASSERT_EQ(0,
              h.run("move 2 " + at(centre) + "\nwait 100\nup 1 " + at(centre) + "\nup 2 " + at(centre) + "\nwait 500"));
    EXPECT_TRUE(a->removed()) << "a second snap of the category destroys the first at once";
    EXPECT_EQ(b.get(), worn("oberteil").get());
    EXPECT_NEAR(onFigure(50, -196).y, b->y, kUnit);
}

TEST_F(MermaidDressing, RebuildingTheListDecodesNoPicture) {
    openCategory(h, "schmuck");
    // The baseline follows the first opening, which may decode pictures. Reopening the category
    // and the lift during the drag must then add none.
    const size_t decodes = h.engine().textures.decodeCount();
    openCategory(h, "schmuck");
    ASSERT_TRUE(dragItem(h, "schmuck", "Krone1.png", centre));
    EXPECT_EQ(decodes, h.engine().textures.decodeCount());
}

// A snap empties every slot of its category first: four pompoms, then a neck jewel of the
// same category, leave the jewel alone.
TEST(DressUpSnaps, ASetOfFourGivesWayToASingleItemOfItsCategory) {
    apptest::AppHarness h;
    openDressed(h, kUnicorn2);
    app::DressUpScreen* screen = screenOf(h);
    ASSERT_TRUE(screen);
    openCategory(h, "schmuck");
    ASSERT_TRUE(dragItem(h, "schmuck", "Puschel_fuer_Pferde_Knoechel_weiss.png", screen->scene().frameCentre));
    // Holding the nodes here lets removed() be asked after the outfit has let go of them.
    std::vector<eng::NodePtr> pompoms;
    for (const auto& [slot, item] : screen->wardrobe()->outfit().entries())
        if (item.node) pompoms.push_back(item.node);
    ASSERT_EQ(4u, pompoms.size());
    eng::NodePtr jewel = dragItem(h, "schmuck", "Halsschmuck_Einhorn1.png", screen->scene().frameCentre);
    ASSERT_TRUE(jewel);
    // Four pompoms out and one jewel in leaves a count of 1; a slot missed while emptying would
    // raise it.
    EXPECT_EQ(1u, screen->wardrobe()->outfit().wornCount());
    const app::WornItem* worn = screen->wardrobe()->outfit().at("schmuck_1");
    ASSERT_TRUE(worn);
    EXPECT_EQ(jewel.get(), worn->node.get());
    for (const auto& p : pompoms) EXPECT_TRUE(p->removed());
}

// Putting an item into a full slot destroys the one there, whoever filled it.
TEST(DressUpSnaps, AnItemPutIntoAFullSlotReplacesTheOneThere) {
    // Uses an outfit on its own, without a screen, so the replacement is shown to come from put()
    // itself.
    app::Outfit outfit({"schmuck_1", "schmuck_2"});
    auto first = std::make_shared<eng::Group>(), second = std::make_shared<eng::Group>();
    outfit.put("schmuck_1", first, "schmuck");
    outfit.put("schmuck_1", second, "schmuck");
    EXPECT_TRUE(first->removed());
    EXPECT_EQ(1u, outfit.wornCount());
    ASSERT_TRUE(outfit.at("schmuck_1"));
    EXPECT_EQ(second.get(), outfit.at("schmuck_1")->node.get());
}

TEST(DressUpVariants, AnUnknownCharacterUsesThePlainValues) {
    apptest::AppHarness h;
    // Only the character differs from the known mermaid, so a different place can come only from
    // the variant lookup.
    Figure unknown = kMermaid2;
    unknown.character = "meerjungfrau_7";
    openDressed(h, unknown);
    app::DressUpScreen* screen = screenOf(h);
    ASSERT_TRUE(screen);
    openCategory(h, "oberteile");
    eng::NodePtr top = dragItem(h, "oberteile", "Oberteil3.png", screen->scene().frameCentre);
    ASSERT_TRUE(top);
    // The plain height is -198, against -196 for the second variant. The gap is 2 * figureScale,
    // so this tolerance tells them apart only while the scale is above 0.25.
    EXPECT_NEAR(screen->scene().frameCentre.y - 198 * screen->scene().figureScale, top->y, kUnit);
}

}  // namespace
