// The device screen a desktop window shows: the whole window while its shape lies between
// the app's narrowest and widest screens, else the largest screen of the nearest shape.
#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/host/host_window.h"

namespace {

struct ShapeCase {
    const char* name;
    int windowW, windowH;
    int longSide, shortSide;
};

class WindowShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WindowShape, DeviceScreenOfTheWindow) {
    eng::AppLaunch launch;
    launch.narrowestShape = 4.0 / 3;
    launch.widestShape = 19.5 / 9;
    const ShapeCase& c = GetParam();
    const eng::ScreenShape s = eng::deviceScreenFor(c.windowW, c.windowH, launch);
    EXPECT_EQ(s.longSide, c.longSide);
    EXPECT_EQ(s.shortSide, c.shortSide);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowShape,
    ::testing::Values(ShapeCase{"FullHd", 1920, 1080, 1920, 1080}, ShapeCase{"Laptop", 1366, 768, 1366, 768},
                      ShapeCase{"SixteenTen", 1280, 800, 1280, 800}, ShapeCase{"FourThree", 1024, 768, 1024, 768},
                      ShapeCase{"UltraWide", 2560, 1080, 2340, 1080}, ShapeCase{"Strip", 1366, 300, 650, 300},
                      ShapeCase{"Tall", 700, 1000, 700, 525}, ShapeCase{"Square", 600, 600, 600, 450},
                      ShapeCase{"Degenerate", 0, 0, 1, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
