#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

using eng::Phase;
using eng::Value;

namespace {

/// What the test screens report, shared by every instance of one run.
struct Journal {
    std::vector<std::string> calls;  // "<name>#<instance> <what>@<ms>"
    int instances = 0;
    int ticks = 0;  // runs of the screens' guarded repeating timers
};

/// A screen that records its phases and, like the app's screens, cancels every tween when
/// it starts to hide and keeps a repeating timer of its own.
class RecordingScreen : public eng::Screen {
public:
    RecordingScreen(eng::Engine& e, Journal& j) : Screen(e), j_(j), serial_(++j.instances) {}
    void create(const Value& params) override {
        note("create" + (params.isNull() ? std::string() : " " + params.toJson()));
        view().insert(std::make_shared<eng::Rect>(10, 10));
        after(
            100, [this] { ++j_.ticks; }, 0);
    }
    void show(Phase p) override { note(std::string("show ") + eng::phaseName(p)); }
    void hide(Phase p) override {
        note(std::string("hide ") + eng::phaseName(p));
        if (p == Phase::Will) engine().tweens.cancelAll();
    }
    void destroy() override { note("destroy"); }
    int serial() const { return serial_; }

protected:
    void note(const std::string& what) {
        j_.calls.push_back(name() + "#" + std::to_string(serial_) + " " + what + "@" +
                           std::to_string(int(engine().clock.now())));
    }
    Journal& j_;
    int serial_;
};

/// A screen with something of the child's (a number) that a rebuild must carry, unless
/// it holds what it cannot carry.
class CarryingScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    std::optional<Value> saveLayout() override {
        if (holding) return std::nullopt;
        Value v = Value::object();
        v.set("made", made);
        return v;
    }
    void restoreLayout(const Value& saved) override {
        note("restore " + saved.toJson());
        made = int(saved.get("made").asNumber());
    }
    int made = 0;
    bool holding = false;
};

eng::EngineConfig headlessConfig() {
    eng::EngineConfig c;
    c.headless = true;
    c.metrics.actualWidth = 600;  // wider than the content: slides use the visible screen
    c.metrics.actualHeight = 400;
    c.assetsDir = ::testing::TempDir();
    c.documentsDir = ::testing::TempDir();
    return c;
}

struct ScreensTest : ::testing::Test {
    Journal journal;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(headlessConfig());
    eng::ScreenManager& screens = engine->screens;

    void SetUp() override {
        for (const char* name : {"a", "b", "c"})
            screens.registerScreen(name,
                                   [this](eng::Engine& e) { return std::make_unique<RecordingScreen>(e, journal); });
        screens.registerScreen("k", [this](eng::Engine& e) { return std::make_unique<CarryingScreen>(e, journal); });
    }
    /// Event lines from index `from` on.
    std::vector<std::string> eventsSince(size_t from) const {
        const auto& l = engine->events.lines();
        return {l.begin() + long(std::min(from, l.size())), l.end()};
    }
    /// Starts on `name` with a 0 ms switch and lets it settle.
    void startOn(const std::string& name) {
        screens.gotoScreen(name, "crossFade", 0);
        engine->advance(engine->frameMs());
    }
    eng::Group& view(const std::string& name) { return screens.instance(name).lock()->view(); }
};

