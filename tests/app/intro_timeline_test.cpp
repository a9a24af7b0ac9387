// The start of a run: the logo animation's frames, sounds and switch on the clock, one
// frame picture at a time above every screen, the landing's wait, and touches that change
// nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/start/intro.h"
#include "harness.h"

using apptest::AppHarness;

namespace {

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool isFrame(const eng::Node& n) { return n.imagePath.rfind("quillbeam_intro/b", 0) == 0; }

// Walks the whole tree, so it finds the placeholder inside the intro's view as well as frames
// placed directly on the stage.
void collectFrames(const eng::NodePtr& node, std::vector<eng::ImagePtr>& out) {
    if (auto img = eng::as<eng::Image>(node); img && isFrame(*img)) out.push_back(img);
    if (auto g = eng::as<eng::Group>(node))
        for (const auto& c : g->children()) collectFrames(c, out);
}

// The returned pointers keep the pictures, and with them their textures, alive for as long as the
// caller holds the list.
std::vector<eng::ImagePtr> framesAlive(AppHarness& h) {
    std::vector<eng::ImagePtr> out;
    collectFrames(h.engine().display.stagePtr(), out);
    return out;
}

// The event lines a start produces by itself (switches and sounds), with their times.
std::vector<std::string> startEvents(AppHarness& h) {
    // Lines are grouped by kind, not merged by time. That is enough for comparing two runs, since
    // each line carries its own time stamp.
    std::vector<std::string> out;
    for (const char* kind : {"goto", "sound", "remove"})
        for (const auto& line : h.events(kind)) out.push_back(line);
    return out;
}

TEST(IntroTimeline, AStartSwitchesAndSoundsOnTime) {
    AppHarness h;
    ASSERT_EQ(h.run("wait 14000"), 0);
    const auto gotos = h.events("goto");
    ASSERT_GE(gotos.size(), 3u);
    EXPECT_EQ(gotos[0], "0 goto intro crossFade 750");
    EXPECT_EQ(gotos[1], "5060 goto landing_page crossFade 700") << "frame 124 at 5020, then one more step";
    EXPECT_EQ(gotos[2], "13060 goto select_game crossFade 700") << "8000 ms after the landing was created";
    const auto sounds = h.eventTexts("sound");
    const auto logo = h.events("sound quillbeam_intro/audiologo.mp3");
    const auto wink = h.events("sound quillbeam_intro/augenzwinkern.mp3");
    ASSERT_EQ(logo.size(), 1u);
    ASSERT_EQ(wink.size(), 1u);
    EXPECT_EQ(logo[0].substr(0, logo[0].find(' ')), "140") << "with frame 2";
    EXPECT_EQ(wink[0].substr(0, wink[0].find(' ')), "4060") << "with frame 100";
    EXPECT_EQ(h.events("remove intro"), (std::vector<std::string>{"5760 remove intro"}));
    EXPECT_FALSE(h.app().state.playIntroAnimation);
}

TEST(IntroTimeline, TouchesChangeNothing) {
    AppHarness quiet;
    ASSERT_EQ(quiet.run("wait 14000"), 0);
    AppHarness touched;
    // The waits and drags add up to the same 14000 ms as the quiet run; change one and another
    // must make up for it. The touches fall before the first frame (50), during the animation
    // (1050 to 1350), in the cross-fade to the landing (5150) and on the landing, where one finger
    // stays down from 7650 to 8150.
    ASSERT_EQ(touched.run("wait 50\ntap 240 180\nwait 1000\ndrag 100 100 300 200 300\ntap 240 180 2\n"
                          "wait 3800\ntap 50 50\nwait 2000\ntap 240 180\ndrag 400 300 100 50 500\n"
                          "down 1 200 200\nwait 500\nup 1 200 200\nwait 5850"),
              0);
    EXPECT_EQ(startEvents(touched), startEvents(quiet));
}

TEST(IntroTimeline, FrameKIsTheOnlyPictureFrom100Plus40KMinus40) {
    AppHarness h;
    // Before the first step the placeholder (frame 1) is the intro's only content, at the
    // content origin.
    auto before = framesAlive(h);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->imagePath, "quillbeam_intro/b001.png");
    EXPECT_EQ(before[0]->parent(), h.engine().screens.instance("intro").lock()->viewPtr().get());
    EXPECT_DOUBLE_EQ(before[0]->x, 0);
    EXPECT_DOUBLE_EQ(before[0]->y, 0);

