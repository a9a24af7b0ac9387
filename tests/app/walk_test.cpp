// The whole app walked by taps alone, as a child would: from the start through the
// intro and the landing picture to the start menu, into each kind's dress-up screen and
// back, and along the camera into the gallery and the picture view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.h"

namespace {

using apptest::AppHarness;

std::string failures(AppHarness& h) {
    std::string out;
    for (const auto& line : h.events("expect-failed")) out += line + "\n";
    return out;
}

struct KindWalk {
    const char* homeId;  // the kind on the world home
    const char* picker;
    const char* figure;
    const char* dressUp;
};

constexpr KindWalk kWalks[] = {
    {"meerjungfrauen", "select_meerjungfrau", "meerjungfrau_01", "game_meerjungfrau"},
    {"elfen", "select_elfe", "elfe_02", "game_elfen"},
    {"einhorn", "select_einhorn", "einhorn_01", "game_einhorn"},
    {"hippo", "select_hippo", "hippo_02", "game_hippo"},
};

// From the first frame to the start menu: intro (5060 ms), landing (8000 ms), switch.
constexpr const char* kToStartMenu = "wait 14000\nexpect screen select_game\n";

TEST(Walk, EveryKindIsReachedByTapsAndLeftStepByStep) {
    AppHarness h;
    std::string script = kToStartMenu;
    script += "tap #game_button\nwait 1000\nexpect screen home_game_tidewisp\n";
    for (const auto& k : kWalks) {
        script += std::string("tap #") + k.homeId + "\nwait 1000\nexpect screen " + k.picker + "\n";
        script += std::string("tap #") + k.figure + "\nwait 1600\nexpect screen select_scene\n";
        script += "wait 1500\ntap #2\nwait 1400\nexpect screen " + std::string(k.dressUp) + "\n";
        script += "wait 2600\nexpect visible #scene_button\n";
        // The wardrobe's back button, then the scene picker's and the picker's.
        script += "tap #home_button\nwait 1000\nexpect screen select_scene\n";
        script += "wait 1500\ntap #back_button\nwait 1000\nexpect screen " + std::string(k.picker) + "\n";
        script += "tap #back_button\nwait 1000\nexpect screen home_game_tidewisp\n";
    }
    script += "tap #back_button\nwait 1000\nexpect screen select_game\n";
    ASSERT_EQ(h.run(script), 0) << failures(h);
    // Every dress-up screen was entered with the complete record and left again.
    for (const auto& k : kWalks) {
        bool entered = false;
        for (const auto& g : h.eventTexts("goto"))
            entered |= g.rfind(std::string("goto ") + k.dressUp + " slideLeft 700 {", 0) == 0 &&
                       g.find("\"sceneIndex\":2") != std::string::npos;
        EXPECT_TRUE(entered) << k.dressUp;
    }
    // The world's music: started once, stopped by the world home's back button.
    EXPECT_EQ(h.events("stream").size(), 1u);
}

TEST(Walk, APhotoGoesIntoTheGalleryAndCanBeDeleted) {
    AppHarness h;
    std::string script = kToStartMenu;
    script += "tap #game_button\nwait 1000\ntap #meerjungfrauen\nwait 1000\ntap #meerjungfrau_02\nwait 1600\n";
    script += "wait 1500\ntap #5\nwait 1400\nwait 2600\n";
    script += "tap #scene_button\nwait 1500\ntap #photo_button\nwait 1000\n";
    ASSERT_EQ(h.run(script), 0) << failures(h);
    ASSERT_EQ(h.events("capture").size(), 2u);  // the snapshot and the photo
    const std::string photo = h.eventTexts("capture").back().substr(8);
    const std::string file = photo.substr(0, photo.find(' '));
    ASSERT_TRUE(std::filesystem::exists(h.docs() + "/" + file));

    // The preview's gallery button, the thumbnail, delete, "Ja".
    script = "tap #preview_gallery_button\nwait 1200\nexpect screen gallery\nwait 800\ntap #image\nwait 1400\n";
    script += "expect screen picture_view\ntap #trash_button\nalert 1\nwait 1000\nexpect screen gallery\n";
    script += "expect missing #image\ntap #back_button\nwait 1000\nexpect screen select_game\n";
    ASSERT_EQ(h.run(script), 0) << failures(h);
    EXPECT_FALSE(std::filesystem::exists(h.docs() + "/" + file));
}

}  // namespace
