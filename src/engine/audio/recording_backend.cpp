// The backend of headless runs and tests: plays nothing, but keeps channels busy for as
// long as their sounds would play, measured on the engine clock, so that channel choice
// matches a real run.
#include <array>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/media_length.h"
#include "engine/audio/sound_data.h"
#include "engine/core/clock.h"

namespace eng {
namespace {

constexpr int kChannels = 32;
constexpr double kNever = -std::numeric_limits<double>::infinity();
constexpr double kEndless = std::numeric_limits<double>::infinity();

class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(const Clock& clock) : clock_(clock) { busyUntil_.fill(kNever); }

    SoundPtr load(const std::string& file, bool stream) override {
        const auto length = mediaFileLengthMs(file);
        if (!length) return nullptr;
        auto s = std::make_shared<SoundData>();
        s->file = file;
        s->stream = stream;
        s->lengthMs = *length;
        return s;
    }

    int play(const SoundPtr& s, int loops) override {
        if (!s) return 0;
        for (int c = 1; c <= kChannels; ++c) {
            if (isPlaying(c)) continue;
            busyUntil_[c] = loops < 0 ? kEndless : clock_.now() + s->lengthMs * (loops + 1);
            return c;
        }
        return 0;
    }

    void setVolume(int, double) override {}

    void stop(int channel) override {
        if (valid(channel)) busyUntil_[channel] = kNever;
    }

    bool isPlaying(int channel) const override { return valid(channel) && clock_.now() < busyUntil_[channel]; }

private:
    static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
    const Clock& clock_;
    std::array<double, kChannels + 1> busyUntil_{};  // index 0 unused
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingBackend(const Clock& clock) {
    return std::make_unique<RecordingBackend>(clock);
}

}  // namespace eng
