// Photo files: which paths count as photos, same-second names, publishing that never
// replaces a photo or leaves half a file, writing a capture, and deletion that cannot
// reach anything outside the photo folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "app/photos/photo_files.h"
#include "engine/engine.h"
#include "gallery_photos.h"
#include "harness.h"

namespace fs = std::filesystem;
using namespace app::PhotoFiles;
using namespace galleryphotos;

namespace {

struct NameCase {
    const char* path;
    const char* name;  // nullptr: not a photo path
};

TEST(PhotoPaths, OnlyPlainEntriesOfThePhotoFolder) {
    const NameCase cases[] = {
        {"Gallery/meer/1780300800.png", "1780300800.png"},
        {"Gallery/meer/.hidden", ".hidden"},
        {"Gallery/meer/", nullptr},
        {"Gallery/meer/..", nullptr},
        {"Gallery/meer/.", nullptr},
        {"Gallery/meer/../app_data", nullptr},
        {"Gallery/meer/sub/1.png", nullptr},
        {"Gallery/model/1.png", nullptr},
        {"/etc/passwd", nullptr},
        {"/Gallery/meer/1.png", nullptr},
        {"app_data", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto name = photoName(c.path);
        if (c.name) {
            // Stops the test on an empty result, because the next lines dereference it.
            ASSERT_TRUE(name) << c.path;
            EXPECT_EQ(*name, c.name);
            // The way back: the name taken out of an accepted path must rebuild exactly that path.
            EXPECT_EQ(photoPath(*name), c.path);
        } else {
            EXPECT_FALSE(name) << c.path;
        }
    }
    // A name that is not a single entry gives an empty path rather than one leading elsewhere.
    EXPECT_EQ(photoPath(".."), "");
    EXPECT_EQ(photoPath("a/b"), "");
}

TEST(PhotoPaths, SameSecondNamesStayPngInTheFolder) {
    // The second argument counts the names already tried: 0 adds no suffix, 12 adds "_12" without
    // padding.
    EXPECT_EQ(candidateName(1780300800, 0), "1780300800.png");
    EXPECT_EQ(candidateName(1780300800, 1), "1780300800_1.png");
    EXPECT_EQ(candidateName(7, 12), "7_12.png");
}

class PhotoFolder : public ::testing::Test {
protected:
    apptest::AppHarness h;
    // Members are initialised in the order they are declared, so h has to stay above docs, and
    // docs above the two paths built from it.
    const std::string docs = h.docs();
    const std::string meer = docs + "/Gallery/meer";
    const std::string temp = docs + "/" + CAPTURE_FOLDER;

    /// The work folder holds nothing (or was never made).
    static bool leftNothing(const std::string& folder) { return !fs::exists(folder) || fs::is_empty(folder); }

    // Puts a capture where publishing looks for it; the file name must match the one the tests
    // pass to publishPhoto.
    void makeTemp(const std::string& content) {
        fs::create_directories(temp);
        writeBytes(temp + "/capture.png", content);
    }
};

TEST_F(PhotoFolder, PublishingNeverReplacesAndLeavesNoTemporaryFile) {
    makeTemp("first");
    EXPECT_EQ(publishPhoto(h.engine().documents, "capture.png", 1780300800), "Gallery/meer/1780300800.png");
    // Something else already holds the next name: a folder.
    fs::create_directories(meer + "/1780300800_1.png");
    makeTemp("second");
    // Attempt 0 meets the first photo and attempt 1 the folder, so attempt 2 gives the name. An
    // entry of any kind counts as taken.
    EXPECT_EQ(publishPhoto(h.engine().documents, "capture.png", 1780300800), "Gallery/meer/1780300800_2.png");
    EXPECT_EQ(readBytes(meer + "/1780300800.png"), "first");
    EXPECT_EQ(readBytes(meer + "/1780300800_2.png"), "second");
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PhotoFolder, PublishingIntoAMissingOrLinkedFolderFails) {
    const std::string outside = docs + "/outside";
    fs::create_directories(outside);
    fs::remove_all(meer);
    makeTemp("x");
    EXPECT_FALSE(publishPhoto(h.engine().documents, "capture.png", 5));
    fs::create_directory_symlink(outside, meer);  // a link planted where the folder was
    makeTemp("x");
    EXPECT_FALSE(publishPhoto(h.engine().documents, "capture.png", 5));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PhotoFolder, WritePhotoCapturesTheOnScreenPartAndReportsIt) {
    eng::Engine& e = h.engine();
    auto group = e.display.newGroup(nullptr);
    const double w = e.display.contentWidth(), hgt = e.display.contentHeight();
    auto red = e.display.newRect(group.get(), w / 2, hgt / 2, w * 2, hgt);  // half of it off the screen
    red->fill = {1, 0, 0, 1};
    const auto path = writePhoto(e, *group, 1780300800);
    ASSERT_EQ(path, "Gallery/meer/1780300800.png");
    const std::string file = docs + "/" + *path;
    const auto t = decode(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), e.display.metrics().pixelWidth);
    EXPECT_EQ(t->height(), e.display.metrics().pixelHeight);
    EXPECT_EQ(pixel(*t, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pngcheckAccepts(file));
    EXPECT_EQ(h.eventTexts("capture").back(), "capture Gallery/meer/1780300800.png 2048x1536");
    // A second photo in the same second gets its own file.
    EXPECT_EQ(writePhoto(e, *group, 1780300800), "Gallery/meer/1780300800_1.png");
    EXPECT_EQ(photoNames(docs), (std::vector<std::string>{"1780300800.png", "1780300800_1.png"}));
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PhotoFolder, AFailedWriteLeavesNothingAndReportsNothing) {
    eng::Engine& e = h.engine();
    auto group = e.display.newGroup(nullptr);
    e.display.newRect(group.get(), 10, 10, 20, 20);
    // The photo folder became a link: it is left alone and nothing is captured.
    const std::string outside = docs + "/outside";
    fs::create_directories(outside);
    fs::remove_all(meer);
    fs::create_directory_symlink(outside, meer);
    EXPECT_FALSE(writePhoto(e, *group, 9));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(leftNothing(temp));
    // No folder at all: a file holds its name.
    fs::remove(meer);
    // The name is free again: fs::remove took away the link itself, not the folder it led to.
    writeBytes(meer, "not a folder");
    EXPECT_FALSE(writePhoto(e, *group, 9));
    EXPECT_TRUE(leftNothing(temp));
    // Covers both failed attempts above, since the harness keeps its events for the whole test.
    EXPECT_TRUE(h.eventTexts("capture").empty());
    // Nothing to capture.
    fs::remove(meer);
    fs::create_directories(meer);
    // The photo folder is a real one again, so the refusal can only come from the group without
    // children.
    auto empty = e.display.newGroup(nullptr);
    EXPECT_FALSE(writePhoto(e, *empty, 9));
    EXPECT_TRUE(fs::is_empty(meer));
    EXPECT_TRUE(leftNothing(temp));
}

// A second photo taken while the first is still being written (the worker caught between
// writing its temporary file and moving it into the photo folder): each keeps its own
// temporary file, and both end up complete, each with what was shown when it was taken.
TEST_F(PhotoFolder, TwoPhotosInFlightAtOnceAreBothKeptWhole) {
    eng::Engine& e = h.engine();
    auto group = e.display.newGroup(nullptr);
    auto rect = e.display.newRect(group.get(), 10, 10, 20, 20);
    rect->fill = {1, 0, 0, 1};
    std::vector<std::optional<std::string>> written;
    const auto taken = [&](const std::optional<std::string>& path, const eng::TexturePtr&) { written.push_back(path); };
    const auto waitPaused = [&](size_t n) {
        for (int i = 0; i < 5000 && e.background.paused() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return e.background.paused();
    };
    e.background.holdAtPausePoints(true);
    writePhotoInBackground(e, *group, 1780300800, taken);
    ASSERT_EQ(waitPaused(1), 1u);
    rect->fill = {0, 0, 1, 1};
    writePhotoInBackground(e, *group, 1780300801, taken);
    ASSERT_EQ(waitPaused(2), 2u) << "both written, neither moved yet";
    e.background.holdAtPausePoints(false);
    for (int i = 0; i < 5000 && e.background.pending() > 0; ++i) {
        e.background.finish();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::sort(written.begin(), written.end());  // the one that ends first is told first
    EXPECT_EQ(written,
              (std::vector<std::optional<std::string>>{"Gallery/meer/1780300800.png", "Gallery/meer/1780300801.png"}));
    const std::pair<const char*, Rgba> photos[] = {{"1780300800.png", {255, 0, 0, 255}},
                                                   {"1780300801.png", {0, 0, 255, 255}}};
    for (const auto& [name, colour] : photos) {
        SCOPED_TRACE(name);
        const auto t = decode(photoFile(docs, name));
        ASSERT_TRUE(t);
        EXPECT_EQ(pixel(*t, t->width() / 2, t->height() / 2), colour);
        EXPECT_TRUE(pngcheckAccepts(photoFile(docs, name)));
    }
    EXPECT_EQ(h.eventTexts("capture").size(), 2u);
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PhotoFolder, DeletionReachesOnlyRegularFilesOfThePhotoFolder) {
    const std::string outside = docs + "/keep.png";
    writeBytes(outside, "precious");
    writeBytes(meer + "/1.png", "photo");
    fs::create_symlink(outside, meer + "/link.png");
    fs::create_directories(meer + "/folder.png/inside");
    struct Case {
        std::string path;
        bool deleted;
    };
    const Case cases[] = {
        {"Gallery/meer/link.png", false},  // a link, wherever it leads
        {"Gallery/meer/folder.png", false},
        {"Gallery/meer/../keep.png", false},
        {"keep.png", false},
        {outside, false},
        {"Gallery/meer/missing.png", false},
        {"Gallery/meer/1.png", true},
        {"Gallery/meer/1.png", false},  // gone already
    };
    for (const auto& c : cases) EXPECT_EQ(deletePhoto(h.engine().documents, c.path), c.deleted) << c.path;
    EXPECT_EQ(readBytes(outside), "precious");
    EXPECT_TRUE(fs::is_symlink(meer + "/link.png"));
    EXPECT_TRUE(fs::is_directory(meer + "/folder.png/inside"));
    EXPECT_FALSE(fs::exists(meer + "/1.png"));
}

TEST_F(PhotoFolder, DeletionDoesNotFollowALinkedPhotoFolder) {
    const std::string outside = docs + "/elsewhere";
    fs::create_directories(outside);
    writeBytes(outside + "/1.png", "precious");
    fs::remove_all(meer);
    fs::create_directory_symlink(outside, meer);
    // The file can be reached through the link, so the refusal comes from the linked folder and
    // not from a missing photo.
    EXPECT_FALSE(deletePhoto(h.engine().documents, "Gallery/meer/1.png"));
    EXPECT_EQ(readBytes(outside + "/1.png"), "precious");
}

}  // namespace
