// The generated world assets, checked from the app's side: every picture the screens load
// exists at the size they are laid out for, every sound decodes to a plausible length,
// every PNG is well-formed and the app font loads.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/data/tables/scenes.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

namespace {

// Every path below is joined to this folder with the path operator /, so the tables hold relative
// paths; an absolute one would replace the folder instead of extending it.
const fs::path kAssets = TIDEWISP_TEST_ASSETS;

struct Size {
    int w = 0, h = 0;
};

// Pixel size from the file header, as the app reads it (PNG, JPEG or WebP).
std::optional<Size> imageSize(const fs::path& file) {
    Size size;
    // A file that is absent and one whose header can't be read both end as nullopt, so callers can
    // only report the two together.
    if (!eng::readPictureSize(file.string(), size.w, size.h)) return std::nullopt;
    return size;
}

// The path is relative to kAssets, and the size is compared exactly, in pixels.
struct Expected {
    std::string path;
    int w, h;
};

// What the screens load, at the sizes they lay the pictures out for.
std::vector<Expected> expectedPictures() {
    std::vector<Expected> list{
        {"images/landingpage/bg.jpg", 1536, 899},
        {"images/landingpage/glitzer_sheet_500.png", 500, 500},
        {"images/tidewisp_home/bg_tag.jpg", 1536, 899},
        {"images/tidewisp_home/bg_nacht.jpg", 1536, 899},
        {"images/game_tidewisp/bg.jpg", 1536, 1536},
        {"images/game/select_scene_bg.jpg", 1280, 1480},
        {"images/game_tidewisp/select_char/elfen_eiche.jpg", 1536, 899},
        {"images/game_tidewisp/select_char/elfen_nebel.jpg", 1536, 899},
        {"images/tidewisp_button_256.png", 256, 256},
        {"images/menu_button.png", 125, 125},
        {"images/gallerie.png", 320, 320},
        {"images/game/forward_arrow.png", 150, 245},
        {"images/swipe-arrow.png", 500, 281},
        {"images/game/scenes/scene_small/shadow.png", 149, 111},
        {"images/eltern/eltern_impressum_inhalt.png", 1190, 1190},
        {"images/eltern/datenschutz.png", 1190, 3704},
        {"images/eltern/datenschutz_en.png", 1190, 6802},
        {"images/dialog/alert_panel.png", 320, 210},
        {"images/dialog/alert_yes.png", 136, 136},
        {"images/dialog/alert_no.png", 136, 136},
    };
    // These names carry neither folder nor extension: "back_button" becomes
    // images/back_button.png. An ending such as _160 is part of the file name and does not set the
    // expected size.
    for (const char* button : {"back_button",
                               "home_button",
                               "replay_button_160",
                               "ok_button",
                               "camera_button",
                               "trash_160",
                               "sound_button_aktiv_160",
                               "sound_button_inaktiv_160",
                               "model_button_freundinnen_off",
                               "model_button_freundinnen",
                               "button_schatztruhe_lila_off",
                               "button_schatztruhe_lila_on",
                               "model_button_kopf_off",
                               "model_button_kopf",
                               "button_oberteil_lila_off",
                               "button_oberteil_lila_on",
                               "button_fischschwanz_lila_off",
                               "button_fischschwanz_lila_on",
                               "button_schwanzflosse_lila_off",
                               "button_schwanzflosse_lila_on",
                               "button_flossen_lila_off",
                               "button_flossen_lila_on",
                               "model_button_schmuck_off",
                               "model_button_schmuck",
                               "hose_button",
                               "hose_button_aktiv",
                               "schuh_button",
                               "schuh_button_aktiv",
                               "button_fluegel_lila_off",
                               "button_fluegel_lila_on",
                               "decke_button",
                               "decke_button_aktiv",
                               "bandage_button",
                               "bandage_button_aktiv",
                               "sattel_button",
                               "sattel_button_aktiv"})
        list.push_back({std::string("images/") + button + ".png", 160, 160});
    for (const char* tile : {"button_impressum_lila_off", "button_impressum_lila_on", "button_datensch_lila_off",
                             "button_datensch_lila_on"})
        list.push_back({std::string("images/eltern/button/") + tile + ".png", 225, 225});
    // A name gets "_mask" added unless it already holds "_mask_2": "korallen" is looked up as
    // korallen_mask.jpg, while "korallen_mask_2" stays as written, so both files are demanded.
    for (const char* m : {"circle", "square", "mountain", "moon", "korallen", "korallen_mask_2", "castle_lights",
                          "bubble", "pylon", "light_beam", "light_beam_mask_2"}) {
        std::string name = m;
        if (name.find("_mask_2") == std::string::npos) name += "_mask";
        list.push_back({"images/game_tidewisp/masks/" + name + ".jpg", 256, 256});
    }
    return list;
}

std::string variant(const std::string& path, const char* suffix) {
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + suffix + path.substr(dot);
}

TEST(WorldAssets, EveryPictureTheScreensLoadHasItsStatedSize) {
    for (const Expected& e : expectedPictures()) {
        SCOPED_TRACE(e.path);
        const auto size = imageSize(kAssets / e.path);
        // ASSERT leaves the whole test at the first picture without a size, because the lines
        // after it dereference the optional; a wrong size is only noted and the loop goes on.
        ASSERT_TRUE(size) << "missing or unreadable";
        EXPECT_EQ(size->w, e.w);
        EXPECT_EQ(size->h, e.h);
        // A variant, where there is one, must keep the picture's proportions.
        for (const char* suffix : {"@2x", "@4x"}) {
            const auto v = imageSize(kAssets / variant(e.path, suffix));
            // Variants are optional, so one that can't be read is passed over without a failure.
            if (!v) continue;
            // Only the ratio is compared, not the pixel size. For a 320 by 320 picture a variant
            // of 640 by 650 (0.985) passes and one of 640 by 660 (0.970) fails.
            EXPECT_NEAR(static_cast<double>(v->w) / v->h, static_cast<double>(e.w) / e.h, 0.02) << suffix;
        }
    }
}

TEST(WorldAssets, EverySceneOfBothListsExistsFullSizeAndAsLandscapeThumbnail) {
    // The loop keeps the addresses of what the two functions return, so both have to return
    // references to lists that outlive it.
    for (const auto* list : {&app::data::SCENES_TIDEWISP_WATER(), &app::data::SCENES_TIDEWISP_LAND()})
        for (const std::string& file : *list) {
            SCOPED_TRACE(file);
            // Folder and file name are joined as plain text here, so any separator between them
            // must already be in the constant.
            const auto full = imageSize(kAssets / (std::string(app::data::SCENE_TIDEWISP_PATH) + file));
            ASSERT_TRUE(full);
            EXPECT_EQ(full->w, 1536);
            EXPECT_EQ(full->h, 899);
            const auto small = imageSize(kAssets / (std::string(app::data::SCENE_TIDEWISP_SMALL_PATH) + file));
            ASSERT_TRUE(small);
            // The ratio is about 1.709, which leaves little room: at a height of 300 the width
            // must lie between 510 and 515.
            EXPECT_NEAR(static_cast<double>(small->w) / small->h, 1536.0 / 899, 0.01);
            EXPECT_GE(small->h, 300);  // sharp enough as a 92-unit-tall thumbnail
            EXPECT_LT(small->w, 1536);
        }
}

TEST(WorldAssets, IntroFramesOneToOneHundredTwentyFourShareOneLandscapeSize) {
    // The first frame sets the size for the rest, so the frames can be generated at another
    // resolution without a change here, as long as they stay wider than high.
    const auto first = imageSize(kAssets / "quillbeam_intro/b001.png");
    ASSERT_TRUE(first);
    EXPECT_GT(first->w, first->h);
    for (int frame = 1; frame <= 124; ++frame) {
        char name[40];
        // The number is padded to three digits, b001 to b124, and a gap in the sequence fails the
        // test. The longest name takes 24 characters, well within the buffer.
        std::snprintf(name, sizeof name, "quillbeam_intro/b%03d.png", frame);
        const auto size = imageSize(kAssets / name);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->w, first->w) << name;
        EXPECT_EQ(size->h, first->h) << name;
    }
}

