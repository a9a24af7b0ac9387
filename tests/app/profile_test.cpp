// The display profile table: rows tried in order with strict borders.
#include <gtest/gtest.h>
#include "case_name.h"

#include "app/app.h"
#include "app/config.h"

namespace {

// Device models with their short and long sides in pixels go through chooseProfile, and each case
// checks the row picked and the content size that comes with it. Several cases sit exactly on a
// border or just past it, so a changed comparison shows up as a changed row. The two plain tests
// follow a chosen profile onward, into the notification types and the app configuration.
struct ProfileCase {
    const char* model;
    int shortSide, longSide;
    int row;
    double contentWidth, contentHeight;
};

class ProfileTable : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTable, PicksTheFirstMatchingRow) {
    const auto& c = GetParam();
    const auto p = app::chooseProfile(c.model, c.shortSide, c.longSide);
    EXPECT_EQ(p.row, c.row);
    EXPECT_NEAR(p.contentWidth(), c.contentWidth, 1e-9);
    EXPECT_NEAR(p.contentHeight(), c.contentHeight, 1e-9);
}

// For the iPhone cases the long side decides: 2401 gives row 2, 2400 and 961 give row 3, and 960
// gives row 4. The Tab cases turn on long side over short side: 1720 / 1000 is exactly 1.72, so it
// falls through to row 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileTable,
    ::testing::Values(ProfileCase{"iPad", 1536, 2048, 1, 480, 360},
                      ProfileCase{"iPadPro", 2048, 2732, 1, 480, 360},  // "iPad…" above 2400 stays row 1
                      ProfileCase{"iPhone", 1170, 2532, 2, 320 * 19.5 / 9, 320},
                      ProfileCase{"iPhone", 1080, 2401, 2, 320 * 19.5 / 9, 320},
                      ProfileCase{"iPhone", 1080, 2400, 3, 568, 320}, ProfileCase{"iPhone", 640, 961, 3, 568, 320},
                      ProfileCase{"iPhone", 640, 960, 4, 480, 320}, ProfileCase{"Pixel", 1080, 1920, 5, 570, 320},
                      ProfileCase{"Pixel", 1080, 2340, 5, 570, 320},
                      ProfileCase{"Tab", 1000, 1720, 6, 512, 300},  // exactly 1.72 is not above it
                      ProfileCase{"Tab", 1000, 1700, 7, 512, 320},  // exactly 1.7 is not above it
                      ProfileCase{"Desktop", 768, 1024, 7, 512, 320}),
    [](const auto& testCase) {
        // Google Test needs distinct case names within a suite; the model alone repeats, so the
        // size goes into the name.
        return test_names::caseName({testCase.param.model, std::to_string(testCase.param.shortSide) + "x" +
                                                               std::to_string(testCase.param.longSide)});
    });

TEST(Profile, NotificationTypesFollowTheRow) {
    EXPECT_EQ(app::notificationTypes(app::chooseProfile("iPad", 1536, 2048)).size(), 3u);
    EXPECT_TRUE(app::notificationTypes(app::chooseProfile("iPhone", 1170, 2532)).empty());
    EXPECT_TRUE(app::notificationTypes(app::chooseProfile("Pixel", 1080, 1920)).empty());
}

// The pixels come in portrait, 1080 by 2401, which is row 2: the width is 320 * 19.5 / 9 = 693.33.
TEST(Profile, ConfigureGivesTheLandscapeContentSize) {
    eng::DeviceInfo d;
    d.model = "iPhone";
    d.pixelWidth = 1080;
    d.pixelHeight = 2401;
    const auto c = app::configure(d);
    EXPECT_NEAR(c.contentWidth, 693.3333333333334, 1e-9);
    EXPECT_EQ(c.contentHeight, 320);
    EXPECT_EQ(c.fps, 30);
    EXPECT_EQ(c.audioFrequency, 22050);
}

}  // namespace
