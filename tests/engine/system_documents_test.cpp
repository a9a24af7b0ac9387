// The documents folder: a base path with files relative to it, never outside it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/system/system.h"

namespace fs = std::filesystem;

namespace {

// Exercises the documents folder against a real temporary directory, checking both what each call
// returns and what is left on disk. Each test gets a fresh root, places the base folder below it,
// and usually enters the base before using relative names. Files and folders put beside the base
// act as witnesses: they must survive calls that try to reach them through "..", an absolute path
// or a link.
class DocumentsFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidewisp-docs-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so it needs a writable buffer
        // rather than a constant string.
        root = mkdtemp(tmpl.data());
    }
    void TearDown() override {
        // Gives the owner full access to the root again before deletion. The "locked" folder below
        // needs no such step: it is empty, and removing it takes write permission on its parent.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path root;
};

TEST_F(DocumentsFolder, EnterCreatesTheBaseAndFilesAreRelativeToIt) {
    eng::Documents docs((root / "user" / "docs").string());
    // Asked before enter(), when the folder doesn't exist yet: path() joins names without needing
    // anything on disk.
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
    // Directory order is unspecified, so the names are sorted before comparing.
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
    if (geteuid() != 0) {  // root may write anywhere
        fs::create_directory(root / "locked");
        // Readable and enterable but not writable, so enter() must demand more than an existing
        // folder.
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
    // An absolute path is refused as well, even though it names a real file.
    EXPECT_FALSE(docs.remove((root / "secret").string()));
    EXPECT_FALSE(docs.makeDir("../escape"));
    EXPECT_TRUE(docs.list("..").empty());
    EXPECT_TRUE(fs::exists(root / "secret"));
    EXPECT_FALSE(fs::exists(root / "escape"));
}

// Links planted in the folder lead nowhere: whatever the operation, the file or folder
// outside (with its sentinel) stays as it was, and so does the link itself.
TEST_F(DocumentsFolder, LinksInsideTheFolderAreNeverFollowedNorRemoved) {
    const fs::path outside = root / "outside", docsDir = root / "docs";
    fs::create_directories(outside);
    fs::create_directories(docsDir / "real");
    std::ofstream(outside / "sentinel.png") << "keep me";
    fs::create_directory_symlink(outside, docsDir / "linkdir");
    fs::create_symlink(outside / "sentinel.png", docsDir / "real" / "linkfile.png");
    fs::create_symlink(outside / "sentinel.png", docsDir / "linkfile.png");
    eng::Documents docs(docsDir.string());
    ASSERT_TRUE(docs.enter());

    EXPECT_TRUE(docs.list("linkdir").empty()) << "a linked folder lists nothing";
    EXPECT_FALSE(docs.isFolder("linkdir"));
    EXPECT_TRUE(docs.isFolder("real"));
    // An empty name means the base folder itself.
    EXPECT_TRUE(docs.isFolder(""));
    // Differs from makeDir on an existing real folder, which succeeds.
    EXPECT_FALSE(docs.makeDir("linkdir")) << "a link where a folder belongs is no folder";
    EXPECT_FALSE(docs.makeDir("linkdir/new"));
    EXPECT_EQ(docs.openFolder("linkdir"), -1);

    // Covers a link as a parent folder, a link inside a real subfolder and a link directly in the
    // base.
    for (const char* rel : {"linkdir/sentinel.png", "real/linkfile.png", "linkfile.png"}) {
        EXPECT_FALSE(docs.canRead(rel)) << rel;
        EXPECT_FALSE(docs.canWrite(rel)) << rel;
        EXPECT_FALSE(docs.remove(rel)) << rel;
    }
    EXPECT_TRUE(fs::is_symlink(docsDir / "linkfile.png"));
    EXPECT_TRUE(fs::is_symlink(docsDir / "real" / "linkfile.png"));
    EXPECT_TRUE(fs::is_symlink(docsDir / "linkdir"));
    // Together with the count of one below, this shows that the sentinel is still the sole entry:
    // nothing was added or removed through a link.
    EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "sentinel.png");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    std::ifstream in(outside / "sentinel.png");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
}

TEST_F(DocumentsFolder, OnlyRegularFilesAreReadWrittenOrRemoved) {
    eng::Documents docs((root / "docs").string());
    ASSERT_TRUE(docs.enter());
    fs::create_directories(root / "docs" / "folder.png");
    // Opening a pipe for reading normally blocks until a writer appears, so a check that simply
    // opened the file could hang here.
    ASSERT_EQ(mkfifo((root / "docs" / "pipe.png").c_str(), 0600), 0);
    touch(root / "docs" / "plain.png");
    touch(root / "docs" / "file");
    struct Case {
        const char* rel;
        bool read, write;
    };
    // Writing allows a name that doesn't exist yet, provided its parent is a real folder:
    // "missing.png" passes, while "missing/below" has no parent and "file/below" has a regular
    // file as its parent.
    const Case cases[] = {
        {"plain.png", true, true},  {"missing.png", false, true}, {"folder.png", false, false},
        {"pipe.png", false, false}, {"file/below", false, false}, {"missing/below", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(docs.canRead(c.rel), c.read) << c.rel;
        EXPECT_EQ(docs.canWrite(c.rel), c.write) << c.rel;
    }
    EXPECT_FALSE(docs.remove("pipe.png"));
    EXPECT_TRUE(fs::exists(root / "docs" / "pipe.png"));
    EXPECT_FALSE(docs.makeDir("file")) << "a file where a folder belongs";
    EXPECT_TRUE(fs::is_regular_file(root / "docs" / "file"));
}

}  // namespace
