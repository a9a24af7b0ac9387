// Sound lengths read from file headers: they decide how long a channel stays busy in
// headless runs, so they must match what a player would play.
#include <gtest/gtest.h>
#include "case_name.h"

#include "audio_tone.h"
#include "engine/audio/media_length.h"

using audio_test::encodeTone;

namespace {

// Builds MP3 and WAV files in memory and compares the length read from their headers with the
// length known from how they were made. For MP3 that is the encoder's own frame count, carried
// along with the bytes by encodeTone; for WAV it is sample frames divided by sample rate. The same
// tone is measured with and without an Info frame and wrapped in tags, so a wrong count points to
// the part that was miscounted.
struct Format {
    int sampleRate, channels;
};

std::vector<unsigned char> withId3Tags(std::vector<unsigned char> mp3) {
    // ID3v2 header announcing 20 bytes of tag body (sync-safe size), then ID3v1 at the end.
    std::vector<unsigned char> out = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    // The header is 10 bytes and the size excludes it, so the first MP3 frame starts at byte 30.
    out.resize(out.size() + 20, 0xFF);  // sync-like bytes inside the tag must not count
    out.insert(out.end(), mp3.begin(), mp3.end());
    std::vector<unsigned char> v1(128, 0);
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    out.insert(out.end(), v1.begin(), v1.end());
    return out;
}

std::vector<unsigned char> wav(int sampleRate, int channels, int frames) {
    auto le = [](std::vector<unsigned char>& v, uint32_t x, int n) {
        for (int i = 0; i < n; ++i) v.push_back((x >> (8 * i)) & 0xFF);
    };
    // Two bytes per 16-bit sample: 4410 stereo frames give 4410 * 2 * 2 = 17640 bytes.
    const uint32_t data = uint32_t(frames * channels * 2);
    std::vector<unsigned char> v = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    le(v, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) v.push_back(uint8_t(c));
    le(v, 16, 4), le(v, 1, 2), le(v, uint32_t(channels), 2), le(v, uint32_t(sampleRate), 4);
    le(v, uint32_t(sampleRate * channels * 2), 4), le(v, uint32_t(channels * 2), 2), le(v, 16, 2);
    for (char c : std::string("data")) v.push_back(uint8_t(c));
    le(v, data, 4);
    v.resize(v.size() + data, 0);
    return v;
}

}  // namespace

class MpegLength : public testing::TestWithParam<Format> {};

TEST_P(MpegLength, CountsEveryAudioFrameButNotTheTagsAroundThem) {
    const auto [rate, channels] = GetParam();
    const auto tagged = encodeTone(rate, channels, 700, true);
    const auto plain = encodeTone(rate, channels, 700, false);
    ASSERT_GT(tagged.lengthMs, 700);
    // Without an Info frame in the file, the check that it is not counted would prove nothing.
    const std::string head(tagged.bytes.begin(), tagged.bytes.begin() + 200);
    ASSERT_NE(head.find("Info"), std::string::npos) << "the encoder wrote no Info frame";

    auto length = eng::mediaLengthMs(tagged.bytes);
    ASSERT_TRUE(length);
    // The shortest frame among these formats lasts 24 ms (1152 samples at 48000 Hz), so 0.01
    // catches a single frame too many.
    EXPECT_NEAR(*length, tagged.lengthMs, 0.01) << "Info frame counted as audio?";
    EXPECT_NEAR(eng::mediaLengthMs(plain.bytes).value_or(-1), plain.lengthMs, 0.01);
    EXPECT_NEAR(eng::mediaLengthMs(withId3Tags(tagged.bytes)).value_or(-1), tagged.lengthMs, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Formats, MpegLength,
                         testing::Values(Format{22050, 1}, Format{44100, 2}, Format{16000, 1}, Format{48000, 2},
                                         Format{11025, 1}),
                         [](const auto& testCase) {
                             return test_names::caseName({std::to_string(testCase.param.sampleRate) + "Hz",
                                                          std::to_string(testCase.param.channels) + "Channels"});
                         });

TEST(MediaLength, TruncatedStreamCountsOnlyWholeFrames) {
    auto tone = encodeTone(22050, 1, 1000);
    tone.bytes.resize(tone.bytes.size() / 2);
    const auto length = eng::mediaLengthMs(tone.bytes);
    ASSERT_TRUE(length);
    EXPECT_GT(*length, 300);
    // The cut may fall inside a frame; 60 ms is a little over two frames of 576 samples at 22050
    // Hz.
    EXPECT_LT(*length, tone.lengthMs / 2 + 60);
}

TEST(MediaLength, WavFromItsDataChunk) {
    EXPECT_NEAR(eng::mediaLengthMs(wav(22050, 1, 11025)).value_or(-1), 500, 0.01);
    EXPECT_NEAR(eng::mediaLengthMs(wav(44100, 2, 4410)).value_or(-1), 100, 0.01);
}

TEST(MediaLength, RejectsWhatIsNotAudio) {
    const std::string text = "just some text, not a sound at all";
    EXPECT_FALSE(eng::mediaLengthMs({}));
    EXPECT_FALSE(eng::mediaLengthMs(std::vector<unsigned char>(text.begin(), text.end())));
    // Every position looks like a frame sync, but the bitrate and sample rate bits that follow are
    // not valid ones.
    EXPECT_FALSE(eng::mediaLengthMs(std::vector<unsigned char>(4000, 0xFF)));
    EXPECT_FALSE(eng::mediaFileLengthMs("no/such/file.mp3"));
}
