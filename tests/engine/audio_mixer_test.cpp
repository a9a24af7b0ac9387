// The SDL_mixer backend under SDL's dummy audio driver (no sound card needed). Sounds loop
// endlessly here so that nothing depends on how fast the mixer thread runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "audio_tone.h"
#include "engine/audio/audio.h"

namespace {

class MixerBackend : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_test::writeFile(dir.file("tone.mp3"), audio_test::encodeTone(22050, 1, 300).bytes);
        mixer = eng::makeMixerBackend(22050);
        ASSERT_TRUE(mixer) << "the dummy audio driver could not be opened";
    }
    audio_test::ScratchDir dir;
    std::unique_ptr<eng::AudioBackend> mixer;
};

TEST_F(MixerBackend, DecodesSoundsAndRefusesWhatIsNotOne) {
    EXPECT_TRUE(mixer->load(dir.file("tone.mp3"), false));
    EXPECT_TRUE(mixer->load(dir.file("tone.mp3"), true));
    EXPECT_FALSE(mixer->load(dir.file("missing.mp3"), false));
    EXPECT_FALSE(mixer->load(dir.file("missing.mp3"), true));
}

TEST_F(MixerBackend, TheStreamHoldsAChannelNumberThatChunksDoNotTake) {
    auto chunk = mixer->load(dir.file("tone.mp3"), false);
    auto music = mixer->load(dir.file("tone.mp3"), true);
    ASSERT_TRUE(chunk && music);
    EXPECT_EQ(mixer->play(music, -1), 1);
    EXPECT_EQ(mixer->play(chunk, -1), 2);
    EXPECT_EQ(mixer->play(chunk, -1), 3);
    EXPECT_TRUE(mixer->isPlaying(1));
    mixer->setVolume(1, 0.25);  // the music's volume, not mixer channel 0's
    mixer->stop(1);
    EXPECT_FALSE(mixer->isPlaying(1));
    EXPECT_TRUE(mixer->isPlaying(2));
    EXPECT_EQ(mixer->play(chunk, -1), 1) << "the stopped stream's number is free again";
    mixer->stop(1);
    mixer->stop(2);
    EXPECT_EQ(mixer->play(music, -1), 1);
}

TEST_F(MixerBackend, SoundsOutlivingTheBackendAreSafeToDrop) {
    auto chunk = mixer->load(dir.file("tone.mp3"), false);
    auto music = mixer->load(dir.file("tone.mp3"), true);
    mixer->play(chunk, -1);
    mixer->play(music, -1);
    mixer.reset();
    chunk.reset();  // must not touch the closed device (the sanitizer build checks)
    music.reset();
}

}  // namespace
