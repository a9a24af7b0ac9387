// The photo folder held open: its listing, and each entry looked at from one open of it:
// a photo's size and header facts; links, folders, pipes, empty and foreign files, and
// names that leave the folder are refused; a linked photo folder is none at all.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/photos/photo_folder.h"
#include "gallery_photos.h"

using namespace galleryphotos;

namespace {

class HeldFolder : public ::testing::Test {
protected:
    apptest::AppHarness h;
    const std::string docs = h.docs();
    const std::string meer = docs + "/Gallery/meer";
};

TEST_F(HeldFolder, APhotoIsKnownByItsFileAndHeader) {
    writePhoto(docs, "1.png", 64, 48);
    const app::PhotoFolder folder(h.engine().documents);
    ASSERT_TRUE(folder.ok());
    const auto e = folder.inspect("1.png");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->width, 64);
    EXPECT_EQ(e->height, 48);
    EXPECT_EQ(e->bytes, static_cast<int64_t>(fs::file_size(photoFile(docs, "1.png"))));
    struct stat st {};
    ASSERT_EQ(::stat(photoFile(docs, "1.png").c_str(), &st), 0);
    EXPECT_EQ(e->modifiedNs, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
}

TEST_F(HeldFolder, AnythingButAPictureFileOfTheFolderIsRefused) {
    writePhoto(docs, "real.png", 32, 32);
    writePhoto(docs, "../outside.png", 32, 32);  // in Gallery/, beside the photo folder
    fs::create_symlink(photoFile(docs, "real.png"), meer + "/link.png");
    fs::create_directory(meer + "/folder.png");
    ASSERT_EQ(::mkfifo((meer + "/pipe.png").c_str(), 0600), 0);
    writeBytes(meer + "/empty.png", "");
    writeBytes(meer + "/words.png", "not a picture at all");
    writeBytes(meer + "/cut.png", readBytes(photoFile(docs, "real.png")).substr(0, 20));
    const app::PhotoFolder folder(h.engine().documents);
    for (const char* name : {"link.png", "folder.png", "pipe.png", "empty.png", "words.png", "cut.png",
                             "../outside.png", "", ".", "..", "missing.png"})
        EXPECT_FALSE(folder.inspect(name)) << name;
    EXPECT_TRUE(folder.inspect("real.png"));
}

TEST_F(HeldFolder, TheListingIsTheFoldersEntriesEachTimeItIsAsked) {
    writePhoto(docs, "a.png", 8, 8);
    writePhoto(docs, "b.png", 8, 8);
    const app::PhotoFolder folder(h.engine().documents);
    auto names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png"}));
    auto again = folder.names();
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, names);
}

// Read a share at a time, the listing gives the folder's names in the order names() gives
// them, each once (a whole listing asked for meanwhile does not move it), and nothing once
// it has ended.
TEST_F(HeldFolder, AListingReadInSharesIsTheWholeListing) {
    for (int i = 0; i < 7; ++i) writePhoto(docs, std::to_string(i) + ".png", 8, 8);
    for (size_t share : {1, 3, 7, 100}) {
        SCOPED_TRACE(share);
        app::PhotoFolder folder(h.engine().documents);
        const auto whole = folder.names();
        std::vector<std::string> read;
        for (int i = 0; i < 20; ++i) {
            const auto next = folder.nextNames(share);
            EXPECT_LE(next.size(), share);
            read.insert(read.end(), next.begin(), next.end());
            if (i == 0) {
                EXPECT_EQ(folder.names(), whole);
            }
        }
        EXPECT_EQ(read, whole);
        EXPECT_EQ(whole.size(), 7u);
        EXPECT_TRUE(folder.nextNames(share).empty());
    }
}

TEST_F(HeldFolder, ALinkedPhotoFolderIsNoFolder) {
    const std::string outside = docs + "/elsewhere";
    fs::create_directories(outside);
    writePhoto(docs, "1.png", 8, 8);
    fs::copy_file(photoFile(docs, "1.png"), outside + "/1.png");
    fs::remove_all(meer);
    fs::create_directory_symlink(outside, meer);
    const app::PhotoFolder folder(h.engine().documents);
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.names().empty());
    EXPECT_FALSE(folder.inspect("1.png"));
}

}  // namespace