TEST_F(ScreensTest, ARebuildForANewScreenSizeCarriesTheRecordAndWhatTheScreenKept) {
    startOn("a");
    Value record = Value::object();
    record.set("x", 1);
    screens.gotoScreen("k", "crossFade", 0, record);
    engine->advance(engine->frameMs());
    auto* first = dynamic_cast<CarryingScreen*>(screens.currentScreen());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->serial(), 2);
    first->made = 7;
    const size_t mark = engine->events.lines().size();
    journal.calls.clear();

    ASSERT_TRUE(screens.rebuildCurrent());
    engine->advance(engine->frameMs());
    auto* second = dynamic_cast<CarryingScreen*>(screens.currentScreen());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->serial(), 3) << "a new instance";
    EXPECT_EQ(second->made, 7);
    EXPECT_EQ(second->record().toJson(), "{\"x\":1}");
    EXPECT_EQ(screens.current(), "k");
    EXPECT_EQ(screens.previous(), "a") << "the way back stays";
    const std::string t = std::to_string(int(engine->clock.now() - engine->frameMs()));
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"k#2 hide will@" + t, "k#2 hide did@" + t, "k#2 destroy@" + t,
                                                       "k#3 create {\"x\":1}@" + t, "k#3 restore {\"made\":7}@" + t,
                                                       "k#3 show will@" + t, "k#3 show did@" + t}));
    EXPECT_EQ(eventsSince(mark).front(), t + " goto k relayout 0 {\"x\":1}");

    // Holding what it cannot carry: left as it is.
    second->holding = true;
    EXPECT_FALSE(screens.currentRebuildable());
    EXPECT_FALSE(screens.rebuildCurrent());
    EXPECT_EQ(screens.currentScreen(), second);
}

TEST_F(ScreensTest, SwitchRunsWillPhasesAtTheStartAndDidPhasesAtTheEnd) {
    startOn("a");
    engine->advance(100 - engine->frameMs());  // now at 100 ms
    size_t mark = engine->events.lines().size();
    journal.calls.clear();
    // A tween of the app is cancelled by the leaving screen; the transition must go on.
    engine->tweens.to(view("a").children().front(), eng::TweenProps{});

    screens.gotoScreen("b", "crossFade", 700);
    EXPECT_EQ(screens.current(), "b");
    EXPECT_EQ(screens.previous(), "a");
    engine->advance(350);
    EXPECT_NEAR(view("b").alpha, 0.5, 1e-9);
    EXPECT_NEAR(view("a").alpha, 0.5, 1e-9);
    EXPECT_TRUE(view("a").visible);
    engine->advance(400);

    EXPECT_EQ(eventsSince(mark), (std::vector<std::string>{"100 goto b crossFade 700", "100 hide a will",
                                                           "100 show b will", "800 hide a did", "800 show b did"}));
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"b#2 create@100", "a#1 hide will@100", "b#2 show will@100",
                                                       "a#1 hide did@800", "b#2 show did@800"}));
    EXPECT_FALSE(view("a").visible);
    EXPECT_EQ(view("a").alpha, 1);
    EXPECT_TRUE(view("b").visible);
    EXPECT_EQ(view("b").alpha, 1);
    const auto& layer = engine->display.screensLayer();
    EXPECT_EQ(layer->children().back().get(), &view("b"));  // the entering screen is on top
}

TEST_F(ScreensTest, EffectsMoveBothViewsAcrossTheVisibleScreen) {
    struct Case {
        const char* effect;
        double newX, newY, oldX, oldY;
        bool oldVisible;
    };
    const double w = 600, h = 400;
    const Case cases[] = {
        {"slideLeft", w / 2, 0, -w / 2, 0, true}, {"slideRight", -w / 2, 0, w / 2, 0, true},
        {"slideUp", 0, h / 2, 0, -h / 2, true},   {"slideDown", 0, -h / 2, 0, h / 2, true},
        {"zoomOutIn", 0, 0, 0, 0, false},  // unknown: a cut
    };
    startOn("a");
    std::string from = "a", to = "b";
    for (const auto& c : cases) {
        screens.gotoScreen(to, c.effect, 1000);
        engine->advance(500);
        EXPECT_NEAR(view(to).x, c.newX, 1e-6) << c.effect;
        EXPECT_NEAR(view(to).y, c.newY, 1e-6) << c.effect;
        EXPECT_EQ(view(to).alpha, 1) << c.effect;
        EXPECT_EQ(view(from).visible, c.oldVisible) << c.effect;
        if (c.oldVisible) {
            EXPECT_NEAR(view(from).x, c.oldX, 1e-6) << c.effect;
            EXPECT_NEAR(view(from).y, c.oldY, 1e-6) << c.effect;
        }
        engine->advance(500);
        // At rest again: the left view hidden and reset for its next entrance.
        EXPECT_EQ(view(to).x, 0);
        EXPECT_EQ(view(to).y, 0);
        EXPECT_FALSE(view(from).visible);
        EXPECT_EQ(view(from).x, 0);
        EXPECT_EQ(view(from).y, 0);
        std::swap(from, to);
    }
}

