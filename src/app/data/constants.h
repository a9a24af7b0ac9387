#pragma once
// Build-time constants of the app: layout, timing, colours and asset paths.
#include "engine/display/geometry.h"

namespace app {

#ifdef TIDEWISP_TEST_MODE
// The macro must be set alike for every source file of a build, or they would disagree on this
// value and on what depends on it.
constexpr bool IS_TEST_MODE = true;
#else
constexpr bool IS_TEST_MODE = false;
#endif

constexpr double PAGE_TRANSITION_TIME = 700;
constexpr double LANDING_PAGE_TIME = IS_TEST_MODE ? 1000 : 8000;
constexpr double BUTTON_SCALE_160 = 0.25;
constexpr double MENU_BUTTON_SCALE = 0.3;
constexpr const char* HOME_BUTTON_PATH = "images/home_button.png";
constexpr double HOME_BUTTON_WIDTH = 160, HOME_BUTTON_HEIGHT = 160;
constexpr double HOME_BUTTON_SCALE = 0.25;
constexpr const char* DB_NAME = "app_data";
// Flags kept in the database's flag table.
constexpr const char* STARTED_BEFORE_FLAG = "started_before";
constexpr const char* CALM_MODE_FLAG = "calm_mode";
constexpr const char* APP_FONT_FILE = "ShagExpert-Exotica.otf";

constexpr eng::Color PARENTS_PAGE_SCROLL_VIEW_BG_COLOR{1, 1, 1, 0};
constexpr eng::Color SELECT_SCENE_SCROLL_VIEW_BG_COLOR{1, 1, 1, 0};
constexpr eng::Color MASK_COLOR{1, 1, 1, 0.75f};
// The f suffix forces floating-point division; with integers, 218 / 255 would be 0.
constexpr eng::Color COLOR_PINKY{218 / 255.f, 147 / 255.f, 206 / 255.f, 1};
constexpr eng::Color COLOR_WHITE{250 / 255.f, 250 / 255.f, 250 / 255.f, 1};

// The photo folders in the documents folder; only "Gallery/meer" holds photos.
constexpr const char* GALLERY_FOLDERS[] = {"Gallery", "Gallery/model", "Gallery/meer"};
// Ends in a slash, unlike the same folder in the list above, so a file name can be appended
// directly.
constexpr const char* PHOTO_FOLDER = "Gallery/meer/";

// Shared sounds.
constexpr const char* BUTTON_AUDIO_FILE = "audio/holz_klick.mp3";
constexpr const char* CAMERA_AUDIO_FILE = "audio/camera_sound.mp3";
constexpr const char* IMPRESSUM_AUDIO_FILE = "audio/eltern/impressum.mp3";
constexpr const char* DATENSCHUTZ_AUDIO_FILE = "audio/eltern/datenschutz.mp3";
constexpr const char* BG_MUSIC_FILE = "audio/tidewisp/bg_music.mp3";

}  // namespace app
