// The one-time move out of the doubled data folder: everything arrives, folders merge,
// and a name already taken keeps both files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/system/data_folder.h"

namespace {
namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DataFolder, TheDoubledFolderMovesInOnceLosingNothing) {
    const fs::path base = fs::path(::testing::TempDir()) / "tidewisp_data_folder_test";
    fs::remove_all(base);
    const fs::path old = base / "tidewisp";
    write(old / "Gallery/meer/1700000000.png", "old photo");
    write(old / "Gallery/meer/1700000100.png", "old photo, name taken");
    write(old / "app_data", "old database");
    fs::create_directories(old / "Gallery/model");
    write(base / "Gallery/meer/1700000100.png", "new photo");

    eng::moveFolderContents(old.string(), base.string());
    EXPECT_EQ("old photo", read(base / "Gallery/meer/1700000000.png"));
    EXPECT_EQ("old database", read(base / "app_data"));
    EXPECT_TRUE(fs::is_directory(base / "Gallery/model"));
    EXPECT_EQ("new photo", read(base / "Gallery/meer/1700000100.png")) << "the newer file stays";
    EXPECT_EQ("old photo, name taken", read(old / "Gallery/meer/1700000100.png")) << "and the old one is kept";
    EXPECT_FALSE(fs::exists(old / "app_data"));

    fs::remove(old / "Gallery/meer/1700000100.png");
    eng::moveFolderContents(old.string(), base.string());
    EXPECT_FALSE(fs::exists(old)) << "an emptied doubled folder goes";
    eng::moveFolderContents(old.string(), base.string());  // nothing left to move: nothing happens
    EXPECT_EQ("old photo", read(base / "Gallery/meer/1700000000.png"));
    fs::remove_all(base);
}

}  // namespace
