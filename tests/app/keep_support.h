#pragma once
// Shared steps of the tests of what is kept for the child: a documents folder that outlives
// one run (a restart keeps it), the app database read and written directly, the worn items
// and the staging arrangement of a dress-up screen as values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/screens/dressup/keep/keeper.h"
#include "staging_support.h"

namespace keeptest {

namespace fs = std::filesystem;
using dressup_test::Figure;

/// A documents folder kept between harnesses, removed at the end.
struct KeptDocuments {
    KeptDocuments() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path = (fs::temp_directory_path() / ("tidewisp_keep_" + std::to_string(::getpid()) + "_" + name)).string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~KeptDocuments() { fs::remove_all(path); }
    apptest::HarnessOptions options() const {
        apptest::HarnessOptions o;
        o.documents = path;
        return o;
    }
    std::string database() const { return path + "/app_data"; }
    std::string path;
};

/// Rows of `sql` on the database file, columns joined by "|"; `ok` false when it failed.
inline std::vector<std::string> query(const std::string& file, const std::string& sql, bool* ok = nullptr) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
            std::string row;
            for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    if (ok) *ok = rc == SQLITE_OK;
    return rows;
}

/// A worn item where it is shown.
struct Worn {
    std::string slot, picture;
    double x, y, xScale, yScale, rotation;
};

inline std::vector<Worn> wornOf(const app::DressUpScreen& s) {
    std::vector<Worn> out;
    for (const auto& [slot, worn] : s.wardrobe()->outfit().entries())
        if (s.wardrobe()->outfit().occupied(slot))
            out.push_back({slot, worn.picture, worn.node->x, worn.node->y, worn.node->xScale, worn.node->yScale,
                           worn.node->rotation});
    return out;
}

inline void expectSameWorn(const std::vector<Worn>& want, const std::vector<Worn>& got, const std::string& when) {
    ASSERT_EQ(want.size(), got.size()) << when;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].slot, got[i].slot) << when;
        EXPECT_EQ(want[i].picture, got[i].picture) << when;
        EXPECT_NEAR(want[i].x, got[i].x, 1e-6) << when << " " << want[i].slot;
        EXPECT_NEAR(want[i].y, got[i].y, 1e-6) << when << " " << want[i].slot;
        EXPECT_NEAR(want[i].xScale, got[i].xScale, 1e-6) << when << " " << want[i].slot;
        EXPECT_NEAR(want[i].yScale, got[i].yScale, 1e-6) << when << " " << want[i].slot;
        EXPECT_NEAR(want[i].rotation, got[i].rotation, 1e-6) << when << " " << want[i].slot;
    }
}

/// The screen's scene as a photo would keep it, stickers in a fixed order (a touch raises
/// a sticker, which no undo takes back).
inline app::PhotoArrangement sceneOf(app::DressUpScreen& s) {
    auto a = app::arrangementOf(s.kind().screen, s.record(), s.wardrobe()->keptOutfit(), s.view(),
                                *s.staging()->pinchGroup());
    std::sort(a.stickers.begin(), a.stickers.end(), [](const app::PlacedSticker& l, const app::PlacedSticker& r) {
        return std::tie(l.picture, l.image.x, l.image.y) < std::tie(r.picture, r.image.x, r.image.y);
    });
    a.stickersBelowSnapshot = 0;
    return a;
}

inline void expectNear(const app::Placing& want, const app::Placing& got, const std::string& what) {
    EXPECT_NEAR(want.x, got.x, 1e-6) << what;
    EXPECT_NEAR(want.y, got.y, 1e-6) << what;
    EXPECT_NEAR(want.xScale, got.xScale, 1e-6) << what;
    EXPECT_NEAR(want.yScale, got.yScale, 1e-6) << what;
    EXPECT_NEAR(want.rotation, got.rotation, 1e-6) << what;
}

inline void expectSameScene(const app::PhotoArrangement& want, const app::PhotoArrangement& got,
                            const std::string& when) {
    EXPECT_EQ(want.outfit, got.outfit) << when;
    expectNear(want.snapshotGroup, got.snapshotGroup, when + ": the snapshot's group");
    ASSERT_EQ(want.stickers.size(), got.stickers.size()) << when;
    for (size_t i = 0; i < want.stickers.size(); ++i) {
        EXPECT_EQ(want.stickers[i].picture, got.stickers[i].picture) << when;
        expectNear(want.stickers[i].image, got.stickers[i].image, when + ": a sticker's picture");
        expectNear(want.stickers[i].group, got.stickers[i].group, when + ": a sticker's group");
    }
}

inline std::string finger(const char* phase, int id, eng::Point p) {
    return std::string(phase) + " " + std::to_string(id) + " " + dressup_test::at(p) + "\n";
}

/// One finger drags from `from` by (dx, dy).
inline std::string fingerDrag(eng::Point from, double dx, double dy) {
    return finger("down", 1, from) + finger("move", 1, {from.x + dx / 2, from.y + dy / 2}) +
           finger("move", 1, {from.x + dx, from.y + dy}) + finger("up", 1, {from.x + dx, from.y + dy}) + "wait 50\n";
}

}  // namespace keeptest
