// Sound through SDL_mixer. Short sounds are decoded once (Mix_Chunk); the streamed track
// is SDL_mixer's music, which has no mixer channel of its own, so it is given a channel
// number of ours that no chunk uses while it plays: stop and volume then work on it as
// on any channel, and channel numbers come out the same as with the recording backend.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_data.h"
#include "engine/system/quiet_stderr.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

struct MixerSound : SoundData {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~MixerSound() override { release(); }
    void release() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }
};

int mixVolume(double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        // Sounds the app still holds must not free their data after the device closed.
        for (auto& weak : sounds_)
            if (auto s = weak.lock()) s->release();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundPtr load(const std::string& file, bool stream) override {
        auto s = std::make_shared<MixerSound>();
        if (stream) {
            s->music = Mix_LoadMUS(file.c_str());
            if (!s->music) return nullptr;
            s->lengthMs = std::max(0.0, Mix_MusicDuration(s->music) * 1000.0);
        } else {
            s->chunk = Mix_LoadWAV(file.c_str());
            if (!s->chunk) return nullptr;
            s->lengthMs = chunkLengthMs(*s->chunk);
        }
        std::erase_if(sounds_, [](const std::weak_ptr<MixerSound>& w) { return w.expired(); });
        sounds_.push_back(s);
        return s;
    }

    int play(const SoundPtr& sound, int loops) override {
        auto* s = dynamic_cast<MixerSound*>(sound.get());
        if (!s) return 0;
        forgetFinishedMusic();
        if (s->music) return playMusic(*s, loops);
        const int channel = freeChannel();
        if (channel == 0 || Mix_PlayChannel(channel - 1, s->chunk, loops) < 0) return 0;
        return channel;
    }

    void setVolume(int channel, double v) override {
        forgetFinishedMusic();
        if (isMusic(channel))
            Mix_VolumeMusic(mixVolume(v));
        else if (valid(channel))
            Mix_Volume(channel - 1, mixVolume(v));
    }

    void stop(int channel) override {
        forgetFinishedMusic();
        if (isMusic(channel)) {
            Mix_HaltMusic();
            musicChannel_ = 0;
        } else if (valid(channel)) {
            Mix_HaltChannel(channel - 1);
        }
    }

    void setPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    bool isPlaying(int channel) const override {
        if (isMusic(channel)) return musicPlaying();
        return valid(channel) && Mix_Playing(channel - 1);
    }

private:
    static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
    bool isMusic(int channel) const { return musicChannel_ != 0 && channel == musicChannel_; }
    bool musicPlaying() const { return musicChannel_ != 0 && Mix_PlayingMusic(); }
    // A track that has ended gives its channel number back to the chunks.
    void forgetFinishedMusic() {
        if (!musicPlaying()) musicChannel_ = 0;
    }

    static double chunkLengthMs(const Mix_Chunk& c) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels) || freq == 0) return 0;
        const int bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
        return bytesPerFrame ? 1000.0 * c.alen / (double(freq) * bytesPerFrame) : 0;
    }

    int freeChannel() const {
        for (int c = 1; c <= kChannels; ++c)
            if (!Mix_Playing(c - 1) && c != musicChannel_) return c;
        return 0;
    }

    int playMusic(MixerSound& s, int loops) {
        // SDL_mixer plays one music at a time: a new track replaces the old one.
        if (musicChannel_) stop(musicChannel_);
        const int channel = freeChannel();
        if (channel == 0 || Mix_PlayMusic(s.music, loops < 0 ? -1 : loops + 1) < 0) return 0;
        musicChannel_ = channel;
        return channel;
    }

    std::vector<std::weak_ptr<MixerSound>> sounds_;
    int musicChannel_ = 0;
};

bool openDevice(int frequency) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) == 0) return true;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend(int frequency) {
    if (!openDevice(frequency)) return nullptr;
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace eng
