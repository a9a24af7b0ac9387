// Start-up: the content area of every display profile, the documents folder after one and
// two starts, the first events and the music operations.
#include <gtest/gtest.h>
#include "case_name.h"
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using apptest::HarnessOptions;

namespace {

// Starts the app in a harness and checks what the start produces: the measures in its dump, the
// recorded events, and the files and database in the documents folder. The content area is tested
// from a table, in which each ScreenCase pairs a device and its pixel size with the expected
// measures. The remaining tests filter the event log by kind or call the app and its lifecycle
// directly. A test of two starts lets the first harness go out of scope before the second one
// opens the same folder.
struct ScreenCase {
    const char* model;
    int shortSide, longSide;
    // The content size, then the visible area, which can be larger. For 1080x2400 the scale is
    // 1080 / 320 = 3.375, so 711.11 units are visible of which 568 are content.
    double width, height, actualWidth, actualHeight, pixelsPerUnit;
};

class ContentArea : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ContentArea, DumpShowsContentAndVisibleArea) {
    const auto& c = GetParam();
    HarnessOptions o;
    o.device = c.model;
    o.shortSide = c.shortSide;
    o.longSide = c.longSide;
    AppHarness h(o);
    const auto content = h.dump().get("content");
    EXPECT_NEAR(content.get("width").asNumber(), c.width, 0.01);
    EXPECT_NEAR(content.get("height").asNumber(), c.height, 0.01);
    EXPECT_NEAR(content.get("actualWidth").asNumber(), c.actualWidth, 0.05);
    EXPECT_NEAR(content.get("actualHeight").asNumber(), c.actualHeight, 0.05);
    EXPECT_NEAR(content.get("pixelsPerUnit").asNumber(), c.pixelsPerUnit, 0.001);
}

// The scale is the smaller of long side / width and short side / height. For 1080x1920 that is
// 1920 / 570 = 3.3684, below 1080 / 320 = 3.375, so the spare room is in the height: 320.62. The
// pair 2401 and 2400 lies on two sides of a limit between profiles.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ContentArea,
    ::testing::Values(ScreenCase{"iPad", 1536, 2048, 480, 360, 480, 360, 4.2667},
                      ScreenCase{"iPadPro", 2048, 2732, 480, 360, 480.23, 360, 5.6889},  // "iPad…" stays row 1
                      ScreenCase{"iPhone", 1080, 2401, 693.33, 320, 711.41, 320, 3.375},
                      ScreenCase{"iPhone", 1080, 2400, 568, 320, 711.11, 320, 3.375},
                      ScreenCase{"iPhone", 640, 960, 480, 320, 480, 320, 2},
                      ScreenCase{"Pixel", 1080, 1920, 570, 320, 570, 320.62, 3.3684},
                      ScreenCase{"Pixel", 1080, 2340, 570, 320, 693.33, 320, 3.375},
                      ScreenCase{"Tab", 1000, 1720, 512, 300, 516, 300, 3.3333},  // ratio exactly 1.72: row 6
                      ScreenCase{"Tab", 1000, 1700, 512, 320, 544, 320, 3.125}),
    [](const auto& testCase) {
        // Models repeat in the table, so the pixel size is added to keep the test names unique.
        return test_names::caseName({testCase.param.model, std::to_string(testCase.param.shortSide) + "x" +
                                                               std::to_string(testCase.param.longSide)});
    });  // exactly 1.7: row 7

TEST(StartUp, FirstEventsAreTheDatabaseLineAndTheIntro) {
    AppHarness h;
    const auto events = h.eventTexts();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "log Create tables");
    EXPECT_EQ(h.eventTexts("goto").at(0), "goto intro crossFade 750");
    // Outside test mode the log is silenced after the database line.
    EXPECT_EQ(h.eventTexts("log").size(), 1u);
}

TEST(StartUp, DocumentsFolderHoldsDatabaseAndGalleryFolders) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path docs = fs::temp_directory_path() / ("tidewisp_startup_" + std::to_string(::getpid()));
    fs::remove_all(docs);
    fs::create_directories(docs);  // the system provides the documents folder
    HarnessOptions o;
    o.documents = docs.string();
    { AppHarness h(o); }
    for (const char* folder : {"Gallery", "Gallery/model", "Gallery/meer"})
        EXPECT_TRUE(fs::is_directory(docs / folder));
    // Has to hold before going on, because file_size() throws for a missing file.
    ASSERT_TRUE(fs::is_regular_file(docs / "app_data"));
    { std::ofstream(docs / "Gallery/meer/1700000000.png") << "photo"; }
    // Taken after the first start, so an equal size later shows that the second start did not make
    // the database grow.
    const auto before = fs::file_size(docs / "app_data");
    { AppHarness h(o); }
    EXPECT_EQ(fs::file_size(docs / "app_data"), before);
    EXPECT_TRUE(fs::exists(docs / "Gallery/meer/1700000000.png"));
    sqlite3* db = nullptr;
    sqlite3_open((docs / "app_data").c_str(), &db);
    // Starts at -1 so that a failed open or query cannot be mistaken for an empty table.
    int rows = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM permission",
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            // Any other value would make SQLite abort the query.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    // One row after two starts: the second start finds the row and adds no other.
    EXPECT_EQ(rows, 1);
    fs::remove_all(docs);
}

TEST(Music, StartsOnceAndRestartsFromTheBeginningAfterAStop) {
    AppHarness h;
    auto& app = h.app();
    app.startBackgroundMusicElfen();
    app.startBackgroundMusicElfen();
    EXPECT_EQ(h.events("stream").size(), 1u);
    EXPECT_TRUE(app.music.bgMusicElfenIsPlaying);
    // Kept before the stop, which resets the field to -1; the stop event must still name this
    // channel.
    const int channel = app.music.bgMusicChannelElfen;
    EXPECT_GT(channel, 0);
    app.stopBackgroundMusicElfen();
    EXPECT_FALSE(app.music.bgMusicElfenIsPlaying);
    EXPECT_EQ(h.eventTexts("stop").back(), "stop " + std::to_string(channel));
    EXPECT_EQ(app.music.bgMusicChannelElfen, -1);
    app.stopBackgroundMusicElfen();  // a second stop leaves other channels alone
    EXPECT_EQ(h.events("stop").size(), 1u);
    app.startBackgroundMusicElfen();
    EXPECT_EQ(h.events("stream").size(), 2u);
    // A result of 0 means the text begins with this path; whatever follows it is left open.
    EXPECT_EQ(h.eventTexts("stream").back().find("stream audio/tidewisp/bg_music.mp3"), 0u);
}

TEST(Lifecycle, SuspendAndResumeFollowTheSystem) {
    AppHarness h;
    // The flag is read right after the dispatch, with no frame in between, so the handler must set
    // it within the call.
    h.engine().lifecycle.dispatch(eng::Lifecycle::Suspend);
    EXPECT_TRUE(h.app().state.suspended);
    h.engine().lifecycle.dispatch(eng::Lifecycle::Resume);
    EXPECT_FALSE(h.app().state.suspended);
}

}  // namespace
