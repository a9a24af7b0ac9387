// The world's background music: started by the world home, playing on through the
// pickers, stopped by the world home's back button, and the music switch that outlives
// the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using menus_test::failures;

namespace {

constexpr const char* kTrack = "stream audio/tidewisp/bg_music.mp3";

size_t streams(AppHarness& h) {
    size_t n = 0;
    for (const auto& e : h.eventTexts("stream")) n += e.rfind(kTrack, 0) == 0;
    return n;
}

// The channel the track last started on, from its "stream <file> <channel> <loops>" line.
std::string musicChannel(AppHarness& h) {
    std::string channel;
    for (const auto& e : h.eventTexts("stream")) {
        if (e.rfind(kTrack, 0) != 0) continue;
        std::istringstream words(e.substr(std::string(kTrack).size()));
        words >> channel;
    }
    return channel;
}

// The "stop <channel>" lines for the music's channel.
size_t musicStops(AppHarness& h) {
    const std::string stop = "stop " + musicChannel(h);
    size_t n = 0;
    for (const auto& e : h.eventTexts("stop")) n += e == stop;
    return n;
}

TEST(WorldMusic, StartsOnceAndPlaysOnThroughAPicker) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #game_button\nwait 1000\n"), 0) << failures(h);
    EXPECT_EQ(streams(h), 1u);
    EXPECT_TRUE(h.app().music.bgMusicElfenIsPlaying);
    ASSERT_EQ(h.run("tap #einhorn\nwait 1000\ntap #back_button\nwait 1000\nexpect screen home_game_tidewisp\n"), 0)
        << failures(h);
    EXPECT_EQ(streams(h), 1u);  // no restart, no break
    EXPECT_EQ(musicStops(h), 0u);
}

TEST(WorldMusic, BackStopsAndTheNextVisitStartsFromTheBeginning) {
    AppHarness h;
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1000\ntap #back_button\nwait 1000\nexpect screen select_game\n"), 0)
        << failures(h);
    EXPECT_EQ(streams(h), 1u);
    EXPECT_EQ(musicStops(h), 1u);
    EXPECT_FALSE(h.app().music.bgMusicElfenIsPlaying);
    ASSERT_EQ(h.run("wait 200\ntap #game_button\nwait 1000\n"), 0) << failures(h);
    EXPECT_EQ(streams(h), 2u);
}

TEST(WorldMusic, SwitchedOffStaysOffUntilSwitchedOn) {
    AppHarness h;
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1000\ntap #audio\n"), 0) << failures(h);
    EXPECT_EQ(musicStops(h), 1u);
    EXPECT_FALSE(h.app().music.bgMusicElfenEnabled);
    // Through the start menu and back: the off button shows and nothing plays.
    ASSERT_EQ(h.run("tap #back_button\nwait 1000\ntap #game_button\nwait 1000\nexpect screen home_game_tidewisp\n"), 0)
        << failures(h);
    EXPECT_EQ(streams(h), 1u);
    auto audio = h.find("audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->imagePath, "images/sound_button_inaktiv_160.png");
    // Switched on again: the track starts anew.
    ASSERT_EQ(h.run("tap #audio\nwait 100\n"), 0) << failures(h);
    EXPECT_EQ(streams(h), 2u);
    EXPECT_TRUE(h.app().music.bgMusicElfenEnabled);
    ASSERT_TRUE(h.find("audio"));
    EXPECT_EQ(h.find("audio")->imagePath, "images/sound_button_aktiv_160.png");
}

}  // namespace
