// The window's shape is the screen's: a resized desktop window is taken as a turned device
// would be. The shown screen is laid out anew for the new visible area, in the same place
// with what the child made (the outfit being dressed); a screen that holds what it cannot
// carry over (the staged scene) is left as it is until the child moves on.
#include <gtest/gtest.h>

#include "dressup_support.h"
#include "engine/host/host_window.h"
#include "engine/widgets/scroll_view.h"
#include "gallery_photos.h"

using namespace dressup_test;

namespace {

apptest::HarnessOptions desktop() {
    apptest::HarnessOptions o;
    o.device = "Desktop";
    o.shortSide = 768;
    o.longSide = 1024;
    o.touch = false;
    return o;
}

// What the window host does once a resize has settled.
void resizeWindow(apptest::AppHarness& h, int w, int ht) {
    eng::DeviceInfo device = h.engine().config().device;
    const eng::ScreenShape shape = eng::deviceScreenFor(w, ht, app::configure(device));
    device.pixelWidth = shape.shortSide;
    device.pixelHeight = shape.longSide;
    const eng::AppLaunch launch = app::configure(device);
    h.engine().changeScreen(
        eng::letterbox(launch.contentWidth, launch.contentHeight, device.pixelHeight, device.pixelWidth), device);
}

TEST(WindowShape, DressingIsLaidOutAnewWithItsOutfit) {
    apptest::AppHarness h(desktop());
    openDressed(h, kMermaid2);
    app::DressUpScreen* before = screenOf(h);
    ASSERT_TRUE(before);
    EXPECT_DOUBLE_EQ(h.engine().display.metrics().width, 512) << "4:3 lays out 512 × 320";
    openCategory(h, "oberteile");
    ASSERT_TRUE(dragItem(h, "oberteile", "Oberteil3.png", before->scene().frameCentre));
    openCategory(h, "seitenflossen");
    ASSERT_TRUE(dragItem(h, "seitenflossen", "Seitenflosse1_2Mal_kontern.png", before->scene().frameCentre));
    ASSERT_EQ(before->wardrobe()->outfit().wornCount(), 3u);

    resizeWindow(h, 1366, 768);  // full screen on a 16:9 laptop
    const eng::ContentMetrics& m = h.engine().display.metrics();
    EXPECT_EQ(m.pixelWidth, 1366);
    EXPECT_EQ(m.pixelHeight, 768);
    EXPECT_DOUBLE_EQ(m.width, 570) << "the 16:9 profile";
    EXPECT_NEAR(m.actualWidth * m.pixelsPerUnit, 1366, 1) << "no bars";
    EXPECT_DOUBLE_EQ(h.app().cWidth(), 570);
    ASSERT_EQ(0, h.run("wait " + std::to_string(kSettleMs) + "\nexpect screen game_meerjungfrau"));
    EXPECT_NE(h.eventTexts("goto").back().find("goto game_meerjungfrau relayout 0 {"), std::string::npos)
        << "built anew with its record: " << h.eventTexts("goto").back();

    app::DressUpScreen* after = screenOf(h);
    ASSERT_TRUE(after);
    const eng::Point c = after->scene().frameCentre;
    const double g = after->scene().figureScale;
    const app::Outfit& outfit = after->wardrobe()->outfit();
    ASSERT_EQ(outfit.wornCount(), 3u);
    // Where a drop in the new layout puts them (the same rules as the dressing test's).
    const eng::NodePtr top = outfit.at("oberteil")->node;
    EXPECT_NE(top->imagePath.find("Oberteil3.png"), std::string::npos);
    EXPECT_NEAR(top->x, c.x + 50 * g, 0.5);
    EXPECT_NEAR(top->y, c.y - 196 * g, 0.5);
    EXPECT_NEAR(top->xScale, g * 0.495, 0.005);
    const eng::NodePtr copy = outfit.at("seitenflosse_2")->node;
    EXPECT_NEAR(copy->x, c.x + (-16 + 172) * g, 0.5);
    EXPECT_LT(copy->xScale, 0) << "the copy stays mirrored";
    // The new outfit is the child's to change: a double tap takes the fins off.
    ASSERT_EQ(0, h.run("tap " + at(centreOf(copy)) + " 2"));
    EXPECT_EQ(outfit.wornCount(), 1u);
}

TEST(WindowShape, TheStagedSceneWaitsUntilTheChildGoesBackToDressing) {
    apptest::AppHarness h(desktop());
    openDressed(h, kMermaid2);
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 4000"));
    ASSERT_EQ(screenOf(h)->phase(), app::DressUpScreen::Phase::Staging);
    EXPECT_FALSE(h.engine().screens.currentRebuildable());
    EXPECT_FALSE(h.engine().screens.rebuildCurrent()) << "the arrangement is not thrown away";
    ASSERT_EQ(screenOf(h)->phase(), app::DressUpScreen::Phase::Staging);
    ASSERT_EQ(0, h.run("tap #open_menu_button\nwait 4000"));
    ASSERT_EQ(screenOf(h)->phase(), app::DressUpScreen::Phase::Dressing);
    EXPECT_TRUE(h.engine().screens.currentRebuildable());
}

std::shared_ptr<eng::ScrollView> galleryScroller(apptest::AppHarness& h) {
    const auto all = h.findAll("gallerySceneScroller");
    return all.empty() ? nullptr : eng::as<eng::ScrollView>(all[0]);
}

TEST(WindowShape, TheGalleryKeepsItsScrollPositionAndThePictureViewItsPhoto) {
    apptest::AppHarness h(desktop());
    for (int i = 0; i < 40; ++i) galleryphotos::writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png");
    ASSERT_EQ(0, h.run("open gallery\nwait 3000"));
    ASSERT_TRUE(galleryScroller(h));
    galleryScroller(h)->scrollToPosition(std::nullopt, -300, 0);
    ASSERT_EQ(0, h.run("wait 100"));
    resizeWindow(h, 1280, 800);  // 16:10
    ASSERT_EQ(0, h.run("wait 3000\nexpect screen gallery"));
    ASSERT_TRUE(galleryScroller(h));
    EXPECT_DOUBLE_EQ(galleryScroller(h)->contentPosition().y, -300);
    EXPECT_DOUBLE_EQ(h.app().state.galleryScrollY, 0) << "the saved place of an opened photo is its own";

    const std::string path = "Gallery/meer/1780300805.png";
    ASSERT_EQ(0, h.run("open picture_view {\"path\":\"" + path + "\"}\nwait 1000"));
    resizeWindow(h, 1366, 768);
    ASSERT_EQ(0, h.run("wait 1000\nexpect screen picture_view"));
    EXPECT_EQ(h.eventTexts("goto").back(), "goto picture_view relayout 0 {\"path\":\"" + path + "\"}");
}

TEST(WindowShape, ScreensWithoutTheChildsWorkAreSimplyBuiltAnew) {
    apptest::AppHarness h(desktop());
    ASSERT_EQ(0, h.run("open select_game\nwait 1000"));
    resizeWindow(h, 700, 1000);  // a tall window: the narrowest shape across, with bars
    const eng::ContentMetrics& m = h.engine().display.metrics();
    EXPECT_EQ(m.pixelWidth, 700);
    EXPECT_EQ(m.pixelHeight, 525);
    ASSERT_EQ(0, h.run("wait 1000\nexpect screen select_game\nexpect visible #menu_button"));
    EXPECT_EQ(h.eventTexts("goto").back(), "goto select_game relayout 0");
}

}  // namespace
