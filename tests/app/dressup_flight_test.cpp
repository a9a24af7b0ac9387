// Where snapped items fly when the rules say nothing of them: the content origin, with a
// fixed copy set following relative to it.
#include <gtest/gtest.h>

#include "app/data/tables/kinds.h"
#include "app/screens/dressup/wardrobe/flight.h"

namespace {

const app::data::Category& categoryOf(const char* screen, const char* id) {
    const app::data::Kind* kind = app::data::kindByScreen(screen);
    EXPECT_TRUE(kind);
    const app::data::Category* c = kind ? kind->category(id) : nullptr;
    EXPECT_TRUE(c);
    return *c;
}

TEST(DressUpFlights, AnItemWithoutARuleFliesToTheOriginUnturnedAtFactorOne) {
    const auto flights = app::flightsFor(categoryOf("game_meerjungfrau", "oberteile"), "images/x/Neu.png",
                                         "meerjungfrau_02", {100, 180}, 0.5);
    ASSERT_EQ(1u, flights.size());
    EXPECT_EQ(0, flights[0].x);
    EXPECT_EQ(0, flights[0].y);
    EXPECT_EQ(0, flights[0].rotation);
    EXPECT_EQ(1, flights[0].factor);
}

TEST(DressUpFlights, HippocampusPompomsWithoutRulesBringTheirThreeCopiesFromTheOrigin) {
    const double g = 0.5;
    const auto flights = app::flightsFor(categoryOf("game_hippo", "schmuck"),
                                         "images/x/Puschel_für_Knöchel_Pferde_weiß.png", "hippo_02", {100, 180}, g);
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
}

}  // namespace
