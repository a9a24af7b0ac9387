// A child who has seen the start before need not wait: the very first start plays the intro
// and the title whole whatever is tapped; every later start (remembered in the database)
// goes on to the start menu at a tap on the intro, its sounds fading out and stopping, or
// at a tap on the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"

using apptest::AppHarness;

namespace {

struct Folder {
    std::string path;
    Folder() {
        path = (std::filesystem::temp_directory_path() /
                ("tidewisp_second_start_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        std::filesystem::remove_all(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    apptest::HarnessOptions options() const {
        apptest::HarnessOptions o;
        o.documents = path;
        return o;
    }
};

std::string firstGoto(AppHarness& h, const std::string& screen) {
    for (const auto& line : h.events("goto"))
        if (line.find("goto " + screen + " ") != std::string::npos) return line;
    return "";
}

TEST(SecondStart, TheFirstStartPlaysWholeThenATapOnTheIntroGoesOn) {
    Folder docs;
    {
        AppHarness first(docs.options());
        EXPECT_FALSE(first.app().startedBefore);
        ASSERT_EQ(0, first.run("wait 1000\ntap 240 180\nwait 5000\ntap 240 180\nwait 8100"));
        EXPECT_EQ("5060 goto landing_page crossFade 700", firstGoto(first, "landing_page"));
        EXPECT_EQ("13060 goto select_game crossFade 700", firstGoto(first, "select_game"));
    }
    AppHarness second(docs.options());
    EXPECT_TRUE(second.app().startedBefore);
    ASSERT_EQ(0, second.run("wait 1000\ntap 240 180\nwait 1000"));
    EXPECT_EQ("1000 goto select_game crossFade 700", firstGoto(second, "select_game"));
    EXPECT_EQ("", firstGoto(second, "landing_page")) << "the title is passed over";
    EXPECT_EQ(second.engine().screens.current(), "select_game");
    EXPECT_EQ(1u, second.events("remove intro").size());
    // The logo's sound (from frame 2) fades out in a few steps and stops; no frame is left.
    const auto logo = second.eventTexts("sound quillbeam_intro/audiologo.mp3");
    ASSERT_EQ(1u, logo.size());
    const std::string channel = logo[0].substr(logo[0].rfind(' ') + 1);
    const auto stops = second.events("stop " + channel);
    ASSERT_EQ(1u, stops.size());
    EXPECT_LT(std::stod(stops[0]), 1200);
    EXPECT_GE(second.events("volume " + channel).size(), 3u) << "a fade, not a cut";
    EXPECT_EQ("volume " + channel + " 1", second.eventTexts("volume " + channel).back())
        << "the channel is left at full volume";
    EXPECT_TRUE(second.events("sound quillbeam_intro/augenzwinkern.mp3").empty());
    for (const auto& n : second.engine().display.stage().children())
        EXPECT_NE(0u, n->imagePath.rfind("quillbeam_intro/b", 0)) << "a frame left on the stage";
}

TEST(SecondStart, ATapOnTheTitleGoesOnToo) {
    Folder docs;
    {
        AppHarness first(docs.options());
        ASSERT_EQ(0, first.run("wait 100"));
    }
    AppHarness second(docs.options());
    ASSERT_EQ(0, second.run("wait 6000\ntap 240 180\nwait 300\ntap 20 300\nwait 1000"));
    EXPECT_EQ("5060 goto landing_page crossFade 700", firstGoto(second, "landing_page"));
    EXPECT_EQ("6000 goto select_game crossFade 700", firstGoto(second, "select_game"));
    EXPECT_EQ(1u, second.events("goto select_game").size()) << "one switch, though tapped again";
    EXPECT_EQ(second.engine().screens.current(), "select_game");
}

}  // namespace
