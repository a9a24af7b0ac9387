// Recently deleted photos: the picture view's deletion moves the photo into the bin with
// its bytes, the corner lists it with its date and brings it back (under a free name when
// its own is taken) or deletes it for good, start-up purges what is 30 days old by the
// wall clock, and no link planted in the folders is followed.
#include <gtest/gtest.h>
#include "case_name.h"

#include <algorithm>

#include "app/photos/photo_bin.h"
#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace galleryphotos;
using namespace parents;

namespace {

const std::string PHOTO = "1780300800.png";

// The photos of a folder (the bin keeps its photos' thumbnails in a folder of its own).
std::map<std::string, std::string> folder(const AppHarness& h, const std::string& rel) {
    auto files = filesUnder(fs::path(h.docs()) / rel);
    std::erase_if(files, [](const auto& f) { return f.first.rfind(".thumbs/", 0) == 0; });
    return files;
}

// Deletes `name` in the picture view, as a child does: trash, "Ja".
std::string deleteInPictureView(const std::string& name) {
    return "open picture_view {\"path\":\"Gallery/meer/" + name +
           "\"}\nwait 100\ntap #trash_button\nalert 1\nwait 900\n";
}

// A documents folder that outlives one harness (a restart keeps it), removed at the end.
struct KeptDocuments {
    KeptDocuments() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names have one
        path = (fs::temp_directory_path() / ("tidewisp_kept_" + std::to_string(::getpid()) + "_" + name)).string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~KeptDocuments() { fs::remove_all(path); }
    std::string path;
};

HarnessOptions at(const std::string& clock, const std::string& docs = "") {
    HarnessOptions o;
    o.clock = clock;
    o.documents = docs;
    return o;
}

TEST(PhotoBin, DeleteMovesThePhotoIntoTheBinAndRestoreBringsTheSameBytesBack) {
    AppHarness h;
    writePhoto(h.docs(), PHOTO, 480, 360, 2);
    const std::string bytes = readBytes(photoFile(h.docs(), PHOTO));
    ASSERT_EQ(h.run(deleteInPictureView(PHOTO) + "expect screen gallery\nexpect nofile Gallery/meer/" + PHOTO), 0);
    EXPECT_EQ(h.findAll("image").size(), 0u);
    const auto bin = folder(h, "Gallery/.bin");
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin.begin()->second, bytes);

    passGate(h);
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100"), 0);
    ASSERT_EQ(h.findAll("bin_entry").size(), 1u);
    EXPECT_EQ(eng::as<eng::Text>(h.find("bin_date"))->text, "Gelöscht am 01.06.2026");
    ASSERT_EQ(h.run("tap #bin_restore\nwait 100"), 0);
    EXPECT_EQ(folder(h, "Gallery/meer"), (std::map<std::string, std::string>{{PHOTO, bytes}}));
    EXPECT_TRUE(folder(h, "Gallery/.bin").empty());
    EXPECT_EQ(h.find("bin_entry"), nullptr);
    ASSERT_EQ(h.run("open gallery\nwait 1500"), 0);
    EXPECT_EQ(h.findAll("image").size(), 1u);
}

TEST(PhotoBin, ARestoredPhotoWhoseNameIsTakenGetsAFreeOne) {
    AppHarness h;
    writePhoto(h.docs(), PHOTO, 480, 360, 1);
    const std::string deleted = readBytes(photoFile(h.docs(), PHOTO));
    ASSERT_EQ(h.run(deleteInPictureView(PHOTO)), 0);
    // A new photo has been written under the same name meanwhile, and its first free name too.
    writePhoto(h.docs(), PHOTO, 480, 360, 3);
    writePhoto(h.docs(), "1780300800_1.png", 480, 360, 4);
    const auto taken = folder(h, "Gallery/meer");
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100\ntap #bin_restore\nwait 100"), 0);
    auto expected = taken;
    expected["1780300800_2.png"] = deleted;
    EXPECT_EQ(folder(h, "Gallery/meer"), expected);
}

TEST(PhotoBin, DeleteForGoodLeavesTheGalleryAlone) {
    AppHarness h;
    writePhoto(h.docs(), PHOTO);
    writePhoto(h.docs(), "1780300900.png", 480, 360, 5);
    ASSERT_EQ(h.run(deleteInPictureView(PHOTO)), 0);
    const auto gallery = folder(h, "Gallery/meer");
    passGate(h);
    const auto bin = folder(h, "Gallery/.bin");
    // Asked first: "Abbrechen" keeps it, "Löschen" deletes it.
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100\ntap #bin_delete\nwait 50"), 0);
    EXPECT_EQ(h.eventTexts("alert").back(),
              "alert \"Endgültig löschen?\" \"Das Foto lässt sich danach nicht mehr zurückholen.\" \"Löschen\" "
              "\"Abbrechen\"");
    ASSERT_EQ(h.run("alert 2\nwait 100"), 0);
    EXPECT_EQ(folder(h, "Gallery/.bin"), bin);
    ASSERT_EQ(h.run("tap #bin_delete\nwait 50\nalert 1\nwait 100"), 0);
    EXPECT_TRUE(folder(h, "Gallery/.bin").empty());
    EXPECT_EQ(h.find("bin_entry"), nullptr);
    EXPECT_EQ(folder(h, "Gallery/meer"), gallery);
}

