// Nothing the corner says is untrue when the storage fails: a sound switch whose setting
// could not be stored springs back with a sign, "delete all", "restore" and "delete for
// good" that could not act say so in words, and what a later start finds on disk is what
// the corner showed. Over a corrupt, locked or displaced database, a read-only folder and
// a full disk.
#include <gtest/gtest.h>

#include "app/photos/photo_bin.h"
#include "parents_support.h"
#include "storage_faults.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using faults::Fault;
using faults::FaultyDocuments;
using namespace galleryphotos;
using namespace parents;

namespace {

HarnessOptions in(const FaultyDocuments& docs) {
    HarnessOptions o;
    o.documents = docs.path().string();
    return o;
}

std::string text(AppHarness& h, const std::string& id) {
    auto t = eng::as<eng::Text>(h.find(id));
    return t ? t->text : std::string("<none>");
}

std::string faultCaseName(const ::testing::TestParamInfo<Fault>& info) { return faults::faultName(info.param); }

class SoundUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SoundUnderFault, ASettingThatCannotBeStoredSpringsBackWithASign) {
    FaultyDocuments docs(GetParam());
    if (!docs.usable()) GTEST_SKIP() << "this fault needs a file system of its own";
    {
        AppHarness h(in(docs));
        passGate(h);
        // Stored while the storage is sound: the switch goes off, no sign.
        ASSERT_EQ(h.run("tap #tab_sound\nwait 100\ntap #effects_switch\nwait 600"), 0);
        EXPECT_EQ(text(h, "effects_switch_state"), "aus");
        EXPECT_EQ(h.find("setting_not_kept"), nullptr);

        docs.apply();
        ASSERT_EQ(h.run("tap #music_switch\nwait 600"), 0);
        EXPECT_EQ(text(h, "music_switch_state"), "an");
        EXPECT_NE(h.find("setting_not_kept"), nullptr);
        EXPECT_EQ(h.find("setting_not_kept")->imagePath, "images/setting_not_kept.png");
        // The world's music was not turned off for this run either.
        EXPECT_TRUE(h.app().sound.music);
        ASSERT_EQ(h.run("wait 3000"), 0);
        EXPECT_TRUE(h.findAll("setting_not_kept").empty());
        // Calm mode the same.
        ASSERT_EQ(h.run("tap #calm_switch\nwait 600"), 0);
        EXPECT_FALSE(h.app().calm);
        EXPECT_NE(h.find("setting_not_kept"), nullptr) << "calm mode not kept";
    }
    docs.lift();
    AppHarness h(in(docs));
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_sound\nwait 100"), 0);
    EXPECT_EQ(text(h, "music_switch_state"), "an");
    // The earlier setting is still there unless the fault took the file with it.
    const bool fileLost = GetParam() == Fault::Corrupt || GetParam() == Fault::Folder;
    EXPECT_EQ(text(h, "effects_switch_state"), fileLost ? "an" : "aus");
}

INSTANTIATE_TEST_SUITE_P(Faults, SoundUnderFault, ::testing::ValuesIn(faults::kAllFaults), faultCaseName);

// The photo folder's actions: whether they can act depends on the folder only (a broken
// database is no reason to fail, a read-only folder is).
bool photosMovable(Fault f) { return f != Fault::ReadOnly; }

const std::vector<std::string> kPhotos = {"1780300800.png", "1780300900.png"};

class PhotosUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PhotosUnderFault, DeleteAllSaysWhatItCouldNotDelete) {
    FaultyDocuments docs(GetParam());
    if (!docs.usable()) GTEST_SKIP() << "this fault needs a file system of its own";
    const std::string photos = (docs.path() / "Gallery/meer").string();
    {
        AppHarness h(in(docs));
        for (size_t i = 0; i < kPhotos.size(); ++i) writePhoto(h.docs(), kPhotos[i], 480, 360, int(i));
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_storage\nwait 100"), 0);
        docs.apply();
        const size_t alerts = h.eventTexts("alert").size();
        ASSERT_EQ(h.run("tap #delete_all\nwait 50\nalert 1\nwait 100"), 0);
        const auto said = h.eventTexts("alert");
        if (photosMovable(GetParam())) {
            EXPECT_EQ(said.size(), alerts + 1);  // the question only
            EXPECT_EQ(text(h, "storage_count"), "0 Fotos");
        } else {
            ASSERT_EQ(said.size(), alerts + 2);
            EXPECT_EQ(said.back(),
                      "alert \"Hinweis\" \"2 Fotos konnten nicht gelöscht werden und sind noch in der Galerie.\" "
                      "\"Ok\"");
            EXPECT_EQ(text(h, "storage_count"), "2 Fotos");
            ASSERT_EQ(h.run("alert 1\nwait 100"), 0);
        }
    }
    docs.lift();
    AppHarness h(in(docs));
    EXPECT_EQ(photoNames(h.docs()), photosMovable(GetParam()) ? std::vector<std::string>{} : kPhotos);
}

TEST_P(PhotosUnderFault, RestoreAndDeleteForGoodSayWhenTheyCouldNotAct) {
    FaultyDocuments docs(GetParam());
    if (!docs.usable()) GTEST_SKIP() << "this fault needs a file system of its own";
    {
        AppHarness h(in(docs));
        for (size_t i = 0; i < kPhotos.size(); ++i) writePhoto(h.docs(), kPhotos[i], 480, 360, int(i));
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_storage\nwait 100\ntap #delete_all\nwait 50\nalert 1\nwait 100\n"
                        "tap #tab_bin\nwait 100"),
                  0);
        ASSERT_EQ(h.findAll("bin_entry").size(), 2u);
        docs.apply();
        const size_t alerts = h.eventTexts("alert").size();
        ASSERT_EQ(h.run("tap #bin_restore\nwait 100"), 0);
        if (h.engine().alerts.open()) {
            ASSERT_EQ(h.run("alert 1\nwait 100"), 0);
        }
        ASSERT_EQ(h.run("tap #bin_delete\nwait 50\nalert 1\nwait 100"), 0);
        const auto said = h.eventTexts("alert");
        if (photosMovable(GetParam())) {
            EXPECT_EQ(said.size(), alerts + 1);  // the question only
            EXPECT_TRUE(h.findAll("bin_entry").empty());
        } else {
            ASSERT_EQ(said.size(), alerts + 3);
            EXPECT_EQ(said[alerts],
                      "alert \"Hinweis\" \"Das Foto konnte nicht zurückgeholt werden und ist noch hier.\" \"Ok\"");
            EXPECT_EQ(said.back(),
                      "alert \"Hinweis\" \"Das Foto konnte nicht gelöscht werden und ist noch hier.\" \"Ok\"");
            EXPECT_EQ(h.findAll("bin_entry").size(), 2u);
        }
    }
    docs.lift();
    AppHarness h(in(docs));
    const size_t binned = app::PhotoBin::list(h.engine().documents).size();
    EXPECT_EQ(binned, photosMovable(GetParam()) ? 0u : 2u);
    EXPECT_EQ(photoNames(h.docs()).size(), photosMovable(GetParam()) ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, PhotosUnderFault, ::testing::ValuesIn(faults::kAllFaults), faultCaseName);

}  // namespace