// Every PNG passes pngcheck. A ".png" picture that assetgen wrote as JPEG (an opaque one,
// much smaller so) or as lossless WebP starts as those do; JpegPictures and WebpPictures
// read each of them.
TEST(WorldAssets, EveryPngPassesPngcheck) {
    int checked = 0;
    std::string failures;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Zeroed first, so the bytes a very short file doesn't supply have a known value when they
        // are compared below.
        unsigned char head[4] = {};
        in.read(reinterpret_cast<char*>(head), 4);
        if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) continue;
        if (std::string(reinterpret_cast<const char*>(head), 4) == "RIFF") continue;
        // Counted after both skips, so the check at the end proves that at least one file really
        // went to pngcheck.
        ++checked;
        // The quotes keep a path with spaces as one argument. The output is thrown away because
        // only the exit status counts.
        const std::string command = "pngcheck -q '" + entry.path().string() + "' > /dev/null 2>&1";
        // A shell that can't find pngcheck also returns non-zero, so the tool must be installed or
        // every PNG is listed. Collecting the paths lets one run name all the failing files.
        if (std::system(command.c_str()) != 0) failures += entry.path().string() + "\n";
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(failures, "");
}

// The audio device is opened once for the suite and shared by its tests; decode depends on it,
// because SDL_mixer converts each file it loads to the device's format.
class WorldSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which picks the audio driver; the dummy one lets the tests
        // run on a machine without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Signed 16-bit samples in the machine's byte order are what decode reads through its
        // int16_t pointer, so the format here and that cast must change together.
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        // Closed in the reverse order of opening.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    struct Decoded {
        double ms = 0, peak = 0, edge = 0;  // length, loudest sample, loudest sample in the outer 5 ms
    };
    static std::optional<Decoded> decode(const std::string& path) {
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets / path).string().c_str());
        if (!chunk) return std::nullopt;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // Rate and channel count are asked for rather than assumed, as the length and the edge are
        // worked out from them.
        Mix_QuerySpec(&freq, &format, &channels);
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t n = chunk->alen / sizeof(int16_t);
        // A two-hundredth of a second is 5 ms: at 22050 Hz mono that is 110 samples.
        const size_t edge = static_cast<size_t>(freq * channels / 200);
        Decoded d;
        // n counts the samples of all channels together, hence the product: 44100 bytes are 22050
        // samples, which at 22050 Hz mono make 1000 ms.
        d.ms = 1000.0 * n / (freq * channels);
        for (size_t i = 0; i < n; ++i) {
            // The sample is widened to int before abs, so -32768 gives exactly 1.0 and does not
            // overflow.
            const double v = std::abs(samples[i]) / 32768.0;
            d.peak = std::max(d.peak, v);
            // Written as a sum because n - edge would wrap around for a clip shorter than the
            // edge; in such a clip every sample counts as edge.
            if (i < edge || i + edge >= n) d.edge = std::max(d.edge, v);
        }
        // The samples belong to the chunk, so it is freed only after the loop has read them.
        Mix_FreeChunk(chunk);
        return d;
    }
};