// A name near the file system's limit of 255 bytes: its bin name would pass it, so the
// bin holds it under a shorter name and keeps its own name in a record; it is listed,
// restored under its own name with its bytes, or deleted for good with its record.
TEST(PhotoBin, APhotoWithALongNameStillGoesToTheBinAndComesBackUnderItsName) {
    std::string umlauts;
    for (int i = 0; i < 80; ++i) umlauts += "\xc3\xbc";  // 160 bytes of "ü", two bytes a letter
    const std::vector<std::string> names = {std::string(251, 'a') + ".png", umlauts + std::string(89, 'b') + ".png",
                                            std::string(230, 'c') + ".png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        AppHarness h;
        writePhoto(h.docs(), "short.png", 48, 36, 3);  // the writer's hidden temporary name would be too long
        fs::rename(photoFile(h.docs(), "short.png"), photoFile(h.docs(), name));
        const std::string bytes = readBytes(photoFile(h.docs(), name));
        const auto& docs = h.engine().documents;
        ASSERT_TRUE(app::PhotoBin::moveToBin(docs, "Gallery/meer/" + name, 1780300800));
        EXPECT_TRUE(photoNames(h.docs()).empty());
        const auto entries = app::PhotoBin::list(docs);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].photoName, name);
        EXPECT_LE(entries[0].binName.size(), app::PhotoBin::MAX_BIN_NAME);
        // Shortened before its ending, by whole letters: no half "ü" before the "~".
        const std::string& binned = entries[0].binName;
        const size_t tilde = binned.rfind("~.png");
        ASSERT_NE(tilde, std::string::npos) << binned;
        EXPECT_NE(static_cast<unsigned char>(binned[tilde - 1]), 0xC3) << binned;
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_bin\nwait 100\nexpect visible #bin_entry\ntap #bin_restore\nwait 100"), 0);
        EXPECT_EQ(photoNames(h.docs()), std::vector<std::string>{name});
        EXPECT_EQ(readBytes(photoFile(h.docs(), name)), bytes);
        EXPECT_TRUE(folder(h, "Gallery/.bin").empty()) << "the record goes with it";

        ASSERT_TRUE(app::PhotoBin::moveToBin(docs, "Gallery/meer/" + name, 1780300900));
        ASSERT_TRUE(app::PhotoBin::erase(docs, app::PhotoBin::list(docs).at(0).binName));
        EXPECT_TRUE(folder(h, "Gallery/.bin").empty());
    }
}

TEST(PhotoBin, TheBinListsNewestDeletionsFirst) {
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    writePhoto(h.docs(), "2.png");
    ASSERT_EQ(h.run(deleteInPictureView("1.png") + "wait 5000\n" + deleteInPictureView("2.png")), 0);
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100"), 0);
    const auto rows = h.findAll("bin_entry");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->fields.at("name").find("-2.png"), std::string::npos);
    EXPECT_NE(rows[1]->fields.at("name").find("-1.png"), std::string::npos);
}

// Start-up purges by the wall clock: a photo deleted at 10:00 on 1 June stays through
// the 29th day and is gone from 30 days on.
struct PurgeCase {
    std::string clock;
    bool kept;
};

class BinPurge : public ::testing::TestWithParam<PurgeCase> {};

