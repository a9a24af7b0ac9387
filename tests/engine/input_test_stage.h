#pragma once
// A display and input on a virtual clock, with objects that record the events they get.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"

namespace eng::testing {

struct Received {
    std::string who;
    TouchPhase phase;
    int id;
    bool isFocused;
};

struct InputStage {
    Clock clock{true};
    TextureCache cache;
    Display display{ContentMetrics{}, cache, "", ""};
    Input input{display, clock};
    std::vector<Received> touches;
    std::vector<std::string> taps;
    std::vector<int> tapCounts;

    /// A rectangle named `who` that records touches, answering `handled`.
    RectPtr touchable(const std::string& who, double x, double y, double w, double h, bool handled = true,
                      Group* parent = nullptr) {
        RectPtr r = display.newRect(parent, x, y, w, h);
        r->id = who;
        r->onTouch = [this, who, handled](const TouchEvent& e) {
            touches.push_back({who, e.phase, e.id, e.isFocused});
            EXPECT_EQ(e.target ? e.target->id : "", who);
            return handled;
        };
        return r;
    }
    /// A rectangle named `who` that records taps, answering `handled`.
    RectPtr tappable(const std::string& who, double x, double y, double w, double h, bool handled = true) {
        RectPtr r = display.newRect(nullptr, x, y, w, h);
        r->id = who;
        r->onTap = [this, who, handled](const TapEvent& e) {
            taps.push_back(who);
            tapCounts.push_back(e.numTaps);
            return handled;
        };
        return r;
    }
    std::vector<std::string> receivers() const {
        std::vector<std::string> out;
        for (const Received& r : touches) out.push_back(r.who);
        return out;
    }
};

}  // namespace eng::testing
