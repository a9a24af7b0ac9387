// The Audio front over the recording backend: the event lines, and channels that are busy
// exactly as long as their sounds play on the engine clock.
#include <gtest/gtest.h>

#include "audio_tone.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/event_log.h"

namespace {

// Plays short encoded tones through the Audio front and checks the returned channel numbers, the
// busy state and the logged lines. No test waits for real time: at() sets the frame time of the
// one clock that the backend and the event log share, and the busy state is then asked for that
// moment. Expected durations come from the encoder's length, not from the 400 ms requested.
class AudioPlayback : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path / "audio");
        const auto tone = audio_test::encodeTone(22050, 1, 400);
        toneMs = tone.lengthMs;
        audio_test::writeFile(dir.file("audio/click.mp3"), tone.bytes);
        audio_test::writeFile(dir.file("audio/bg.mp3"), tone.bytes);
        // This file exists, so its failure to load comes from its content; the absent none.mp3
        // covers the other case.
        audio_test::writeFile(dir.file("audio/broken.mp3"), {'n', 'o', 't', ' ', 'm', 'p', '3'});
    }
    void at(double ms) { clock.setFrameTime(ms); }

    // The order matters: events and audio are built from the clock, and audio also from the
    // folder's path and events.
    audio_test::ScratchDir dir;
    double toneMs = 0;
    eng::Clock clock{true};
    eng::EventLog events{clock};
    eng::Audio audio{eng::makeRecordingBackend(clock), events, dir.path.string()};
};

TEST_F(AudioPlayback, ReportsStartsStopsAndVolumesWithTheRequestedPath) {
    auto click = audio.loadSound("audio/click.mp3");
    auto bg = audio.loadStream("audio/bg.mp3");
    ASSERT_TRUE(click && bg);
    EXPECT_EQ(eng::soundPath(click), "audio/click.mp3");

    at(100);
    EXPECT_EQ(audio.play(bg, -1), 1);
    EXPECT_EQ(audio.play(click), 2);
    audio.setVolume(2, 0.5);
    audio.setVolume(1, 1.0 / 3);
    audio.stop(1);
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"100 stream audio/bg.mp3 1 -1", "100 sound audio/click.mp3 2",
                                                        "100 volume 2 0.5", "100 volume 1 0.3333", "100 stop 1"}));
}

TEST_F(AudioPlayback, MissingOrUndecodableFilesLoadNothingAndPlayNothing) {
    EXPECT_EQ(audio.loadSound("audio/none.mp3"), nullptr);
    EXPECT_EQ(audio.loadStream("audio/none.mp3"), nullptr);
    EXPECT_EQ(audio.loadSound("audio/broken.mp3"), nullptr);
    // 0 stands for "not played", which works because channels count from 1.
    EXPECT_EQ(audio.play(nullptr), 0);
    EXPECT_EQ(eng::soundPath(nullptr), "");
    EXPECT_TRUE(events.lines().empty());
}

TEST_F(AudioPlayback, AChannelIsBusyForTheSoundsLengthTimesItsPasses) {
    auto click = audio.loadSound("audio/click.mp3");
    struct Case {
        int loops;
        double busyMs;
    };
    double start = 1000;
    // loops counts the repeats after the first pass, so 2 means three passes.
    for (Case c : {Case{0, toneMs}, Case{2, 3 * toneMs}}) {
        SCOPED_TRACE(c.loops);
        // Ten seconds outlast even three passes, so channel 1 is free again when the next round
        // starts.
        start += 10000;
        at(start);
        const int channel = audio.play(click, c.loops);
        ASSERT_EQ(channel, 1);
        // Busy one millisecond before the end, free exactly at the end.
        at(start + c.busyMs - 1);
        EXPECT_TRUE(audio.isPlaying(channel));
        EXPECT_EQ(audio.play(click), 2) << "a busy channel was reused";
        at(start + c.busyMs);
        EXPECT_FALSE(audio.isPlaying(channel));
        audio.stop(2);
    }
}

TEST_F(AudioPlayback, EndlessLoopsHoldTheirChannelUntilStopped) {
    auto bg = audio.loadStream("audio/bg.mp3");
    auto click = audio.loadSound("audio/click.mp3");
    EXPECT_EQ(audio.play(click), 1);
    EXPECT_EQ(audio.play(bg, -1), 2);
    at(1e9);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(audio.play(click), 1) << "the lowest free channel is used";
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    // The click started just before still holds channel 1, as the clock has not moved, so the
    // freed channel 2 is next.
    EXPECT_EQ(audio.play(click), 2);
}

TEST_F(AudioPlayback, ThirtyTwoChannelsThenNothingPlays) {
    auto bg = audio.loadStream("audio/bg.mp3");
    for (int i = 1; i <= 32; ++i) ASSERT_EQ(audio.play(bg, -1), i);
    const size_t before = events.lines().size();
    EXPECT_EQ(audio.play(bg, -1), 0);
    EXPECT_EQ(events.lines().size(), before) << "a sound that did not play was reported";
    // Numbers on either side of the range 1 to 32 are answered with false.
    EXPECT_FALSE(audio.isPlaying(0));
    EXPECT_FALSE(audio.isPlaying(33));
}

}  // namespace
