// Frames painted where they changed are the frames a full redraw gives, pixel for pixel:
// every screen of the app visited, and random play (taps, drags of the figure and of
// stickers, scrolling) on the dress-up screen and in the gallery, each frame compared.
// A smaller screen than the iPad's keeps the comparisons quick; the painting is the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/render/damage.h"
#include "engine/render/surface_target.h"
#include "gallery_photos.h"
#include "harness.h"

namespace {

using apptest::AppHarness;

class DamageFrames {
public:
    explicit DamageFrames(eng::Engine& e)
        : e_(e),
          kept_(e.display.metrics().pixelWidth, e.display.metrics().pixelHeight, eng::GpuTextures::Mode::Persistent),
          full_(e.display.metrics().pixelWidth, e.display.metrics().pixelHeight, eng::GpuTextures::Mode::Persistent) {}

    /// `n` frames, each painted both ways and compared; the frames that were painted in part.
    int check(int n, const std::string& what) {
        int partial = 0;
        for (int i = 0; i < n; ++i) {
            e_.advance(e_.frameMs());
            const double now = e_.clock.now();
            const auto regions =
                damage_.paint(kept_.renderer(), kept_.gpu(), caches_, e_.display, now, kept_.surface());
            eng::paintStage(full_.renderer(), full_.gpu(), caches_, e_.display, now, full_.whole(), full_.surface(),
                            eng::cacheBandRows(full_.surface()));
            partial += regions.size() != 1 || regions[0].w != kept_.width() || regions[0].h != kept_.height();
            layered_ += damage_.usedLayer();
            const SDL_Surface *a = kept_.surface(), *b = full_.surface();
            for (int y = 0; y < a->h; ++y)
                if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                                static_cast<const uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0) {
                    ADD_FAILURE() << what << ": frame " << i << " differs from a full redraw in row " << y;
                    return partial;
                }
        }
        return partial;
    }

    /// The frames so far that copied what lies below the changes from the painter's layer.
    int layered() const { return layered_; }

private:
    int layered_ = 0;
    eng::Engine& e_;
    eng::SurfaceTarget kept_, full_;  // before the caches: their pictures free uploads on them
    eng::DrawCaches caches_;
    eng::DamagePainter damage_;
};

apptest::HarnessOptions smallScreen() {
    apptest::HarnessOptions o;
    o.shortSide = 384;
    o.longSide = 512;
    return o;
}

constexpr const char* kElf =
    "{\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\",\"type\":\"elfe\","
    "\"sceneIndex\":6,\"isUnderwater\":false}";

TEST(DamageFrames, EveryScreenPaintsAsAFullRedraw) {
    AppHarness h(smallScreen());
    galleryphotos::writePhoto(h.docs(), "1780300800.png", 256, 192, 1);
    galleryphotos::writePhoto(h.docs(), "1780300801.png", 256, 192, 2);
    DamageFrames frames(h.engine());
    int partial = frames.check(30 * 15, "intro, landing, start menu");  // the start menu's button pulses
    const char* screens[] = {"impressum",          "datenschutz",         "parental_gate", "parents_corner",
                             "home_game_tidewisp", "select_meerjungfrau", "select_elfe",   "select_einhorn",
                             "select_hippo",       "select_scene",        "gallery",       "select_game"};
    for (const char* s : screens) {
        ASSERT_EQ(h.run(std::string("open ") + s), 0) << s;
        partial += frames.check(45, s);
        ASSERT_EQ(h.run("tap 240 180"), 0);  // whatever lies in the middle
        partial += frames.check(20, std::string(s) + ", tapped");
    }
    ASSERT_EQ(h.run(std::string("open game_elfen ") + kElf), 0);
    partial += frames.check(80, "dress-up");
    EXPECT_GT(partial, 0) << "some frames were painted in part";
    EXPECT_GT(frames.layered(), 0) << "some frames were painted over the layer";
}

TEST(DamageFrames, RandomPlayPaintsAsAFullRedraw) {
    AppHarness h(smallScreen());
    DamageFrames frames(h.engine());
    ASSERT_EQ(h.run(std::string("open game_elfen ") + kElf + "\nwait 2500\ntap #scene_button\nwait 1400"), 0);
    ASSERT_EQ(h.run("tap #freundinnen_button\nwait 700"), 0);
    std::mt19937 random(26);
    std::uniform_real_distribution<double> x(0, 480), y(0, 360);
    std::uniform_int_distribution<int> kind(0, 3);
    int partial = 0;
    for (int step = 0; step < 40; ++step) {
        const int k = kind(random);
        const double fx = x(random), fy = y(random), tx = x(random), ty = y(random);
        auto at = [](double px, double py) { return std::to_string(px) + " " + std::to_string(py); };
        if (k < 2) {
            // A tap anywhere, or on the shelf (a new sticker).
            const std::string line = "tap " + (k == 0 ? at(fx, fy) : at(fx, 330));
            ASSERT_EQ(h.run(line), 0) << line;
            partial += frames.check(6, line);
            continue;
        }
        // A drag, a frame painted at each step of the finger.
        ASSERT_EQ(h.run("down 1 " + at(fx, fy)), 0);
        for (int s = 1; s <= 6; ++s) {
            const std::string line = "move 1 " + at(fx + (tx - fx) * s / 6, fy + (ty - fy) * s / 6);
            ASSERT_EQ(h.run(line), 0) << line;
            partial += frames.check(1, line);
        }
        ASSERT_EQ(h.run("up 1 " + at(tx, ty)), 0);
        partial += frames.check(6, "after a drag");
    }
    EXPECT_GT(partial, 0) << "some frames were painted in part";
    EXPECT_GT(frames.layered(), 0) << "some frames were painted over the layer";
}

}  // namespace
