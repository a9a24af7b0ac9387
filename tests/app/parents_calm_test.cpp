// Calm mode, a switch of the parents' corner's "sound and motion" section: off at first;
// on, it is kept over a restart in the database's flags, the start menu's game button
// breathes in light instead of growing and shrinking, the world's figures stand still and
// the sparkles show one glitter frame fading gently in and out instead of flickering.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup_support.h"
#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace parents;

namespace {

// A folder that several harnesses can share, so that building a second one stands for a restart.
// Declare it before them, so that it is destroyed, and the folder deleted, after the last has
// closed. The process id and test name keep parallel runs apart.
struct Documents {
    Documents() {
        path = (fs::temp_directory_path() / ("tidewisp_calm_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        // Clears what an aborted run with the same name may have left, since an old flag would
        // spoil the check that calm mode is off at first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Documents() { fs::remove_all(path); }
    HarnessOptions options() const {
        HarnessOptions o;
        o.documents = path;
        return o;
    }
    std::string path;
};

std::string calmState(AppHarness& h) {
    // The text is empty when the label is missing or is no text, so a comparison with "an" or
    // "aus" fails instead of dereferencing null.
    const auto text = eng::as<eng::Text>(h.find("calm_switch_state"));
    return text ? text->text : "";
}

// Reads the flag through a connection of its own, past the app, to prove what was really stored.
// The test calls it after the harness's block has ended. Without a matching row the result stays
// empty, which differs from a stored "0".
std::string storedFlag(const std::string& docs) {
    std::string value;
    sqlite3* db = nullptr;
    sqlite3_open_v2((docs + "/app_data").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "SELECT value FROM app_flags WHERE name = 'calm_mode';",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            // Any other value would make sqlite3_exec abort the query.
            return 0;
        },
        &value, nullptr);
    sqlite3_close(db);
    return value;
}

/// The game button's scale and alpha sampled every 100 ms over three seconds.
struct Samples {
    // The start values lie beyond any expected reading, so the first sample replaces all four.
    double minScale = 1e9, maxScale = 0, minAlpha = 1e9, maxAlpha = 0;
};
Samples sampleGameButton(AppHarness& h) {
    Samples s;
    EXPECT_EQ(0, h.run("open select_game\nwait 1000"));
    const auto button = h.find("game_button");
    EXPECT_TRUE(button);
    // The function returns a value, so GoogleTest's ASSERT macros cannot be used in it; this
    // return stops the sampling after the failed expectation.
    if (!button) return s;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(0, h.run("wait 100"));
        s.minScale = std::min(s.minScale, button->xScale);
        s.maxScale = std::max(s.maxScale, button->xScale);
        s.minAlpha = std::min(s.minAlpha, button->alpha);
        s.maxAlpha = std::max(s.maxAlpha, button->alpha);
    }
    return s;
}

TEST(CalmMode, OffAtFirstOnItIsKeptOverARestart) {
    Documents docs;
    {
        AppHarness h(docs.options());
        EXPECT_FALSE(h.app().calm);
        passGate(h);
        ASSERT_EQ(0, h.run("tap #tab_sound\nwait 100"));
        EXPECT_EQ("aus", calmState(h));
        // Counted just before the tap, so that opening the corner and its tab does not enter into
        // the difference of one.
        const size_t clicks = h.events("sound").size();
        ASSERT_EQ(0, h.run("tap #calm_switch\nwait 100"));
        EXPECT_EQ("an", calmState(h));
        EXPECT_TRUE(h.app().calm);
        EXPECT_EQ(clicks + 1, h.events("sound").size()) << "the switch clicks";
        // The music and the effects are left as they were.
        EXPECT_EQ("an", eng::as<eng::Text>(h.find("music_switch_state"))->text);
        EXPECT_EQ("an", eng::as<eng::Text>(h.find("effects_switch_state"))->text);
    }
    EXPECT_EQ("1", storedFlag(docs.path));
    {
        AppHarness h(docs.options());
        EXPECT_TRUE(h.app().calm);
        passGate(h);
        ASSERT_EQ(0, h.run("tap #tab_sound\nwait 100"));
        EXPECT_EQ("an", calmState(h));
        ASSERT_EQ(0, h.run("tap #calm_switch\nwait 100"));
        EXPECT_EQ("aus", calmState(h));
    }
    EXPECT_EQ("0", storedFlag(docs.path));
    // A third start shows that switching off is kept as well, and not only switching on.
    AppHarness h(docs.options());
    EXPECT_FALSE(h.app().calm);
}

TEST(CalmMode, TheGameButtonBreathesInLightNotInSize) {
    AppHarness lively;
    const Samples pulse = sampleGameButton(lively);
    // The largest scale must exceed the smallest by more than 5 percent, so a tiny wobble would
    // not count as a pulse.
    EXPECT_GT(pulse.maxScale, pulse.minScale * 1.05) << "without calm mode it pulses";
    EXPECT_DOUBLE_EQ(1, pulse.minAlpha);

    AppHarness calm;
    // Set directly and before the screen opens, which spares this test the way through the
    // parents' corner.
    calm.app().calm = true;
    const Samples fade = sampleGameButton(calm);
    EXPECT_DOUBLE_EQ(fade.minScale, fade.maxScale) << "no pulse";
    // Together these bounds place the fade between 0.8 and nearly full light; the 1e-9 allows for
    // rounding at the lower end.
    EXPECT_LT(fade.minAlpha, 0.9);
    EXPECT_GE(fade.minAlpha, 0.8 - 1e-9) << "a gentle fade";
    EXPECT_GT(fade.maxAlpha, 0.95);
}

TEST(CalmMode, TheWorldsFiguresStandStillAndTheSparklesFadeInsteadOfFlickering) {
    AppHarness h;
    h.app().calm = true;
    ASSERT_EQ(0, h.run("open home_game_tidewisp\nwait 1000"));
    const auto figure = h.find("elfen");
    ASSERT_TRUE(figure);
    const double scale = figure->xScale;
    ASSERT_EQ(0, h.run("wait 2000"));
    EXPECT_DOUBLE_EQ(scale, figure->xScale);

    dressup_test::openDressed(h, dressup_test::kMermaid2);
    std::vector<eng::SpritePtr> sparkles;
    // Walks the whole display tree with a stack of its own and collects every sprite it meets,
    // without filtering by name, so the checks below hold for all sprites of the dressed scene.
    std::vector<eng::NodePtr> stack{h.engine().display.stagePtr()};
    while (!stack.empty()) {
        auto n = stack.back();
        stack.pop_back();
        if (auto s = eng::as<eng::Sprite>(n)) sparkles.push_back(s);
        if (auto g = eng::as<eng::Group>(n))
            for (const auto& c : g->children()) stack.push_back(c);
    }
    ASSERT_FALSE(sparkles.empty());
    std::vector<double> alphas;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(0, h.run("wait 150"));
        for (const auto& s : sparkles) {
            EXPECT_EQ(1, s->frameAt(h.engine().clock.now())) << "one frame, no flicker";
            // The values are stored round by round in the sprites' order. With n sprites, the
            // entry n places back is therefore the same sprite's alpha one sample earlier, which
            // the last loop relies on; its first n entries have no predecessor and are skipped.
            alphas.push_back(s->alpha);
        }
    }
    const auto [low, high] = std::minmax_element(alphas.begin(), alphas.end());
    EXPECT_LT(*low, *high) << "they fade";
    // Gentle: between two samples 150 ms apart the light changes little.
    for (size_t i = sparkles.size(); i < alphas.size(); ++i)
        EXPECT_LT(std::abs(alphas[i] - alphas[i - sparkles.size()]), 0.15);
}

}  // namespace