TEST_F(WorldSounds, EverySoundDecodesToAnAudiblePlausibleLength) {
    struct Case {
        const char* path;
        double minMs, maxMs;
    };
    const Case cases[] = {
        {"audio/holz_klick.mp3", 40, 600},
        {"audio/camera_sound.mp3", 150, 1200},
        {"quillbeam_intro/audiologo.mp3", 1500, 4000},
        {"quillbeam_intro/augenzwinkern.mp3", 200, 1500},
        {"audio/tidewisp/bg_music.mp3", 30000, 61000},
        {"audio/eltern/impressum.mp3", 300, 4000},
        {"audio/eltern/datenschutz.mp3", 300, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto d = decode(c.path);
        ASSERT_TRUE(d) << Mix_GetError();
        EXPECT_GE(d->ms, c.minMs);
        EXPECT_LE(d->ms, c.maxMs);
        // Peak is a share of full scale, so at least one sample must go beyond about 6553 of
        // 32768.
        EXPECT_GT(d->peak, 0.2) << "nearly silent";  // a voice-over must never be written as silence
    }
}

TEST_F(WorldSounds, MusicStartsAndEndsQuietlySoItsLoopDoesNotClick) {
    const auto d = decode("audio/tidewisp/bg_music.mp3");
    ASSERT_TRUE(d);
    // Start and end share one edge value, so a loud sample at either end fails. With both below
    // 0.05, the jump where the loop joins stays under a tenth of full scale.
    EXPECT_LT(d->edge, 0.05);
}

TEST(WorldAssets, AppFontLoadsAsAFont) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((kAssets / "ShagExpert-Exotica.otf").string().c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int w = 0, h = 0;
    // Measures the text without drawing it, so no window or renderer is needed; 0 means success.
    EXPECT_EQ(TTF_SizeUTF8(font, ". . .", &w, &h), 0);
    EXPECT_GT(w, 0);
    // The font has to be closed while SDL_ttf is still running, so before TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
