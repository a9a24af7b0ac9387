/*
 * Sits between the app and a sound backend: loading resolves a path against the assets folder and
 * stamps the result, while playback calls go to the backend first and are then written to the
 * event log. Loading itself emits nothing. The play event takes its path and its kind from the
 * fields that loading stamped on the sound.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_data.h"
#include "engine/core/event_log.h"
#include "engine/core/value.h"

namespace eng {
namespace {

// Stands in when no backend was given, so that a front never dereferences null.
class SilentBackend : public AudioBackend {
public:
    SoundPtr load(const std::string&, bool) override { return nullptr; }
    int play(const SoundPtr&, int) override { return 0; }
    void setVolume(int, double) override {}
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
};

}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend, EventLog& events, std::string assetsDir)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()),
      events_(events),
      assets_(std::move(assetsDir)) {}

static SoundPtr loadFrom(AudioBackend& backend, const std::string& assets, const std::string& path, bool stream) {
    // A leading slash bypasses the assets folder: with assets "res", "a.mp3" is read from
    // "res/a.mp3", while "/tmp/a.mp3" is read as it stands.
    const bool absolute = !path.empty() && path[0] == '/';
    const std::string file = absolute || assets.empty() ? path : assets + "/" + path;
    SoundPtr s = backend.load(file, stream);
    if (s) {
        s->requestedPath = path;
        s->file = file;
        s->stream = stream;
    }
    return s;
}

SoundPtr Audio::loadSound(const std::string& path) { return loadFrom(*backend_, assets_, path, false); }

SoundPtr Audio::loadStream(const std::string& path) { return loadFrom(*backend_, assets_, path, true); }

int Audio::play(const SoundPtr& s, int loops) {
    if (!s) return 0;
    const int channel = backend_->play(s, loops);
    // A start that got no channel leaves no event.
    if (channel <= 0) return 0;
    const std::string where = s->requestedPath + " " + std::to_string(channel);
    // Only a stream's line ends with its loop count: "stream a.mp3 2 -1" against "sound a.mp3 2".
    events_.emit(s->stream ? "stream " + where + " " + std::to_string(loops) : "sound " + where);
    return channel;
}

void Audio::setVolume(int channel, double v) {
    backend_->setVolume(channel, v);
    events_.emit("volume " + std::to_string(channel) + " " + formatNumber(v));
}

void Audio::stop(int channel) {
    backend_->stop(channel);
    events_.emit("stop " + std::to_string(channel));
}

bool Audio::isPlaying(int channel) const { return backend_->isPlaying(channel); }

const std::string& soundPath(const SoundPtr& s) {
    // Static, because the function returns a reference that must outlive the call even for a null
    // sound.
    static const std::string none;
    return s ? s->requestedPath : none;
}

}  // namespace eng
