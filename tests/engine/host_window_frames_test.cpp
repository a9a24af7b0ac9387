// A windowed run draws and presents only when its picture changes: a screen at rest
// draws nothing after its first frame, a tween draws every frame it moves, a minimised
// window draws nothing at all, and a window shown again or uncovered draws once more.
// On SDL's dummy video driver, with a renderer that counts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/host/host_window.h"

namespace eng {
namespace {

struct Counts {
    int drawn = 0, presented = 0, forgotten = 0;
};

class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(Counts& c) : c_(c) {}
    void drawFrame(Display&, double) override { ++c_.drawn; }
    void present() override { ++c_.presented; }
    void forgetShown() override { ++c_.forgotten; }
    bool screenshot(Display&, double, const std::string&) override { return false; }
    void setMetrics(const ContentMetrics&) override {}
    using Renderer::capture;
    std::optional<CaptureResult> capture(Display&, const Node&, double, const std::string&, Color, bool, int) override {
        return std::nullopt;
    }
    std::optional<CapturedPixels> capturePixels(Display&, const Node&, double, Color, bool) override {
        return std::nullopt;
    }

private:
    Counts& c_;
};

class WindowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        window = SDL_CreateWindow("frames", 0, 0, 240, 160, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        EngineConfig c;
        c.metrics = letterbox(480, 320, 480, 320);
        engine = std::make_unique<Engine>(c);
        engine->renderer = std::make_unique<CountingRenderer>(counts);
        box = engine->display.newRect(nullptr, 100, 100, 40, 40);
        run = std::make_unique<WindowRun>(window, *engine, KeyRules{});
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        run.reset();
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // `n` frames of 33 ms; the frames drawn meanwhile.
    int frames(int n) {
        const int before = counts.drawn;
        for (int i = 0; i < n; ++i) EXPECT_TRUE(run->frame(engine->clock.now() + 33));
        EXPECT_EQ(counts.presented, counts.drawn);  // every frame drawn is shown, no other
        return counts.drawn - before;
    }
    static void windowEvent(SDL_WindowEventID what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        SDL_PushEvent(&ev);
    }

    SDL_Window* window = nullptr;
    Counts counts;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowRun> run;
    RectPtr box;
};

TEST_F(WindowFrames, AScreenAtRestDrawsOnceThenSleeps) {
    EXPECT_EQ(frames(1), 1);
    EXPECT_EQ(frames(30), 0);
    box->x += 1;  // a handler's change
    EXPECT_EQ(frames(5), 1);
}

TEST_F(WindowFrames, ATweenOrATimersChangeDrawsWhileItRuns) {
    frames(1);
    TweenProps p;
    p.x = 300;
    p.time = 330;
    engine->tweens.to(box, p);
    EXPECT_EQ(frames(10), 10);
    EXPECT_EQ(frames(10), 0);  // ended
    engine->scheduler.performWithDelay(200, [this] { box->alpha = 0.5; });
    EXPECT_EQ(frames(10), 1);
}

TEST_F(WindowFrames, AMinimisedWindowDrawsNothingAndDrawsAgainWhenRestored) {
    frames(1);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    TweenProps p;
    p.x = 300;
    p.time = 3300;
    engine->tweens.to(box, p);
    EXPECT_EQ(frames(20), 0);
    EXPECT_TRUE(run->suspended());
    EXPECT_EQ(counts.forgotten, 0);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(frames(1), 1);
    EXPECT_GE(counts.forgotten, 1);  // and shown whole, not only what changed
    engine->tweens.cancelAll();
    EXPECT_EQ(frames(5), 0);
    const int forgotten = counts.forgotten;
    windowEvent(SDL_WINDOWEVENT_EXPOSED);  // uncovered: its picture is drawn again
    EXPECT_EQ(frames(5), 1);
    EXPECT_EQ(counts.forgotten, forgotten + 1);
}

}  // namespace
}  // namespace eng
