// Keys in a windowed run, on SDL's dummy video driver: an open dialog takes Enter and
// Escape first (Escape answers it instead of quitting), held keys do not repeat an answer,
// and with no dialog open Escape does what the host's rules say.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/host/host_window.h"

namespace eng {
namespace {

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        window = SDL_CreateWindow("keys", 0, 0, 240, 160, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        EngineConfig c;  // headless engine: virtual clock, software drawing, recorded sound
        c.metrics = letterbox(480, 320, 480, 320);
        engine = std::make_unique<Engine>(c);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void ask(int buttons) {
        const std::vector<std::string> labels =
            buttons == 1 ? std::vector<std::string>{"Ok"} : std::vector<std::string>{"Yes", "No"};
        engine->alerts.show("Sure?", "", labels, [this](int b) { answers.push_back(b); });
    }
    static void pushKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        ev.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&ev);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    std::vector<int> answers;
};

TEST_F(WindowKeys, AnOpenDialogTakesEnterAndEscapeBeforeTheHost) {
    struct Press {
        SDL_Keycode key;
        bool repeat;
    };
    struct Case {
        const char* what;
        int buttons;  // 0: no dialog open
        bool escapeQuits;
        std::vector<Press> presses;
        std::vector<int> answers;
        bool running;
    };
    const Case cases[] = {
        {"Return answers yes", 2, true, {{SDLK_RETURN, false}}, {1}, true},
        {"keypad Enter answers yes", 2, true, {{SDLK_KP_ENTER, false}}, {1}, true},
        {"Escape answers no instead of quitting", 2, true, {{SDLK_ESCAPE, false}}, {2}, true},
        {"Escape answers a one-button alert", 1, true, {{SDLK_ESCAPE, false}}, {1}, true},
        {"a held Escape answers once and does not quit",
         2,
         true,
         {{SDLK_ESCAPE, false}, {SDLK_ESCAPE, true}, {SDLK_ESCAPE, true}},
         {2},
         true},
        {"a repeat alone does nothing", 2, true, {{SDLK_RETURN, true}}, {}, true},
        {"no dialog: Escape stays where the host says so", 0, false, {{SDLK_ESCAPE, false}}, {}, true},
        {"no dialog: Enter does nothing", 0, true, {{SDLK_RETURN, false}}, {}, true},
    };
    for (const Case& c : cases) {
        answers.clear();
        if (c.buttons) ask(c.buttons);
        WindowRun run(window, *engine, {.escapeQuits = c.escapeQuits});
        for (const Press& p : c.presses) pushKey(p.key, p.repeat);
        EXPECT_EQ(run.frame(engine->clock.now() + 33), c.running) << c.what;
        EXPECT_EQ(answers, c.answers) << c.what;
        EXPECT_EQ(engine->alerts.open(), c.buttons && c.answers.empty()) << c.what;
        if (engine->alerts.open()) engine->alerts.press(1);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// A stray Escape of a child must not end the play: it asks, Escape again says no, Enter
// yes. Where the host's rules keep Escape, it asks nothing.
TEST_F(WindowKeys, EscapeAsksBeforeQuitting) {
    struct Case {
        const char* what;
        std::vector<SDL_Keycode> keys;
        bool running;
        bool asking;
    };
    const Case cases[] = {
        {"Escape asks", {SDLK_ESCAPE}, true, true},
        {"Escape twice: no", {SDLK_ESCAPE, SDLK_ESCAPE}, true, false},
        {"Escape, Enter: yes", {SDLK_ESCAPE, SDLK_RETURN}, false, false},
    };
    for (const Case& c : cases) {
        WindowRun run(window, *engine, {.escapeQuits = true});
        bool running = true;
        for (SDL_Keycode k : c.keys) {
            pushKey(k);
            // One frame for each key, so the dialog opened by the first Escape is there to take
            // the second key. Only the last result is kept: Escape then Enter gives true, then
            // false.
            running = run.frame(engine->clock.now() + 33);
        }
        EXPECT_EQ(running, c.running) << c.what;
        EXPECT_EQ(engine->alerts.open(), c.asking) << c.what;
        const auto alerts = engine->events.lines();
        EXPECT_TRUE(!alerts.empty() && alerts.back().find("alert \"Quit?\"") != std::string::npos) << c.what;
        // Button 2 is no, so a question left open is closed without ending the play.
        if (engine->alerts.open()) engine->alerts.press(2);
        // A line left from this case could let the next one pass without having asked.
        engine->events.clear();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// The question is the app's, in the device's language.
TEST_F(WindowKeys, EscapeAsksInTheAppsWordsForTheDevicesLanguage) {
    EngineConfig c;
    c.metrics = letterbox(480, 320, 480, 320);
    c.device.language = "fr_CA";
    c.app.texts = [](const std::string& language) {
        HostTexts t;
        t.quitTitle = "Q " + language;
        t.quitMessage = "sure";
        t.quitYes = "oui";
        t.quitNo = "non";
        return t;
    };
    engine = std::make_unique<Engine>(c);
    WindowRun run(window, *engine, {.escapeQuits = true});
    pushKey(SDLK_ESCAPE);
    EXPECT_TRUE(run.frame(engine->clock.now() + 33));
    const auto lines = engine->events.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("alert \"Q fr_CA\" \"sure\" \"oui\" \"non\""), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace eng
