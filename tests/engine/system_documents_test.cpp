// The documents folder: a base path with files relative to it, never outside it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/system/system.h"

namespace fs = std::filesystem;

namespace {

class DocumentsFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidewisp-docs-XXXXXX").string();
        root = mkdtemp(tmpl.data());
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path root;
};

TEST_F(DocumentsFolder, EnterCreatesTheBaseAndFilesAreRelativeToIt) {
    eng::Documents docs((root / "user" / "docs").string());
    EXPECT_EQ(docs.path("a/b.png"), (root / "user" / "docs").string() + "/a/b.png");
    ASSERT_TRUE(docs.enter());
    EXPECT_TRUE(fs::is_directory(root / "user" / "docs"));
    EXPECT_TRUE(docs.enter()) << "entering twice";

    EXPECT_TRUE(docs.makeDir("photos"));
    EXPECT_TRUE(docs.makeDir("photos")) << "an existing folder counts";
    EXPECT_FALSE(docs.makeDir("deep/er")) << "parents are not created";
    touch(root / "user" / "docs" / "photos" / "one.png");
    touch(root / "user" / "docs" / "photos" / "two.png");
    auto names = docs.list("photos");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.png", "two.png"}));
    EXPECT_TRUE(docs.list("nothing").empty());

    EXPECT_TRUE(docs.canRead("photos/one.png"));
    EXPECT_FALSE(docs.canRead("photos/none.png"));
    EXPECT_FALSE(docs.canRead("photos")) << "a folder is not a readable file";
    EXPECT_TRUE(docs.remove("photos/one.png"));
    EXPECT_FALSE(docs.canRead("photos/one.png"));
    EXPECT_FALSE(docs.remove("photos/one.png"));
    EXPECT_FALSE(docs.remove("photos")) << "folders are not removed as files";
}

TEST_F(DocumentsFolder, RefusesABaseThatIsNoUsableFolder) {
    touch(root / "file");
    EXPECT_FALSE(eng::Documents((root / "file").string()).enter());
    EXPECT_FALSE(eng::Documents("").enter());
    if (geteuid() != 0) {   // root may write anywhere
        fs::create_directory(root / "locked");
        fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(eng::Documents((root / "locked").string()).enter());
    }
}

TEST_F(DocumentsFolder, PathsThatLeaveTheFolderAreRefused) {
    fs::create_directory(root / "docs");
    touch(root / "secret");
    eng::Documents docs((root / "docs").string());
    ASSERT_TRUE(docs.enter());
    EXPECT_FALSE(docs.canRead("../secret"));
    EXPECT_FALSE(docs.remove("../secret"));
    EXPECT_FALSE(docs.remove((root / "secret").string()));
    EXPECT_FALSE(docs.makeDir("../escape"));
    EXPECT_TRUE(docs.list("..").empty());
    EXPECT_TRUE(fs::exists(root / "secret"));
    EXPECT_FALSE(fs::exists(root / "escape"));
}

}  // namespace
