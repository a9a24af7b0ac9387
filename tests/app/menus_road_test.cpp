// The road through the menu screens: start menu, world home, a kind's picker, a figure, a
// scene, into the dress-up screen and back step by step, with the effects and records of
// every switch and the removal of each screen left behind.
#include <gtest/gtest.h>
#include "case_name.h"

#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using menus_test::clicks;
using menus_test::failures;

namespace {

// Stands in for the dress-up screen: keeps its record, and its back button returns to the
// scene picker with `char`, `path` and `type`, as the dress-up screen's back button does.
class DressUpStandIn : public app::AppScreen {
public:
    explicit DressUpStandIn(app::App& a) : AppScreen(a) {}
    void create(const eng::Value& params) override {
        record_ = params;
        auto back = display().newRect(&view(), 30, 30, 40, 40);
        back->id = "standin_back";
        back->onTap = [this](const eng::TapEvent&) {
            eng::Value r = eng::Value::object();
            for (const char* key : {"char", "path", "type"}) r.set(key, record_.get(key));
            app.switchTo("select_scene", "slideRight", r, app::PAGE_TRANSITION_TIME + 100);
            return true;
        };
    }

private:
    eng::Value record_;
};

void standInFor(AppHarness& h, const std::string& screen) {
    app::App& a = h.app();
    h.engine().screens.registerScreen(screen, [&a](eng::Engine&) { return std::make_unique<DressUpStandIn>(a); });
}

// The goto lines from the first one that starts with `from` on.
std::vector<std::string> gotosFrom(AppHarness& h, const std::string& from) {
    std::vector<std::string> out;
    for (const auto& line : h.eventTexts("goto"))
        if (!out.empty() || line.rfind(from, 0) == 0) out.push_back(line);
    return out;
}

// Clock time of the first event (after `afterMs`) whose text starts with `prefix`; -1 if none.
double timeOf(AppHarness& h, const std::string& prefix, double afterMs = -1) {
    for (const auto& line : h.events()) {
        const auto sp = line.find(' ');
        const double t = std::stod(line.substr(0, sp));
        if (t > afterMs && line.compare(sp + 1, prefix.size(), prefix) == 0) return t;
    }
    return -1;
}

struct RoadCase {
    const char* kindId;  // id of the kind image on the world home
    const char* picker;
    const char* figure;
    const char* file;
    const char* type;
    int scene;
    const char* dressUp;
    bool underwater;
};

class Road : public ::testing::TestWithParam<RoadCase> {};

TEST_P(Road, ThereAndBackWithEffectsAndRecords) {
    const RoadCase& c = GetParam();
    AppHarness h;
    standInFor(h, c.dressUp);
    const std::string script = std::string("open select_game\nwait 200\n") +
                               "tap #game_button\nwait 800\nexpect screen home_game_tidewisp\n" + "tap #" + c.kindId +
                               "\nwait 800\nexpect screen " + c.picker + "\n" + "tap #" + c.figure +
                               "\nwait 1500\nexpect screen select_scene\nwait 1500\n" + "tap #" +
                               std::to_string(c.scene) + "\nwait 1300\nexpect screen " + c.dressUp + "\n" +
                               "tap #standin_back\nwait 900\nexpect screen select_scene\nwait 1500\n" +
                               "tap #back_button\nwait 900\nexpect screen " + c.picker + "\n" +
                               "tap #back_button\nwait 900\nexpect screen home_game_tidewisp\n" +
                               "tap #back_button\nwait 900\nexpect screen select_game\n";
    ASSERT_EQ(h.run(script), 0) << failures(h);

    const std::string picked = std::string("{\"char\":\"") + c.figure +
                               "\",\"path\":\"images/game_tidewisp/select_char/" + c.file + "\",\"type\":\"" + c.type +
                               "\"";
    const std::string full = picked + ",\"sceneIndex\":" + std::to_string(c.scene) +
                             ",\"isUnderwater\":" + (c.underwater ? "true" : "false") + "}";
    const std::vector<std::string> expected = {
        "goto select_game crossFade 0",
        "goto home_game_tidewisp slideUp 700",
        std::string("goto ") + c.picker + " slideLeft 700",
        "goto select_scene slideLeft 700 " + picked + "}",
        std::string("goto ") + c.dressUp + " slideLeft 700 " + full,
        "goto select_scene slideRight 700 " + picked + "}",
        std::string("goto ") + c.picker + " slideRight 700",
        "goto home_game_tidewisp slideRight 700",
        "goto select_game slideDown 700",
    };
    EXPECT_EQ(gotosFrom(h, "goto select_game crossFade 0"), expected);
    EXPECT_EQ(h.app().state.lastCharacterPicker, c.picker);

    // Forward moves drop the screen left behind after 700 ms, back moves after 800 ms.
    const double toPicker = timeOf(h, std::string("goto ") + c.picker + " slideLeft");
    EXPECT_EQ(timeOf(h, "remove home_game_tidewisp", toPicker) - toPicker, 700);
    const double toScene = timeOf(h, "goto select_scene slideLeft");
    EXPECT_EQ(timeOf(h, std::string("remove ") + c.picker, toScene) - toScene, 700);
    const double backToPicker = timeOf(h, std::string("goto ") + c.picker + " slideRight");
    EXPECT_EQ(timeOf(h, "remove select_scene", backToPicker) - backToPicker, 800);
    const double backToHome = timeOf(h, "goto home_game_tidewisp slideRight");
    EXPECT_EQ(timeOf(h, std::string("remove ") + c.picker, backToHome) - backToHome, 800);
    const double backToMenu = timeOf(h, "goto select_game slideDown");
    EXPECT_EQ(timeOf(h, "remove home_game_tidewisp", backToMenu) - backToMenu, 800);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, Road,
    ::testing::Values(
        // The fifth water scene is "scene14.jpg": the index is the position in the list.
        RoadCase{"meerjungfrauen", "select_meerjungfrau", "meerjungfrau_02", "elfen_190.png", "meerjungfrau", 5,
                 "game_meerjungfrau", true},
        RoadCase{"elfen", "select_elfe", "elfe_01", "elfen_181.png", "elfe", 2, "game_elfen", false},
        RoadCase{"einhorn", "select_einhorn", "einhorn_02", "elfen_185.png", "einhorn", 3, "game_einhorn", false},
        RoadCase{"hippo", "select_hippo", "hippo_01", "elfen_188.png", "hippokampus", 1, "game_hippo", true}),
    [](const auto& testCase) { return test_names::caseName({testCase.param.kindId}); });

// A selection still growing (100 ms) or waiting out its delay (500 ms) is cancelled by
// the back button: the picker leads to the world home and never to the scene picker.
class BackDuringSelection : public ::testing::TestWithParam<int> {};

TEST_P(BackDuringSelection, GoesToTheWorldHomeOnly) {
    AppHarness h;
    const std::string script = "open select_elfe\ntap #elfe_01\nwait " + std::to_string(GetParam()) +
                               "\ntap #back_button\nwait 3000\nexpect screen home_game_tidewisp\n";
    ASSERT_EQ(h.run(script), 0) << failures(h);
    const auto gotos = gotosFrom(h, "goto select_elfe");
    EXPECT_EQ(gotos,
              (std::vector<std::string>{"goto select_elfe crossFade 0", "goto home_game_tidewisp slideRight 700"}));
}

INSTANTIATE_TEST_SUITE_P(GrowingOrWaiting, BackDuringSelection, ::testing::Values(100, 500),
                         [](const auto& testCase) { return "After" + std::to_string(testCase.param) + "ms"; });

TEST(PickerSelection, OnlyTheFirstOfTwoFiguresNavigates) {
    AppHarness h;
    ASSERT_EQ(
        h.run("open select_hippo\ntap #hippo_01\nwait 100\ntap #hippo_02\nwait 3000\nexpect screen select_scene\n"), 0)
        << failures(h);
    const auto gotos = gotosFrom(h, "goto select_scene");
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_NE(gotos[0].find("\"char\":\"hippo_01\""), std::string::npos) << gotos[0];
}

TEST(SceneSelection, OnlyTheFirstOfTwoThumbnailsNavigates) {
    AppHarness h;
    standInFor(h, "game_elfen");
    const std::string record =
        R"({"char":"elfe_02","path":"images/game_tidewisp/select_char/elfen_184.png","type":"elfe"})";
    ASSERT_EQ(h.run("open select_scene " + record + "\nwait 1500\ntap #4\nwait 50\ntap #1\nwait 2000\n"), 0)
        << failures(h);
    // Both taps click; only the growth that ends first leads on.
    EXPECT_EQ(clicks(h), 2u);
    const auto gotos = gotosFrom(h, "goto game_elfen");
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_NE(gotos[0].find("\"sceneIndex\":4,\"isUnderwater\":false"), std::string::npos) << gotos[0];
}

}  // namespace
