#pragma once
// The app-wide values of one run: device flags, the music state and the pieces of state
// that outlive a screen. One object per run, so that tests can boot the app many times.
#include <memory>
#include <optional>
#include <string>

#include "app/data/constants.h"
#include "app/data/tables/scenes.h"
#include "engine/audio/audio.h"
#include "engine/display/node.h"
#include "engine/system/system.h"

namespace app {

/// Device and screen values, computed once from the device and the display profile.
struct DeviceValues {
    double cWidth = 480, cHeight = 320;
    double actualCWidth = 480, actualCHeight = 320;
    int pixelW = 0, pixelH = 0;  ///< short side, long side
    std::string DEVICE_MODEL;
    bool IS_IPAD = false;
    bool IS_IPAD_MINI = false;
    bool IS_IPHONE_X = false;
    double IPHONE_X_SCALE_FACTOR = 1;
    bool IS_TABLET = false;
    std::string DEVICE_LANGUAGE;
};

/// Computes the device values (content sizes come from the display's metrics).
DeviceValues computeDeviceValues(const eng::DeviceInfo& device, double cWidth, double cHeight, double actualCWidth,
                                 double actualCHeight);

/// The two-letter language: the locale on Android, the interface language elsewhere.
std::string deviceLanguage(const eng::DeviceInfo& device);

/// State shared by several screens for the whole run.
struct SharedState {
    std::optional<std::string> SELECTED_GALLERY_GAME;
    double CLOTHES_SCROLL_Y_POS = 0;
    double GALLERY_SCROLL_X_POS = 20, GALLERY_SCROLL_Y_POS = 0;
    std::string TIDEWISP_SELECT_CHAR_SCENE;
    std::string selectedCategory;
    bool PLAY_QUILLBEAM_ANIMATION = !IS_TEST_MODE;
    bool APP_SUSPENDED = false;
    /// Engine time (ms) until which the parental gate takes no answers, after a failed
    /// visit: a child tapping at random meets it far less often.
    double parentalGateLockedUntil = 0;
    /// Failed visits of the parental gate in a row (each locks it twice as long).
    int parentalGateFailures = 0;
};

/// Background-music state; changed only by the two music operations.
struct MusicState {
    eng::SoundPtr bgMusicElfen;
    int bgMusicChannelElfen = -1;
    bool bgMusicElfenIsPlaying = false;
    bool bgMusicElfenEnabled = true;
};

/// The sounds loaded once at start-up.
struct SharedSounds {
    eng::SoundPtr buttonAudio, cameraAudio, impressumAudio, datenschutzAudio;
};

}  // namespace app
