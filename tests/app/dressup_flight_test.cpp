// Where snapped items fly when the rules say nothing of them: the content origin, with a
// fixed copy set following relative to it; and how large a turned item ends on the figure.
#include <gtest/gtest.h>

#include "app/data/tables/kinds.h"
#include "app/screens/dressup/wardrobe/flight.h"
#include "dressup_support.h"

namespace {

/// The category `id` of the kind of `screen`; null, and the test failed, when there is none.
const app::data::Category* categoryOf(const char* screen, const char* id) {
    const app::data::Kind* kind = app::data::kindByScreen(screen);
    const app::data::Category* c = kind ? kind->category(id) : nullptr;
    EXPECT_TRUE(c) << screen << " has no category " << id;
    return c;
}

TEST(DressUpFlights, AnItemWithoutARuleFliesToTheOriginUnturnedAtFactorOne) {
    const app::data::Category* tops = categoryOf("game_meerjungfrau", "oberteile");
    ASSERT_TRUE(tops);
    const auto flights = app::flightsFor(*tops, "images/x/Neu.png", "meerjungfrau_02", {100, 180}, 0.5);
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ(0, flights[0].x);
    EXPECT_EQ(0, flights[0].y);
    EXPECT_EQ(0, flights[0].rotation);
    EXPECT_EQ(1, flights[0].factor);
}

TEST(DressUpFlights, HippocampusPompomsWithoutRulesBringTheirThreeCopiesFromTheOrigin) {
    const double g = 0.5;
    const app::data::Category* jewels = categoryOf("game_hippo", "schmuck");
    ASSERT_TRUE(jewels);
    const auto flights =
        app::flightsFor(*jewels, "images/x/Puschel_für_Knöchel_Pferde_weiß.png", "hippo_02", {100, 180}, g);
    ASSERT_EQ(4u, flights.size());
    EXPECT_EQ(0, flights[0].x);
    const struct {
        double dx, dy, rotation;
        bool mirrored, mirrorOnArrival;
    } copies[] = {{90, 10, 0, true, false}, {165, -15, 0, false, false}, {242, -10, 2, false, true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const app::Flight& f = flights[i + 1];
        EXPECT_DOUBLE_EQ(copies[i].dx * g, f.x);
        EXPECT_DOUBLE_EQ(copies[i].dy * g, f.y);
        EXPECT_DOUBLE_EQ(copies[i].rotation, f.rotation);
        EXPECT_EQ(1, f.factor);
        EXPECT_EQ(copies[i].mirrored, f.mirrored);
        EXPECT_EQ(copies[i].mirrorOnArrival, f.mirrorOnArrival);
    }
}

TEST(DressUpFlights, ArrivalScaleIsMeasuredOnTheBoundsOnScreen) {
    // A 200 wide picture at scale 0.5, unturned, ends at g × f = 0.5 × 0.25.
    EXPECT_DOUBLE_EQ(0.5 * 0.25, 0.5 * app::arrivalScaleFactor(200, 100, 0.5, 0.25));
    EXPECT_DOUBLE_EQ(1, app::arrivalScaleFactor(200, 0, 0.5, 0.25)) << "nothing on screen: left as it is";

    // On the screen: the unicorn's horn arrives turned by 60 degrees and then lies as wide on
    // the screen as the unturned picture at g × f would, so it is a little smaller than g × f.
    using namespace dressup_test;
    apptest::AppHarness h;
    openDressed(h, kUnicorn2);
    app::DressUpScreen* screen = screenOf(h);
    ASSERT_TRUE(screen);
    openCategory(h, "schmuck");
    const eng::NodePtr horn = dragItem(h, "schmuck", "/Einhorn.png", screen->scene().frameCentre);
    ASSERT_TRUE(horn);
    const app::WornItem* worn = screen->wardrobe()->outfit().at("schmuck_1");
    ASSERT_TRUE(worn);
    ASSERT_EQ(horn.get(), worn->node.get());
    const app::data::Category* jewels = screen->kind().category("schmuck");
    ASSERT_TRUE(jewels);
    const app::Flight f = app::flightsFor(*jewels, horn->imagePath, screen->record().variant(),
                                          screen->scene().frameCentre, screen->scene().figureScale)
                              .front();
    ASSERT_NEAR(-60, f.rotation, 1e-9);
    EXPECT_NEAR(f.rotation, horn->rotation, 1e-9);
    const double wanted = horn->width * screen->scene().figureScale * f.factor;
    EXPECT_NEAR(wanted, horn->contentBounds().width(), 1e-6);
    EXPECT_LT(horn->xScale, screen->scene().figureScale * f.factor * 0.9);
}

}  // namespace