    double now = 0;
    for (int k : {1, 2, 3, 50, 100, 124}) {
        const double shownAt = 100 + 40.0 * (k - 1);
        for (double t : {shownAt, shownAt + 39}) {
            ASSERT_EQ(h.run("wait " + std::to_string(static_cast<int>(t - now))), 0);
            now = t;
            const auto frames = framesAlive(h);
            ASSERT_EQ(frames.size(), 1u) << "at " << t;
            const auto& f = *frames[0];
            EXPECT_EQ(f.imagePath, app::IntroScreen::framePath(k)) << "at " << t;
            EXPECT_EQ(f.parent(), &h.engine().display.stage()) << "above every screen";
            EXPECT_GT(h.engine().display.stage().indexOf(&f),
                      h.engine().display.stage().indexOf(h.engine().display.screensLayer().get()));
            EXPECT_DOUBLE_EQ(f.alpha, 1);
            EXPECT_DOUBLE_EQ(f.x, h.app().centerX());
            EXPECT_DOUBLE_EQ(f.y, h.app().centerY());
            // Cover-scaled: it covers the visible area and is cropped on one axis only.
            const double cover =
                std::max(h.app().device.actualCWidth / f.width, h.app().device.actualCHeight / f.height);
            EXPECT_DOUBLE_EQ(f.xScale, cover);
            EXPECT_DOUBLE_EQ(f.yScale, cover);
        }
    }
    ASSERT_EQ(h.run("wait " + std::to_string(5060 - static_cast<int>(now))), 0);
    EXPECT_TRUE(framesAlive(h).empty()) << "the switch begins on the black stage";
}

TEST(IntroTimeline, AShownFramesPixelsGoWithItsSuccessor) {
    AppHarness h;
    ASSERT_EQ(h.run("wait 100"), 0);
    auto frames = framesAlive(h);
    ASSERT_EQ(frames.size(), 1u);
    std::weak_ptr<eng::Texture> first = frames[0]->texture;
    // The list would otherwise keep frame 1's image and its texture alive, and the weak pointer
    // could never expire.
    frames.clear();
    const size_t cached = h.engine().textures.size();
    ASSERT_EQ(h.run("wait 40"), 0);
    EXPECT_TRUE(first.expired()) << "frame 1 is not kept by the texture cache or anyone else";
    // Ends at 4140 ms, with frame 102 showing. Staying short of the switch at 5060 keeps the
    // landing's own pictures out of the count.
    ASSERT_EQ(h.run("wait 4000"), 0);
    EXPECT_EQ(h.engine().textures.size(), cached) << "no frame lands in the cache";
}

bool samePixels(const eng::Texture& a, const eng::Texture& b) {
    const SDL_Surface *s = a.surface(), *t = b.surface();
    if (!s || !t || s->w != t->w || s->h != t->h || s->pitch != t->pitch) return false;
    return std::memcmp(s->pixels, t->pixels, size_t(s->pitch) * s->h) == 0;
}

// Where the host offers the time a frame leaves free (the browser does, between frames),
// each frame is decoded there before its step: the same frames at the same times with the
// same pixels as without, no step decodes, at most one frame waits beside the shown one,
// and nothing is left to do once the intro is over.
TEST(IntroTimeline, FramesDecodedInIdleTimeShowTheSameAtTheSameTimes) {
    AppHarness plain, idle;
    eng::Engine& e = idle.engine();
    const double frameMs = e.frameMs();
    size_t stepDecodes = 0, shownFrames = 0;
    while (e.clock.now() + frameMs <= 5050) {  // past frame 124 (5020), before the landing (5060)
        plain.engine().advance(frameMs);
        const size_t before = e.textures.decodeCount();
        e.advance(frameMs);
        stepDecodes += e.textures.decodeCount() - before;
        const auto expected = framesAlive(plain), got = framesAlive(idle);
        ASSERT_EQ(got.size(), expected.size()) << "at " << e.clock.now();
        if (!got.empty()) {
            EXPECT_EQ(got[0]->imagePath, expected[0]->imagePath) << "at " << e.clock.now();
            EXPECT_TRUE(samePixels(*got[0]->texture, *expected[0]->texture)) << "at " << e.clock.now();
            ++shownFrames;
        }
        const size_t decodes = e.textures.decodeCount();
        e.scheduler.runIdle();
        EXPECT_FALSE(e.scheduler.runIdle()) << "one frame ahead, not more";
        EXPECT_LE(e.textures.decodeCount(), decodes + 1);
    }
    EXPECT_GT(shownFrames, 140u);
    EXPECT_EQ(stepDecodes, 0u);
    EXPECT_FALSE(e.scheduler.runIdle());
}

TEST(IntroTimeline, OpenedWhenTheAnimationHasRunItStaysStill) {
    AppHarness h;
    ASSERT_EQ(h.run("wait 6000"), 0);
    ASSERT_FALSE(h.app().state.playIntroAnimation);
    const size_t gotos = h.events("goto").size();
    ASSERT_EQ(h.run("open intro\nwait 6000"), 0);
    EXPECT_EQ(h.events("goto").size(), gotos + 1) << "only the open itself: no steps, no switch";
    EXPECT_EQ(framesAlive(h).size(), 1u) << "just the placeholder";
}

}  // namespace
