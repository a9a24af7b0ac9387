#pragma once
// Shared steps of the staging tests: reaching the staging phase of a dress-up screen by
// script, its state, and times on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/dressup/staging/staging.h"
#include "dressup_support.h"

namespace staging_test {

using dressup_test::Figure;
using Phase = app::DressUpScreen::Phase;

/// OK's flight into the scene (250 + 650 ms) and the toolbar's fade-in (400 ms), with a
/// frame to spare.
constexpr int kFinishMs = 1350;
/// Replay's way home: the group (300 ms), then the snapshot (600 ms), and the toolbar's
/// fade-out (400 ms), with a frame to spare.
constexpr int kReturnMs = 1350;

struct Stage {
    std::unique_ptr<apptest::AppHarness> h;
    app::DressUpScreen* screen = nullptr;

    explicit Stage(const Figure& f, const apptest::HarnessOptions& o = {})
        : h(std::make_unique<apptest::AppHarness>(o)) {
        dressup_test::openDressed(*h, f);
        screen = dressup_test::screenOf(*h);
    }
    const app::Staging& state() const { return *screen->staging(); }
    eng::ImagePtr snapshot() const { return screen->staging() ? state().snapshot() : nullptr; }
    const eng::GroupPtr& group() const { return screen->staging()->pinchGroup(); }
    double now() const { return h->engine().clock.now(); }
    int run(const std::string& script) { return h->run(script); }
    void wait(double ms) { ASSERT_EQ(0, h->run("wait " + std::to_string(ms))); }
    /// Waits until clock time `t` (no wait when it has passed).
    void waitUntil(double t) {
        if (t > now()) wait(t - now());
    }
    /// Taps OK and lets the snapshot come to rest with the toolbar shown.
    void finish() {
        ASSERT_EQ(0, h->run("tap #scene_button\nwait " + std::to_string(kFinishMs)));
        ASSERT_EQ(Phase::Staging, screen->phase());
    }
    /// Taps replay and lets the dressing phase come back.
    void replay() {
        ASSERT_EQ(0, h->run("tap #open_menu_button\nwait " + std::to_string(kReturnMs)));
        ASSERT_EQ(Phase::Dressing, screen->phase());
    }
    size_t captures() { return dressup_test::countEvents(*h, "capture char.png "); }
    std::string charPng() const { return h->docs() + "/char.png"; }
};

inline std::string at(double x, double y) { return dressup_test::at({x, y}); }

}  // namespace staging_test