TEST_F(ScreensTest, BuildsWithTheRecordOrKeepsWhatWasPrepared) {
    startOn("a");
    journal.calls.clear();
    ASSERT_TRUE(screens.loadScreen("b", true));  // prepared without a record: built at once
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"b#2 create@33"}));
    Value record;
    record.set("char", "elfe_01");
    record.set("sceneIndex", 2);
    screens.gotoScreen("b", "slideLeft", 700, record);
    EXPECT_EQ(journal.calls.size(), 3u);  // no second create: only hide/show will
    engine->advance(800);

    ASSERT_TRUE(screens.loadScreen("c", false));  // loaded only: built during the switch
    EXPECT_FALSE(screens.instance("c").lock()->created());
    size_t mark = engine->events.lines().size();
    journal.calls.clear();
    screens.gotoScreen("c", "slideLeft", 700, record);
    EXPECT_EQ(eventsSince(mark).front(), R"(833 goto c slideLeft 700 {"char":"elfe_01","sceneIndex":2})");
    EXPECT_EQ(journal.calls.front(), R"(c#3 create {"char":"elfe_01","sceneIndex":2}@833)");
    EXPECT_EQ(journal.calls.back(), "c#3 show will@833");
    EXPECT_FALSE(screens.loadScreen("nowhere"));
}

TEST_F(ScreensTest, RemovalFreesTheViewAndStopsGuardedTimers) {
    startOn("a");
    std::weak_ptr<eng::Screen> oldA = screens.instance("a");
    std::weak_ptr<eng::Group> oldView = screens.instance("a").lock()->viewPtr();
    size_t mark = engine->events.lines().size();
    screens.gotoScreen("b", "slideLeft", 700);
    screens.removePreviousAfter(700);
    screens.removeScreen("b");  // the current screen is never removed
    engine->advance(700);

    EXPECT_EQ(eventsSince(mark),
              (std::vector<std::string>{"33 goto b slideLeft 700", "33 hide a will", "33 show b will", "733 hide a did",
                                        "733 show b did", "733 remove a"}));
    EXPECT_EQ(journal.calls.back(), "a#1 destroy@733");
    EXPECT_TRUE(oldA.expired());
    EXPECT_TRUE(oldView.expired());
    EXPECT_TRUE(screens.instance("a").expired());
    EXPECT_EQ(engine->display.screensLayer()->numChildren(), 1u);
    int ticks = journal.ticks;
    engine->advance(1000);
    EXPECT_EQ(journal.ticks, ticks + 10);  // only b's timer still runs
}

TEST_F(ScreensTest, DelayedRemovalNeverHitsAFreshInstanceOfTheSameScreen) {
    startOn("a");
    screens.gotoScreen("b", "slideLeft", 700);
    screens.removePreviousAfter(700);  // aimed at this a
    engine->advance(100);
    screens.removeScreen("a");  // gone early, then built anew meanwhile
    ASSERT_TRUE(screens.loadScreen("a", true));
    auto freshA = std::static_pointer_cast<RecordingScreen>(screens.instance("a").lock());
    ASSERT_EQ(freshA->serial(), 3);
    engine->advance(1000);

    EXPECT_EQ(screens.instance("a").lock(), freshA);
    EXPECT_TRUE(freshA->created());
    int removals = 0;
    for (const auto& l : engine->events.lines()) removals += l.ends_with(" remove a");
    EXPECT_EQ(removals, 1);
    for (const auto& call : journal.calls) EXPECT_EQ(call.find("a#3 destroy"), std::string::npos);

    // Back to the fresh instance quickly: the removal set up on leaving it hits only it.
    screens.gotoScreen("a", "slideRight", 700);
    screens.removePreviousAfter(800);  // b
    engine->advance(100);
    screens.gotoScreen("b", "slideLeft", 700);  // b is still loaded: it comes back as it was
    engine->advance(1000);
    EXPECT_FALSE(screens.instance("b").expired());  // current, so the stale removal passes over it
}

