// The parents' corner's photos and storage: photos kept outside the app land in the user's
// pictures folder under Tidewisp/ with their own bytes and names that never overwrite, and
// nothing else of the user's or the app's files changes; the storage section counts the
// photos and moves them all into the bin only after its confirmation.
#include <gtest/gtest.h>

#include "parents_support.h"

using apptest::AppHarness;
using namespace galleryphotos;
using namespace parents;

namespace {

// Three photos of different bytes; the newest name comes first in the corner's grid.
void threePhotos(const std::string& docs) {
    // The last argument differs from photo to photo and so do the bytes, which lets a comparison
    // of contents notice two files being mixed up.
    writePhoto(docs, "1780300800.png", 480, 360, 1);
    writePhoto(docs, "1780300801.png", 480, 360, 2);
    writePhoto(docs, "1780300802.png", 480, 360, 3);
}

// Snapshot of the gallery folder, file name to bytes. Comparing two of them shows an added,
// missing, renamed or altered photo at once.
std::map<std::string, std::string> photoFolder(const std::string& docs) {
    return filesUnder(fs::path(docs) / "Gallery" / "meer");
}

// A missing message reads as an empty string, so the text checks fail with a readable result
// instead of following a null pointer.
std::string message(AppHarness& h) {
    auto t = eng::as<eng::Text>(h.find("keep_message"));
    return t ? t->text : std::string();
}

TEST(ParentsPhotos, TwoKeptPhotosLandInThePicturesFolderWithTheirBytesAndFreeNames) {
    UserFolders user;
    // Something of the user's with the name of one photo is already there.
    fs::create_directories(user.kept());
    writeBytes((user.kept() / "Tidewisp 2026-06-01 08.00.01.png").string(), "the user's own picture");
    AppHarness h;
    threePhotos(h.docs());
    const auto before = photoFolder(h.docs());
    passGate(h);
    ASSERT_EQ(h.run("tap #corner_photo@2\ntap #corner_photo@3\nwait 50\ntap #keep_outside\nwait 100"), 0);

    const auto kept = filesUnder(user.pictures());
    // Named by their date and time (1780300800 is 2026-06-01 08:00:00 UTC).
    EXPECT_EQ(kept, (std::map<std::string, std::string>{
                        {"Tidewisp/Tidewisp 2026-06-01 08.00.00.png", before.at("1780300800.png")},
                        {"Tidewisp/Tidewisp 2026-06-01 08.00.01.png", "the user's own picture"},
                        {"Tidewisp/Tidewisp 2026-06-01 08.00.01 (2).png", before.at("1780300801.png")}}));
    EXPECT_TRUE(filesUnder(user.home()).empty());
    EXPECT_EQ(photoFolder(h.docs()), before);
    EXPECT_NE(message(h).find("2 Fotos"), std::string::npos) << message(h);
    EXPECT_NE(message(h).find(user.kept().string()), std::string::npos) << message(h);

    // Kept again: new names again, the first copies untouched.
    ASSERT_EQ(h.run("tap #keep_outside\nwait 100"), 0);
    const auto twice = filesUnder(user.pictures());
    EXPECT_EQ(twice.size(), 5u);
    EXPECT_EQ(twice.at("Tidewisp/Tidewisp 2026-06-01 08.00.00 (2).png"), before.at("1780300800.png"));
    EXPECT_EQ(twice.at("Tidewisp/Tidewisp 2026-06-01 08.00.01 (3).png"), before.at("1780300801.png"));
}

TEST(ParentsPhotos, SelectAllKeepsEveryPhotoAndTappingAgainChoosesNone) {
    UserFolders user;
    AppHarness h;
    threePhotos(h.docs());
    passGate(h);
    ASSERT_EQ(h.run("tap #select_all\nwait 50"), 0);
    EXPECT_EQ(h.findAll("photo_check").size(), 3u);
    EXPECT_NE(h.find("photo_check", 3), nullptr);
    ASSERT_EQ(h.run("tap #keep_outside\nwait 100"), 0);
    EXPECT_EQ(filesUnder(user.kept()).size(), 3u);

    // With all photos chosen, the same button clears the choice. Keeping then copies nothing, the
    // count stays at 3 and the message asks for a selection.
    ASSERT_EQ(h.run("tap #select_all\nwait 50\ntap #keep_outside\nwait 100"), 0);
    EXPECT_EQ(h.find("photo_check"), nullptr);
    EXPECT_EQ(filesUnder(user.kept()).size(), 3u);
    EXPECT_EQ(message(h), "Tippe zuerst auf die Fotos, die Du behalten möchtest.");
}

// Many photos go one at a time, a few a frame, under a bar that shows how far it is; the
// stop button ends it, and the words say how many arrived (as many as are there).
TEST(ParentsPhotos, ManyPhotosGoOneAtATimeWithABarAndAWayToStop) {
    constexpr int kPhotos = 40;
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "whole");
        UserFolders user;
        AppHarness h;
        for (int i = 0; i < kPhotos; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png", 48, 36, i % 4);
        passGate(h);
        ASSERT_EQ(h.run("tap #select_all\nwait 50\ntap #keep_outside"), 0);
        auto fill = eng::as<eng::Rect>(h.find("keep_progress_fill"));
        ASSERT_TRUE(fill) << "a bar while it goes";
        const auto track = eng::as<eng::Rect>(eng::as<eng::Group>(h.find("keep_progress"))->child(0));
        EXPECT_GT(fill->width, 0);
        EXPECT_LT(fill->width, track->width);
        const size_t early = filesUnder(user.kept()).size();
        EXPECT_GT(early, 0u);
        EXPECT_LT(early, size_t(kPhotos));
        ASSERT_EQ(h.run(std::string(stop ? "tap #keep_stop\n" : "") + "wait 1000"), 0);
        EXPECT_EQ(h.find("keep_progress"), nullptr) << "the bar goes when it ends";
        const size_t kept = filesUnder(user.kept()).size();
        if (stop)
            EXPECT_LT(kept, size_t(kPhotos));
        else
            EXPECT_EQ(kept, size_t(kPhotos));
        EXPECT_NE(message(h).find(std::to_string(kept) + " Fotos"), std::string::npos) << message(h);
    }
}

