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
    std::string model;           ///< the device's model name
    bool isIpad = false;
    bool isIpadMini = false;
    bool isIphoneX = false;
    double iphoneXScale = 1;  ///< layout scale: 0.83 on an iPhone X-class screen
    bool isTablet = false;
    std::string language;  ///< two letters (deviceLanguage)
};

/// Computes the device values (content sizes come from the display's metrics).
DeviceValues computeDeviceValues(const eng::DeviceInfo& device, double cWidth, double cHeight, double actualCWidth,
                                 double actualCHeight);

/// The two-letter language: the locale on Android, the interface language elsewhere.
std::string deviceLanguage(const eng::DeviceInfo& device);

/// State shared by several screens for the whole run.
struct SharedState {
    std::optional<std::string> selectedGalleryGame;
    double clothesScrollY = 0;
    double galleryScrollX = 20, galleryScrollY = 0;
    /// The character picker a figure was last chosen in: the scene picker leads back to it.
    std::string lastCharacterPicker;
    std::string selectedCategory;
    bool playIntroAnimation = !IS_TEST_MODE;  ///< the intro animation plays once a run
    bool suspended = false;                   ///< the app is in the background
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