TEST_F(ScreensTest, AQuickReturnBeforeTheRemovalBuildsTheScreenAnew) {
    startOn("a");
    auto oldA = screens.instance("a").lock();
    screens.loadScreen("b", true);
    screens.gotoScreen("b", "slideLeft", 700);
    screens.removePreviousAfter(800);  // aimed at this a
    engine->advance(750);              // back before the removal is due
    ASSERT_TRUE(screens.loadScreen("a", true));
    auto freshA = screens.instance("a").lock();
    EXPECT_NE(freshA, oldA);
    EXPECT_TRUE(freshA->created());
    screens.gotoScreen("a", "slideRight", 700);
    engine->advance(1000);
    EXPECT_EQ(screens.current(), "a");
    EXPECT_EQ(screens.instance("a").lock(), freshA);  // the due removal passed over it

    // A screen left without a scheduled removal (kept alive behind another) comes back as it was.
    screens.gotoScreen("c", "crossFade", 0);
    engine->advance(100);
    screens.loadScreen("a", true);
    EXPECT_EQ(screens.instance("a").lock(), freshA);
}

TEST_F(ScreensTest, NewSwitchFinishesTheRunningOneFirst) {
    startOn("a");
    screens.gotoScreen("b", "crossFade", 700);
    engine->advance(100);
    size_t mark = engine->events.lines().size();
    screens.gotoScreen("c", "crossFade", 700);
    EXPECT_EQ(eventsSince(mark), (std::vector<std::string>{"133 goto c crossFade 700", "133 hide a did",
                                                           "133 show b did", "133 hide b will", "133 show c will"}));
    EXPECT_FALSE(view("a").visible);
    EXPECT_EQ(view("a").alpha, 1);
    EXPECT_EQ(screens.previous(), "b");
    engine->advance(700);
    EXPECT_EQ(engine->events.lines().back(), "833 show c did");
}

TEST_F(ScreensTest, UnknownOrCurrentScreenOnlyPrintsItsGoto) {
    startOn("a");
    size_t mark = engine->events.lines().size();
    screens.gotoScreen("nowhere", "crossFade", 700);
    screens.gotoScreen("a", "crossFade", 700);
    engine->advance(1000);
    EXPECT_EQ(eventsSince(mark),
              (std::vector<std::string>{"33 goto nowhere crossFade 700", "33 goto a crossFade 700"}));
    EXPECT_EQ(screens.current(), "a");
    EXPECT_EQ(screens.previous(), "");
    EXPECT_TRUE(view("a").visible);
}

TEST_F(ScreensTest, DebugOutputGoesToTheLog) {
    std::vector<std::string> logged;
    engine->log.setSink([&](const std::string& l) { logged.push_back(l); });
    screens.gotoScreen("a", "crossFade", 0);
    EXPECT_TRUE(logged.empty());
    screens.setDebug(true);
    screens.gotoScreen("b", "crossFade", 0);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "screen: goto b crossFade 0");
    for (const auto& l : logged) EXPECT_EQ(l.rfind("screen: ", 0), 0u) << l;
}

TEST_F(ScreensTest, EngineShutdownDestroysScreensWhileTheEngineLives) {
    startOn("a");
    screens.gotoScreen("b", "slideLeft", 700);
    screens.removePreviousAfter(700);
    engine->advance(100);
    engine.reset();  // mid-transition, with a removal and guarded timers pending
    int destroyed = 0;
    for (const auto& c : journal.calls) destroyed += c.find(" destroy@") != std::string::npos;
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
