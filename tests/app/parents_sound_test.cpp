// The parents' sound settings: music and effects switched off in the corner stay off over
// a restart (the world home neither starts the music nor shows it on; taps click no more),
// switched on again they come back, and the database's other tables keep their rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace parents;

namespace {

// One folder shared by several app runs. Declare it before any AppHarness that uses it, so that it
// is destroyed last and the files outlive each run.
struct Documents {
    Documents() {
        // The process id and the test's name keep parallel runs and tests apart. There is a
        // current test only while one is running, so build this inside a test body.
        path = (fs::temp_directory_path() / ("tidewisp_sound_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        // A run that was killed may have left its folder behind, and with a reused process id its
        // database would leak into this test.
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

// Gives each row as its columns joined by "|", with NULL spelled out: the values 1, 0, 0 become
// "1|0|0". The database is opened read-only, so looking at it can't create or change it.
std::vector<std::string> rows(const std::string& docs, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2((docs + "/app_data").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* o, int n, char** v, char**) {
            std::string row;
            for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(v[i] ? v[i] : "NULL");
            // A lambda must capture nothing to serve as SQLite's C callback, so the list travels
            // through the void pointer.
            static_cast<std::vector<std::string>*>(o)->push_back(row);
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
}

// Several nodes may share an id, so the picture tells which one is meant, and it has to be on
// show, not merely exist.
bool visible(AppHarness& h, const std::string& id, const std::string& picture) {
    for (const auto& n : h.findAll(id))
        if (n->imagePath == picture && n->isShown()) return true;
    return false;
}

size_t streams(AppHarness& h) { return h.events("stream").size(); }

TEST(ParentsSound, MusicOffStaysOffOverARestartAndTheWorldHomeShowsIt) {
    Documents docs;
    {
        // The inner block is one app run: its end destroys the harness, and the next block starts
        // anew on the same folder.
        AppHarness h(docs.options());
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_sound\nwait 100\ntap #music_switch\nwait 100"), 0);
        EXPECT_EQ(eng::as<eng::Text>(h.find("music_switch_state"))->text, "aus");
        EXPECT_EQ(eng::as<eng::Text>(h.find("effects_switch_state"))->text, "an");
    }
    {
        AppHarness h(docs.options());
        ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1500"), 0);
        EXPECT_EQ(streams(h), 0u);
        EXPECT_TRUE(visible(h, "audio", "images/sound_button_inaktiv_160.png"));
        // The world home's own switch still works for this visit.
        ASSERT_EQ(h.run("tap #audio\nwait 100"), 0);
        EXPECT_EQ(streams(h), 1u);
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_sound\nwait 100"), 0);
        // The world home's switch started the music but left the stored setting off. That is why
        // the next tap switches it on.
        EXPECT_EQ(eng::as<eng::Text>(h.find("music_switch_state"))->text, "aus");
        // On again for good.
        ASSERT_EQ(h.run("tap #music_switch\nwait 100"), 0);
    }
    {
        AppHarness h(docs.options());
        ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1500"), 0);
        EXPECT_EQ(streams(h), 1u);
    }
}

TEST(ParentsSound, TurningTheMusicOffStopsTheTrackThatPlays) {
    AppHarness h;
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1500"), 0);
    ASSERT_EQ(streams(h), 1u);
    passGate(h);
    // Counted after the gate, so that a stop logged on the way there isn't taken for the switch's.
    const size_t stops = h.events("stop").size();
    ASSERT_EQ(h.run("tap #tab_sound\nwait 100\ntap #music_switch\nwait 100"), 0);
    EXPECT_EQ(h.events("stop").size(), stops + 1);
}

TEST(ParentsSound, EffectsOffSilenceTheClicksOverARestart) {
    Documents docs;
    {
        AppHarness h(docs.options());
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_sound\nwait 100"), 0);
        // Taken after the gate and the tab, whose taps may click; only the effects switch lies
        // between the two counts.
        const size_t sounds = h.events("sound").size();
        ASSERT_EQ(h.run("tap #effects_switch\nwait 100"), 0);
        EXPECT_EQ(h.events("sound").size(), sounds);  // not even the switch's own click
    }
    {
        AppHarness h(docs.options());
        ASSERT_EQ(h.run("open select_game\nwait 300\ntap #menu_button\nwait 500\ntap #game_button\nwait 1500"), 0);
        // The log covers this whole run, so no tap since the start made a sound.
        EXPECT_TRUE(h.events("sound").empty());
        EXPECT_EQ(streams(h), 1u);  // the music is not an effect
    }
}

TEST(ParentsSound, TheSettingsGetATableOfTheirOwnAndTheOtherTablesKeepTheirRows) {
    Documents docs;
    {
        AppHarness h(docs.options());
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_sound\nwait 100\ntap #music_switch\ntap #effects_switch\nwait 100"), 0);
    }
    EXPECT_EQ(rows(docs.path, "SELECT * FROM permission"), std::vector<std::string>{"1|0"});
    EXPECT_TRUE(rows(docs.path, "SELECT * FROM score").empty());
    EXPECT_EQ(rows(docs.path, "SELECT id, music, effects FROM sound_settings"), std::vector<std::string>{"1|0|0"});
    { AppHarness h(docs.options()); }
    // A start without any taps must neither reset the rows nor add a second one.
    EXPECT_EQ(rows(docs.path, "SELECT * FROM permission"), std::vector<std::string>{"1|0"});
    EXPECT_EQ(rows(docs.path, "SELECT id, music, effects FROM sound_settings"), std::vector<std::string>{"1|0|0"});
}

}  // namespace
