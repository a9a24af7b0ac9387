// Device flags and the two helper operation sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>

#include "app/data/settings.h"
#include "app/photos/file_helper.h"
#include "app/ui/image_helper.h"
#include "engine/display/node.h"

namespace {

// Small device descriptions, built from a model and two pixel sides, are turned into device flags
// with the content size fixed at 480 by 360, so only the model and the pixels can change a result.
// The language test adds locale and platform to the same description. The helper tests stand
// apart: one scales a rectangle to cover a given content size, the other looks for a file in a
// temporary folder tree.
eng::DeviceInfo device(const char* model, int shortSide, int longSide) {
    eng::DeviceInfo d;
    d.model = model;
    d.pixelWidth = shortSide;
    d.pixelHeight = longSide;
    return d;
}

app::DeviceValues values(const eng::DeviceInfo& d) { return app::computeDeviceValues(d, 480, 360, 480, 360); }

TEST(DeviceFlags, TabletLimitIsStrict) {
    EXPECT_TRUE(values(device("Phone", 640, 960)).isTablet);     // 3:2
    EXPECT_FALSE(values(device("Phone", 1080, 1920)).isTablet);  // 16:9
    EXPECT_FALSE(values(device("Phone", 580, 1000)).isTablet);   // 0.58 itself
    EXPECT_TRUE(values(device("Tablet", 1200, 2048)).isTablet);  // 0.586, just above
}

// The model must match as a whole: "iPadPro" with the very pixels of the mini gets neither flag.
TEST(DeviceFlags, IpadAndIpadMini) {
    EXPECT_TRUE(values(device("iPad", 768, 1024)).isIpadMini);
    EXPECT_FALSE(values(device("iPad", 1536, 2048)).isIpadMini);
    const auto pro = values(device("iPadPro", 768, 1024));
    EXPECT_FALSE(pro.isIpad);
    EXPECT_FALSE(pro.isIpadMini);
}

// Both conditions are needed, the iPhone model and a long side above 2400; otherwise the scale
// stays 1.
TEST(DeviceFlags, TallPhoneFromAboveTwentyFourHundred) {
    const auto at = values(device("iPhone", 1080, 2400));
    EXPECT_FALSE(at.isIphoneX);
    EXPECT_EQ(at.iphoneXScale, 1);
    const auto above = values(device("iPhone", 1080, 2401));
    EXPECT_TRUE(above.isIphoneX);
    EXPECT_DOUBLE_EQ(above.iphoneXScale, 0.83);
    EXPECT_FALSE(values(device("Pixel", 1080, 2401)).isIphoneX);
}

// On Android the locale wins over the language field, elsewhere the language field counts; either
// way only the part before the underscore is returned.
TEST(DeviceFlags, LanguageFromLocaleOnAndroidOnly) {
    auto d = device("Pixel", 1080, 1920);
    d.language = "en_US";
    d.locale = "de_DE";
    d.platform = "Android";
    EXPECT_EQ(app::deviceLanguage(d), "de");
    d.platform = "Linux";
    EXPECT_EQ(app::deviceLanguage(d), "en");
}

TEST(ImageHelper, CoverScaleModes) {
    app::DeviceValues dv;
    dv.actualCWidth = 480;
    dv.actualCHeight = 360;
    eng::Rect picture(1536, 899);
    // Without a mode the larger ratio wins, so the picture covers both sides: 480 / 1536 = 0.3125
    // against 360 / 899 = 0.4004. Passing true takes the height ratio, false the width ratio.
    EXPECT_NEAR(app::ImageHelper::getBackgroundScaleFactor(dv, &picture), 0.4004, 1e-4);
    EXPECT_NEAR(app::ImageHelper::getBackgroundScaleFactor(dv, &picture, true), 360.0 / 899, 1e-9);
    EXPECT_NEAR(app::ImageHelper::getBackgroundScaleFactor(dv, &picture, false), 480.0 / 1536, 1e-9);
    dv.actualCWidth = 568;
    dv.actualCHeight = 320;
    // On this wider content the width decides instead: 568 / 1536 = 0.3698 against 320 / 899 =
    // 0.356.
    EXPECT_NEAR(app::ImageHelper::getBackgroundScaleFactor(dv, &picture), 0.3698, 1e-4);
    picture.xScale = picture.yScale = 0.5;  // measured on the current, scaled size
    EXPECT_NEAR(app::ImageHelper::getBackgroundScaleFactor(dv, &picture), 2 * 0.3698, 1e-3);
    EXPECT_EQ(app::ImageHelper::getBackgroundScaleFactor(dv, nullptr), 1);
}

TEST(FileHelper, FindsOnlyTheFileInItsFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path base = fs::temp_directory_path() / ("tw_filehelper_" + std::to_string(::getpid()));
    fs::create_directories(base / "Gallery/meer");
    fs::create_directories(base / "Gallery/model");
    std::FILE* f = std::fopen((base / "Gallery/model/1.png").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_TRUE(app::FileHelper::fileExists(base.string(), "1.png", "Gallery/model/"));
    EXPECT_FALSE(app::FileHelper::fileExists(base.string(), "1.png", "Gallery/meer/"));
    EXPECT_FALSE(app::FileHelper::fileExists(base.string(), "", "Gallery/model/"));
    EXPECT_FALSE(app::FileHelper::fileExists(base.string(), "Gallery/meer"));  // a folder is not a file
    fs::remove_all(base);
}

}  // namespace