TEST_P(BinPurge, EntriesOlderThanThirtyDaysVanishAtStart) {
    KeptDocuments kept;
    const std::string docs = kept.path;
    {
        AppHarness first(at("2026-06-01 10:00:00", docs));
        writePhoto(docs, PHOTO);
        ASSERT_EQ(first.run(deleteInPictureView(PHOTO)), 0);
    }
    const auto inBin = filesUnder(fs::path(docs) / "Gallery/.bin");
    ASSERT_EQ(inBin.size(), 1u);
    {
        AppHarness later(at(GetParam().clock, docs));
        EXPECT_EQ(filesUnder(fs::path(docs) / "Gallery/.bin").size(), GetParam().kept ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, BinPurge,
    ::testing::Values(PurgeCase{"2026-06-01 10:00:05", true}, PurgeCase{"2026-06-30 10:00:00", true},
                      PurgeCase{"2026-07-01 09:59:59", true}, PurgeCase{"2026-07-01 10:00:00", false},
                      PurgeCase{"2026-09-01 08:00:00", false}),
    [](const auto& testCase) {
        return test_names::caseName({testCase.param.clock, testCase.param.kept ? "Kept" : "Purged"});
    });

TEST(PhotoBin, NoLinkPlantedInTheFoldersIsFollowed) {
    const fs::path outside = fs::temp_directory_path() / ("tidewisp_outside_" + std::to_string(::getpid()));
    fs::remove_all(outside);
    fs::create_directories(outside);
    writeBytes((outside / "keep.txt").string(), "someone else's file");
    KeptDocuments kept;
    const std::string docs = kept.path;
    {
        AppHarness h(at("2026-06-01 10:00:00", docs));
        // An old-looking bin entry that is a link to a file outside: never deleted through.
        fs::create_directories(fs::path(docs) / "Gallery/.bin");
        fs::create_symlink(outside / "keep.txt", fs::path(docs) / "Gallery/.bin/1000-0-keep.png");
    }
    {
        AppHarness h(at("2026-08-01 10:00:00", docs));
        EXPECT_EQ(readBytes((outside / "keep.txt").string()), "someone else's file");
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_bin\nwait 100"), 0);
        EXPECT_EQ(h.find("bin_entry"), nullptr);
    }
    // A bin folder that is itself a link: the photo stays where it is.
    fs::remove_all(fs::path(docs) / "Gallery/.bin");
    fs::create_directory_symlink(outside, fs::path(docs) / "Gallery/.bin");
    {
        AppHarness h(at("2026-08-01 10:00:00", docs));
        writePhoto(docs, PHOTO);
        ASSERT_EQ(h.run(deleteInPictureView(PHOTO) + "expect file Gallery/meer/" + PHOTO), 0);
        EXPECT_EQ(h.eventTexts("alert").back(),
                  "alert \"Hinweis\" \"Das Bild konnte nicht gelöscht werden. Bitte versuch es noch einmal.\" \"Ok\"");
        EXPECT_EQ(filesUnder(outside).size(), 1u);
    }
    fs::remove_all(outside);
}

}  // namespace

// A bin row shows a stamp of its photo at the pixels of its cell, never the whole photo:
// a long bin would otherwise hold every deleted photo at full size. The stamp is the
// photo's own picture (its colours where it shows).
TEST(PhotoBin, RowsHoldStampsOfThePhotosNotThePhotos) {
    AppHarness h;
    for (int seed : {1, 5}) writePhoto(h.docs(), std::to_string(seed) + ".png", 2048, 1536, seed);
    ASSERT_EQ(h.run(deleteInPictureView("1.png") + deleteInPictureView("5.png")), 0);
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100"), 0);
    ASSERT_EQ(h.findAll("bin_entry").size(), 2u);

    std::vector<const eng::Image*> stamps;
    std::function<void(const eng::Node&)> collect = [&](const eng::Node& n) {
        if (const auto* image = dynamic_cast<const eng::Image*>(&n);
            image && image->imagePath.find(".bin/") != std::string::npos)
            stamps.push_back(image);
        if (const auto* g = dynamic_cast<const eng::Group*>(&n))
            for (const auto& c : g->children()) collect(*c);
    };
    collect(h.engine().display.stage());
    ASSERT_EQ(stamps.size(), 2u);
    const double ppu = h.engine().display.metrics().pixelsPerUnit;
    for (const eng::Image* stamp : stamps) {
        SCOPED_TRACE(stamp->imagePath);
        ASSERT_NE(stamp->texture, nullptr);
        const double shownWidth = stamp->width * stamp->xScale * ppu, shownHeight = stamp->height * stamp->yScale * ppu;
        EXPECT_EQ(stamp->texture->width(), static_cast<int>(std::ceil(shownWidth)));
        EXPECT_EQ(stamp->texture->height(), static_cast<int>(std::ceil(shownHeight)));
        EXPECT_LT(stamp->texture->width(), 2048 / 4) << "far smaller than the photo";
        EXPECT_EQ(stamp->width, 2048) << "drawn at the photo's size all the same";
        // The gradient's right end is red, its lower end green; blue tells the photo.
        const int seed = stamp->imagePath.find("-5.png") != std::string::npos ? 5 : 1;
        const SDL_Surface* s = stamp->texture->surface();
        const auto* corner = static_cast<const uint8_t*>(s->pixels) + (s->h - 1) * s->pitch + 4 * (s->w - 1);
        EXPECT_GT(corner[0], 240);
        EXPECT_GT(corner[1], 240);
        EXPECT_NEAR(corner[2], seed * 40, 1);
        EXPECT_EQ(corner[3], 255);
    }
}