TEST(ParentsPhotos, ALinkInThePhotoFolderIsNotCopied) {
    UserFolders user;
    AppHarness h;
    writePhoto(h.docs(), "1780300800.png");
    writeBytes((user.root() / "secret.txt").string(), "not a photo of the app");
    fs::create_symlink(user.root() / "secret.txt", fs::path(h.docs()) / "Gallery/meer/1780300900.png");
    passGate(h);
    ASSERT_EQ(h.run("tap #select_all\nwait 50\ntap #keep_outside\nwait 100"), 0);
    EXPECT_EQ(filesUnder(user.kept()).size(), 1u);
    EXPECT_TRUE(filesUnder(user.kept()).count("Tidewisp 2026-06-01 08.00.00.png"));
}

TEST(ParentsStorage, CountsThePhotosAndTheirSpace) {
    AppHarness h;
    threePhotos(h.docs());
    long long bytes = 0;
    for (const auto& [name, content] : photoFolder(h.docs())) bytes += static_cast<long long>(content.size());
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_storage\nwait 100"), 0);
    EXPECT_EQ(eng::as<eng::Text>(h.find("storage_count"))->text, "3 Fotos");
    EXPECT_EQ(eng::as<eng::Text>(h.find("storage_space"))->text,
              "Belegter Platz: " + std::to_string((bytes + 999) / 1000) + " kB");
}

TEST(ParentsStorage, DeleteAllMovesEveryPhotoIntoTheBinOnlyAfterTheConfirmation) {
    AppHarness h;
    threePhotos(h.docs());
    const auto before = photoFolder(h.docs());
    passGate(h);
    const std::string ask =
        "alert \"Alle Fotos löschen?\" \"Alle Fotos kommen in „Zuletzt gelöscht“ und bleiben dort 30 Tage.\" "
        "\"Löschen\" \"Abbrechen\"";
    ASSERT_EQ(h.run("tap #tab_storage\nwait 100\ntap #delete_all\nwait 50"), 0);
    // This has to hold before the script answers, since the numbers below refer to this alert's
    // buttons: 1 is "Löschen", 2 is "Abbrechen".
    ASSERT_EQ(h.eventTexts("alert").back(), ask);
    ASSERT_EQ(h.run("alert 2\nwait 100"), 0);
    EXPECT_EQ(photoFolder(h.docs()), before);

    ASSERT_EQ(h.run("tap #delete_all\nwait 50\nalert 1\nwait 100"), 0);
    EXPECT_TRUE(photoFolder(h.docs()).empty());
    const auto bin = filesUnder(fs::path(h.docs()) / "Gallery/.bin");
    ASSERT_EQ(bin.size(), 3u);
    // Names change on the way into the bin, so the contents alone are compared. A multiset ignores
    // the order but still counts equal contents separately.
    std::multiset<std::string> binned, original;
    for (const auto& [n, b] : bin) binned.insert(b);
    for (const auto& [n, b] : before) original.insert(b);
    EXPECT_EQ(binned, original);
    EXPECT_EQ(eng::as<eng::Text>(h.find("storage_count"))->text, "0 Fotos");
    // With no photos left the section no longer offers the deletion.
    EXPECT_EQ(h.find("delete_all"), nullptr);
}

}  // namespace
