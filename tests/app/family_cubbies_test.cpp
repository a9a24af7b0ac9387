// The cubbies: off, the documents folder is as it always was; on with three symbols the
// start menu asks who plays, each child's photos and bin live apart (the first child's
// where they always were, the others in Cubbies/<symbol>), and turning cubbies off asks
// first and then moves the other children's photos into the bin or the first gallery
// without losing one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "app/family/cubbies.h"
#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace parents;

namespace {

const std::string kPhoto =
    "open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
    "\"type\":\"elfe\",\"sceneIndex\":2,\"isUnderwater\":false}\n"
    "wait 2500\ntap #scene_button\nwait 1350\ntap #photo_button\nwait 2000\n";

struct Folder {
    Folder() {
        path = (fs::temp_directory_path() /
                ("tidewisp_cubbies_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(counter++)))
                   .string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    HarnessOptions options() const {
        HarnessOptions o;
        o.documents = path;
        return o;
    }
    std::string path;
    static inline int counter = 0;
};

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool hasTable(const std::string& docs, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((docs + "/app_data").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

/// Turns cubbies on in the corner with `symbols`, in this order.
void turnOn(AppHarness& h, const std::vector<std::string>& symbols) {
    passGate(h);
    std::string s = "tap #tab_children\nwait 100\n";
    for (const auto& sym : symbols) s += "tap #children_symbol_" + sym + "\nwait 50\n";
    ASSERT_EQ(h.run(s + "tap #children_on\nwait 100"), 0);
}

/// From the corner to the start menu, as the child `symbol`.
void playAs(AppHarness& h, const std::string& symbol) {
    ASSERT_EQ(h.run("open select_game\nwait 1000"), 0);
    if (h.app().cubbies->chosen()) {
        ASSERT_EQ(h.run("tap #cubby_chosen\nwait 200"), 0);
    }
    ASSERT_EQ(h.run("tap #cubby_" + symbol + "\nwait 200"), 0);
    ASSERT_EQ(h.app().cubbies->chosen().value_or(""), symbol);
}

// The same visit with the children's tab looked at and symbols picked (but cubbies not
// turned on) leaves the very same files, byte for byte, as one that never saw it.
TEST(Cubbies, OffTheDocumentsFolderStaysAsItWasByteForByte) {
    std::map<std::string, std::string> files[2];
    size_t thumbs[2] = {0, 0};
    for (int visit = 0; visit < 2; ++visit) {
        Folder docs;
        {
            AppHarness h(docs.options());
            ASSERT_EQ(h.run(kPhoto + kPhoto), 0);
            const auto names = namesIn(fs::path(docs.path) / "Gallery/meer");
            ASSERT_EQ(names.size(), 2u);
            ASSERT_EQ(h.run("open picture_view {\"path\":\"Gallery/meer/" + names[0] +
                            "\"}\nwait 800\ntap #trash_button\nalert 1\nwait 500"),
                      0);
            passGate(h);
            // The same moves through the corner, once by the children's tab with two symbols
            // picked, once by the sound tab.
            const std::string by = visit == 1 ? "tap #tab_children\nwait 100\ntap #children_symbol_owl\n"
                                                "tap #children_symbol_frog\nwait 100\n"
                                              : "tap #tab_sound\nwait 100\n";
            ASSERT_EQ(h.run(by + "tap #tab_photos\nwait 100"), 0);
            ASSERT_EQ(h.run("open select_game\nwait 1000\nexpect visible #game_button\nexpect missing #cubby_owl"), 0);
        }
        // The thumbnail cache names its pictures by the photo file's times, which differ
        // between two runs: it is compared by count.
        for (const auto& [path, bytes] : filesUnder(docs.path)) {
            if (path.rfind("Gallery/.thumbs/", 0) == 0)
                ++thumbs[visit];
            else
                files[visit][path] = bytes;
        }
        EXPECT_FALSE(fs::exists(fs::path(docs.path) / "Cubbies"));
        EXPECT_FALSE(hasTable(docs.path, "cubbies"));
    }
    EXPECT_EQ(thumbs[0], thumbs[1]);
    EXPECT_EQ(files[0].size(), 4u);  // the database, the snapshot, the photo and the deleted one
    EXPECT_EQ(files[0].size(), files[1].size());
    for (const auto& [path, bytes] : files[0]) {
        EXPECT_TRUE(files[1].count(path)) << path;
        EXPECT_TRUE(files[1][path] == bytes) << path;
    }
}

class ThreeChildren : public ::testing::Test {
protected:
    void SetUp() override {
        // A photo from before cubbies: it stays where it is and is the first child's.
        galleryphotos::writePhoto(docs.path, "1000.png");
        h = std::make_unique<AppHarness>(docs.options());
        turnOn(*h, {"owl", "apple", "star"});
        ASSERT_TRUE(h->app().cubbies->on());
        ASSERT_TRUE(hasTable(docs.path, "cubbies"));
        // The owl takes one photo, the apple two (and deletes one), the star one.
        for (const auto& [child, photos] : {std::pair{"owl", 1}, {"apple", 2}, {"star", 1}}) {
            playAs(*h, child);
            for (int i = 0; i < photos; ++i) ASSERT_EQ(h->run(kPhoto + "wait 1000"), 0);
        }
        playAs(*h, "apple");
        const auto apples = namesIn(apple() / "Gallery/meer");
        ASSERT_EQ(apples.size(), 2u);
        ASSERT_EQ(h->run("open picture_view {\"path\":\"Gallery/meer/" + apples[0] +
                         "\"}\nwait 800\ntap #trash_button\nalert 1\nwait 500"),
                  0);
    }
    fs::path main() const { return docs.path; }
    fs::path apple() const { return fs::path(docs.path) / "Cubbies/apple"; }
    fs::path star() const { return fs::path(docs.path) / "Cubbies/star"; }
    size_t galleryCells() {
        EXPECT_EQ(h->run("open gallery\nwait 1500\nexpect screen gallery"), 0);
        return h->findAll("image").size();
    }
    void turnOffAnswering(const std::string& answer) {
        passGate(*h);
        ASSERT_EQ(h->run("tap #tab_children\nwait 100\ntap #children_off\nwait 100"), 0);
        // Nothing has moved while the question stands, nor after "cancel".
        EXPECT_TRUE(h->app().cubbies->on());
        ASSERT_EQ(h->run("tap #children_off_cancel\nwait 100"), 0);
        EXPECT_TRUE(h->app().cubbies->on());
        EXPECT_EQ(namesIn(star() / "Gallery/meer").size(), 1u);
        ASSERT_EQ(h->run("tap #children_off\nwait 100\ntap #" + answer + "\nwait 100"), 0);
        EXPECT_FALSE(h->app().cubbies->on());
    }

    Folder docs;
    std::unique_ptr<AppHarness> h;
};

TEST_F(ThreeChildren, EachChildHasItsOwnPhotosAndBin) {
    EXPECT_EQ(namesIn(main() / "Gallery/meer").size(), 2u);  // the old photo and the owl's
    EXPECT_EQ(namesIn(main() / "Gallery/meer")[0], "1000.png");
    EXPECT_EQ(namesIn(apple() / "Gallery/meer").size(), 1u);
    EXPECT_EQ(namesIn(apple() / "Gallery/.bin").size(), 1u);
    EXPECT_EQ(namesIn(star() / "Gallery/meer").size(), 1u);
    EXPECT_EQ(namesIn(main() / "Gallery/.bin").size(), 0u);
    // Each gallery shows its child's photos only; the corner's bin the child's bin.
    EXPECT_EQ(galleryCells(), 1u);
    playAs(*h, "owl");
    EXPECT_EQ(galleryCells(), 2u);
    playAs(*h, "star");
    EXPECT_EQ(galleryCells(), 1u);
    playAs(*h, "apple");
    passGate(*h);
    ASSERT_EQ(h->run("tap #tab_bin\nwait 200"), 0);
    EXPECT_EQ(h->findAll("bin_entry").size(), 1u);
    // The strip above shows another child's, and under the storage all children's.
    ASSERT_EQ(h->run("tap #corner_child_star\nwait 200"), 0);
    EXPECT_EQ(h->findAll("bin_entry").size(), 0u);
    EXPECT_EQ(h->find("corner_child_shown")->fields["symbol"], "star");
    ASSERT_EQ(h->run("tap #tab_storage\nwait 200"), 0);
    EXPECT_EQ(eng::as<eng::Text>(h->find("storage_count"))->text, "1 Foto");
    EXPECT_EQ(eng::as<eng::Text>(h->find("children_all_usage"))->text.rfind("Alle Kinder: 4 Fotos, ", 0), 0u);
    ASSERT_EQ(h->run("tap #corner_child_owl\nwait 200"), 0);
    EXPECT_EQ(eng::as<eng::Text>(h->find("storage_count"))->text, "2 Fotos");
    // Leaving the corner, the child who plays is still the apple.
    ASSERT_EQ(h->run("tap #home_button\nwait 1000\nexpect screen select_game"), 0);
    EXPECT_EQ(h->app().cubbies->chosen().value_or(""), "apple");
    EXPECT_EQ(h->engine().documents.base(), apple().string());
    // The chosen symbol shows in the world home's corner and leads back to choosing.
    ASSERT_EQ(h->run("open home_game_tidewisp\nwait 1500\nexpect visible #cubby_chosen\ntap #cubby_chosen\nwait 1500\n"
                     "expect screen select_game\nexpect visible #cubby_owl\nexpect missing #cubby_chosen"),
              0);
    EXPECT_FALSE(h->app().cubbies->chosen());
}

TEST_F(ThreeChildren, TheChoiceOfCubbiesIsKeptOverARestartAndAskedAgain) {
    h.reset();
    h = std::make_unique<AppHarness>(docs.options());
    ASSERT_EQ(h->run("open select_game\nwait 1000\nexpect visible #cubby_owl\nexpect visible #cubby_apple\n"
                     "expect visible #cubby_star\nexpect missing #cubby_frog"),
              0);
    EXPECT_FALSE(h->find("game_button"));
    ASSERT_EQ(h->run("tap #cubby_star\nwait 200\nexpect visible #game_button\nexpect visible #cubby_chosen"), 0);
    EXPECT_EQ(galleryCells(), 1u);
}

TEST_F(ThreeChildren, TurnedOffIntoTheBinTheOtherPhotosWaitThirtyDays) {
    const auto before = filesUnder(main());
    turnOffAnswering("children_off_bin");
    EXPECT_EQ(namesIn(main() / "Gallery/meer").size(), 2u);
    // The apple's and the star's photos, and the apple's deleted one, in the one bin.
    EXPECT_EQ(namesIn(main() / "Gallery/.bin").size(), 3u);
    EXPECT_EQ(namesIn(apple() / "Gallery/meer").size(), 0u);
    EXPECT_EQ(namesIn(star() / "Gallery/meer").size(), 0u);
    // Every photo's bytes are still there.
    std::multiset<std::string> was, is;
    for (const auto& [path, bytes] : before)
        if (path.find("/meer/") != std::string::npos || path.find("/.bin/") != std::string::npos) was.insert(bytes);
    for (const auto& [path, bytes] : filesUnder(main()))
        if (path.find("/meer/") != std::string::npos || path.find("/.bin/") != std::string::npos) is.insert(bytes);
    EXPECT_TRUE(was == is);
    ASSERT_EQ(h->run("open select_game\nwait 1000\nexpect visible #game_button\nexpect missing #cubby_owl"), 0);
    EXPECT_EQ(galleryCells(), 2u);
}

TEST_F(ThreeChildren, TurnedOffIntoTheFirstGalleryEveryPhotoIsThere) {
    turnOffAnswering("children_off_move");
    EXPECT_EQ(namesIn(main() / "Gallery/meer").size(), 4u);
    EXPECT_EQ(namesIn(main() / "Gallery/.bin").size(), 1u);  // the apple's deleted one
    EXPECT_EQ(galleryCells(), 4u);
}

}  // namespace
