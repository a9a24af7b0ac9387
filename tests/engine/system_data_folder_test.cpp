// The one-time move out of the doubled data folder: everything arrives, folders merge,
// and a name already taken keeps both files; links are never followed, moved or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/system/data_folder.h"

namespace {
namespace fs = std::filesystem;

// The temporary stream closes at the end of its statement, so the text is in the file before the
// move starts.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A missing file reads as an empty string, so a match with a non-empty text also proves that the
// file exists.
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

// Every regular file under `root`, by path, with its bytes (links not followed).
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_symlink())
            out[fs::relative(e.path(), root).string()] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            out[fs::relative(e.path(), root).string()] = read(e.path());
    return out;
}

// Links where the move looks: the old folder itself, links inside it (to a file and to a
// folder), and a link in the new folder where an old folder would merge.
TEST(DataFolder, LinksStayWhereTheyAreAndWhatTheyPointAtIsUntouched) {
    const fs::path root = fs::path(::testing::TempDir()) / "tidewisp_data_folder_links";
    fs::remove_all(root);
    const fs::path outside = root / "outside", base = root / "data", old = base / "tidewisp";
    write(outside / "letters/one.txt", "a letter");
    write(outside / "notes.txt", "a note");
    const auto outsideBefore = tree(outside);

    // 1. The old folder is a link: nothing moves, the link stays.
    fs::create_directories(base);
    fs::create_directory_symlink(outside, old);
    eng::moveFolderContents(old.string(), base.string());
    EXPECT_TRUE(fs::is_symlink(old));
    EXPECT_EQ(tree(outside), outsideBefore);
    EXPECT_FALSE(fs::exists(base / "letters"));
    fs::remove(old);

    // 2. Links inside the old folder stay in it; the real files beside them move.
    write(old / "Gallery/meer/1700000000.png", "old photo");
    fs::create_symlink(outside / "notes.txt", old / "app_data");
    fs::create_directory_symlink(outside / "letters", old / "Gallery/model");
    // 3. The new folder's Gallery/meer is a link: the old photos do not go into it.
    fs::create_directories(base / "Gallery");
    fs::create_directory_symlink(outside / "letters", base / "Gallery/meer");
    eng::moveFolderContents(old.string(), base.string());
    EXPECT_EQ(tree(outside), outsideBefore);
    EXPECT_EQ(read(old / "Gallery/meer/1700000000.png"), "old photo");
    EXPECT_TRUE(fs::is_symlink(old / "app_data"));
    EXPECT_TRUE(fs::is_symlink(old / "Gallery/model"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(base / "app_data")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(base / "Gallery/model")));
    EXPECT_TRUE(fs::is_symlink(base / "Gallery/meer"));

    // With the link gone from the new folder, the photo moves into a real folder.
    fs::remove(base / "Gallery/meer");
    eng::moveFolderContents(old.string(), base.string());
    EXPECT_EQ(read(base / "Gallery/meer/1700000000.png"), "old photo");
    EXPECT_FALSE(fs::is_symlink(base / "Gallery/meer"));
    EXPECT_EQ(tree(outside), outsideBefore);
    fs::remove_all(root);
}

}  // namespace
