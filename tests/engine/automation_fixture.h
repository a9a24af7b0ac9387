/*
 * Gives tests an engine they can drive by script and observe from outside. Taps and knob releases
 * show up as "note ..." lines in the event log, and the answer to the alert as a file in the
 * documents folder. A test creates a ScratchDir, builds the engine from headlessConfig with its
 * path, and calls registerTestScreens before opening a screen. The folder should be declared
 * before the engine, so that it is removed after the engine is gone.
 */
#pragma once
// A headless engine with a small test screen for the automation tests: a button that logs
// its taps, a knob that follows a finger, three dots sharing an id (the middle one hidden
// on request), and a button that opens a two-button alert.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"

namespace automation_test {

class TestScreen : public eng::Screen {
public:
    using eng::Screen::Screen;
    void create(const eng::Value& params) override {
        auto& d = engine().display;
        auto button = d.newRect(&view(), 100, 100, 40, 40);
        button->id = "button";
        button->onTap = [this](const eng::TapEvent& e) {
            engine().events.emit("note tapped " + std::to_string(e.numTaps));
            return true;
        };
        knob = d.newRect(&view(), 300, 200, 20, 20);
        knob->id = "knob";
        knob->onTouch = [this](const eng::TouchEvent& e) {
            // Binds this finger to the knob from its first touch. Both Ended and Cancelled must
            // release it again, or the finger would stay bound.
            if (e.phase == eng::TouchPhase::Began) engine().input.setFocus(knob, e.id);
            // Counts Moved events alone, although the knob follows the finger in the other phases
            // too.
            if (e.phase == eng::TouchPhase::Moved) ++moves;
            knob->x = e.x;
            knob->y = e.y;
            if (e.phase == eng::TouchPhase::Ended || e.phase == eng::TouchPhase::Cancelled) {
                engine().input.setFocus(nullptr, e.id);
                engine().events.emit(std::string("note knob ") + eng::touchPhaseName(e.phase));
            }
            return true;
        };
        for (int i = 0; i < 3; ++i) {
            // The dots sit at x = 50, 150 and 250 and log themselves as 1, 2 and 3, which tells
            // them apart despite the shared id.
            auto dot = d.newCircle(&view(), 50 + 100 * i, 280, 10);
            dot->id = "dot";
            dot->onTap = [this, i](const eng::TapEvent&) {
                engine().events.emit("note dot " + std::to_string(i + 1));
                return true;
            };
            if (i == 1 && params.get("hideMiddle").asBool()) dot->visible = false;
        }
        auto ask = d.newRect(&view(), 400, 60, 40, 40);
        ask->id = "ask";
        ask->onTap = [this](const eng::TapEvent&) {
            engine().alerts.show("Really?", "Keep it", {"Yes", "No"}, [this](int b) {
                // The button's number is both in the name and in the content: 1 writes "1" to
                // answer1.txt.
                std::ofstream(engine().documents.path("answer" + std::to_string(b) + ".txt")) << b;
            });
            return true;
        };
        title = d.newText(&view(), params.get("title").asString(), 240, 20, 0, 0, "", 12);
        if (title) title->id = "title";
    }
    eng::RectPtr knob;
    eng::TextPtr title;
    int moves = 0;
};

struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const char* name) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        // mkdtemp replaces the six X in place, so it needs the string's writable buffer.
        path = mkdtemp(tmpl.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};

inline eng::EngineConfig headlessConfig(const std::filesystem::path& documents) {
    eng::EngineConfig c;
    c.headless = true;
    // 960 x 640 pixels for 480 x 320 units have the same proportions, so the scale is 2 both ways.
    c.metrics = eng::letterbox(480, 320, 960, 640);
    c.documentsDir = documents.string();
    c.assetsDir = documents.string();
    return c;
}

/// Registers the test screen as "test" and a second one as "other".
inline void registerTestScreens(eng::Engine& e) {
    // Both names create the same class, which lets a test change screens without a second type.
    for (const char* name : {"test", "other"})
        e.screens.registerScreen(name, [](eng::Engine& en) { return std::make_unique<TestScreen>(en); });
}

}  // namespace automation_test
