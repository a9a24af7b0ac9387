// The app database: created once with its two tables and one permission row, and never
// damaged by a later start, whatever the file holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/database/database.h"

namespace fs = std::filesystem;

namespace {

// Runs app::Database against a real SQLite file in a temporary folder and reads the outcome back
// over a separate sqlite3 connection, so the checks see what is in the file and not what the
// object remembers. Each call of open() stands for one start of the app; several tests start once,
// alter the file behind its back, start again and compare rows. The folder is emptied before each
// test, and its name joins the process id and the test's name, so test processes running side by
// side don't share a file.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tw_db_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives each row as text with its columns joined by "|", so id 1 with value 0 reads "1|0".
    // Result codes are not looked at: a statement that fails before its first row gives an empty
    // list, just as an empty table does.
    std::vector<std::string> query(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open((dir / "app_data").c_str(), &db);
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int n, char** values, char**) {
                std::string row;
                for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::string> logged;
    app::Database open() {
        return app::Database("app_data", dir.string(), [this](const std::string& l) { logged.push_back(l); });
    }
    fs::path dir;
};

TEST_F(DatabaseTest, FirstStartCreatesTablesAndOnePermissionRow) {
    {
        auto db = open();
        EXPECT_EQ(db.db, nullptr);
    }  // no connection stays open
    EXPECT_EQ(logged, std::vector<std::string>{"Create tables"});
    // SQLite keeps the text of a CREATE statement, so even a change of spacing inside the column
    // list fails here.
    EXPECT_EQ(
        query("SELECT sql FROM sqlite_master WHERE type='table' ORDER BY name"),
        (std::vector<std::string>{"CREATE TABLE permission (id INTEGER PRIMARY KEY, has_permission INTEGER)",
                                  "CREATE TABLE score (id INTEGER PRIMARY KEY, name, score INTEGER, date INTEGER)"}));
    EXPECT_EQ(query("SELECT * FROM permission"), std::vector<std::string>{"1|0"});
    EXPECT_TRUE(query("SELECT * FROM score").empty());
}

TEST_F(DatabaseTest, LaterStartsChangeNothing) {
    { auto db = open(); }
    { auto db = open(); }
    EXPECT_EQ(query("SELECT * FROM permission"), std::vector<std::string>{"1|0"});
    // One line per start: the list belongs to the fixture and gathers from both.
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(DatabaseTest, SeveralRowsAreLeftAloneAndTheLastIsLoaded) {
    { auto db = open(); }
    // A NULL id lets SQLite number the row itself: it becomes 2, after the first start's row 1
    // that holds 0. Loading "1" therefore shows that the last row was taken.
    query("INSERT INTO permission VALUES (NULL, 1)");
    auto db = open();
    EXPECT_EQ(db.loadPermission().at("has_permission"), "1");
    EXPECT_EQ(query("SELECT count(*) FROM permission"), std::vector<std::string>{"2"});
}

TEST_F(DatabaseTest, EmptyPermissionTableGetsARow) {
    { auto db = open(); }
    query("DELETE FROM permission");
    { auto db = open(); }
    EXPECT_EQ(query("SELECT has_permission FROM permission"), std::vector<std::string>{"0"});
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseIsLeftAsItWas) {
    const std::string junk = "these are a child's drawings, not a database\n";
    { std::ofstream(dir / "app_data") << junk; }
    { auto db = open(); }
    std::ifstream in(dir / "app_data");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, junk);
}

TEST_F(DatabaseTest, ALockedFileIsPassedOverAndKeepsItsRows) {
    { auto db = open(); }
    sqlite3* holder = nullptr;
    sqlite3_open((dir / "app_data").c_str(), &holder);
    // The DELETE commits by itself before the transaction begins, so the start below finds a
    // permission table that lacks its row, but behind a lock. The table still being empty at the
    // end shows that nothing was written.
    sqlite3_exec(holder, "DELETE FROM permission; BEGIN EXCLUSIVE; INSERT INTO score VALUES (NULL, 'x', 1, 2);",
                 nullptr, nullptr, nullptr);
    { auto db = open(); }  // every statement meets the lock
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(query("SELECT name FROM score"), std::vector<std::string>{"x"});
    EXPECT_TRUE(query("SELECT * FROM permission").empty());
}

TEST_F(DatabaseTest, AnUnopenableFileIsPassedOver) {
    fs::create_directories(dir / "app_data");  // a folder where the file should be
    auto db = open();
    EXPECT_TRUE(db.loadPermission().empty());
    EXPECT_TRUE(fs::is_directory(dir / "app_data"));
}

TEST_F(DatabaseTest, SoundSettingsAreStoredInATableOfTheirOwnOnlyOnceChanged) {
    auto db = open();
    // Loading must not create the table either, which the next line checks.
    EXPECT_EQ(db.loadSoundSettings(), std::nullopt);
    EXPECT_TRUE(query("SELECT name FROM sqlite_master WHERE name='sound_settings'").empty());
    // The two mixed pairs would reveal swapped fields, and three saves in a row must still leave a
    // single row.
    for (const app::Database::SoundSettings s :
         {app::Database::SoundSettings{false, true}, app::Database::SoundSettings{true, false},
          app::Database::SoundSettings{false, false}}) {
        ASSERT_TRUE(db.saveSoundSettings(s));
        EXPECT_EQ(db.loadSoundSettings(), s);
        EXPECT_EQ(db.db, nullptr);
    }
    EXPECT_EQ(query("SELECT count(*) FROM sound_settings"), std::vector<std::string>{"1"});
    EXPECT_EQ(query("SELECT * FROM permission"), std::vector<std::string>{"1|0"});
}

TEST_F(DatabaseTest, SoundSettingsLeaveAFileThatIsNoDatabaseAsItWas) {
    const std::string junk = "not a database\n";
    { std::ofstream(dir / "app_data") << junk; }
    auto db = open();
    EXPECT_FALSE(db.saveSoundSettings({false, false}));
    EXPECT_EQ(db.loadSoundSettings(), std::nullopt);
    std::ifstream in(dir / "app_data");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), junk);
}

}  // namespace
