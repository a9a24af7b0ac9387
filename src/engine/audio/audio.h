#pragma once
// Sound. Short sounds are decoded once and played on a free channel (numbers from 1);
// a streamed track is read while it plays and may loop without end. The Audio front
// reports every start, stop and volume change as an event:
//   sound <file> <channel>, stream <file> <channel> <loops>, stop <channel>, volume <channel> <value>
#include <memory>
#include <string>

namespace eng {

class EventLog;
class Clock;

struct SoundData;  // backend-specific
using SoundPtr = std::shared_ptr<SoundData>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Loads a short sound (decoded) or a stream; nullptr when missing or unreadable.
    virtual SoundPtr load(const std::string& file, bool stream) = 0;
    /// Plays on a free channel; returns it (from 1) or 0 when nothing could play.
    /// `loops`: 0 once, -1 endlessly, n: n extra times.
    virtual int play(const SoundPtr& s, int loops) = 0;
    virtual void setVolume(int channel, double v) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    /// Holds every channel where it is (suspend) or lets them go on; nothing without a device.
    virtual void setPaused(bool) {}
};

/// Plays through SDL_mixer at the given frequency. nullptr if no device could be opened.
std::unique_ptr<AudioBackend> makeMixerBackend(int frequency);
/// Plays nothing; tracks channels on the engine clock (a channel is busy for the sound's
/// length), for headless runs and tests.
std::unique_ptr<AudioBackend> makeRecordingBackend(const Clock& clock);

class Audio {
public:
    Audio(std::unique_ptr<AudioBackend> backend, EventLog& events, std::string assetsDir);
    /// `path` is relative to the assets folder (as the app names it).
    SoundPtr loadSound(const std::string& path);
    SoundPtr loadStream(const std::string& path);
    /// Returns the channel (from 1), or 0 when the sound is null or could not play.
    int play(const SoundPtr& s, int loops = 0);
    void setVolume(int channel, double v);
    void stop(int channel);
    bool isPlaying(int channel) const;
    /// While the app is suspended its sounds and music hold and go on where they were.
    void setPaused(bool paused) { backend_->setPaused(paused); }
    AudioBackend& backend() { return *backend_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    EventLog& events_;
    std::string assets_;
};

/// The path an Audio front loaded a sound from (as requested), for the event lines.
const std::string& soundPath(const SoundPtr& s);

}  // namespace eng
