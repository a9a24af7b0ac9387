// The picture view: its layout, the button toggle (the flag changes when a fade ends),
// the way back, and deletion: asked first in the app's dialog, "Nein" (the cross) keeps
// the photo, "Ja" (the tick) deletes it and returns to a gallery without it, and a photo
// that cannot be deleted (or a path outside the photo folder) gives the second alert and
// stays. The alerts speak English on an English device and German everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "gallery_photos.h"
#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using namespace galleryphotos;

namespace {

// The complete text of the alert event, with title, message and then the button labels in order.
// Scripts answer by that order, so "alert 1" picks "Ja" and "alert 2" picks "Nein".
const std::string ASK = "alert \"Hinweis\" \"Möchtest Du das Bild wirklich löschen?\" \"Ja\" \"Nein\"";
const std::string FAILED =
    "alert \"Hinweis\" \"Das Bild konnte nicht gelöscht werden. Bitte versuch es noch einmal.\" \"Ok\"";

// The trailing newline lets callers append further commands directly. The path goes into the JSON
// record unescaped, so it must hold no quotes or backslashes.
std::string openView(const std::string& path) { return "open picture_view {\"path\":\"" + path + "\"}\n"; }

// Finds the photo among the view's direct children by the start of its imagePath: rfind with
// position 0 matches only a prefix. The background and the buttons begin with "images/" and are
// passed over. A node whose path is plain "keep.png" matches neither prefix, so it gives null as
// well.
eng::NodePtr photoNode(AppHarness& h) {
    for (const auto& n : h.engine().screens.currentScreen()->view().children())
        if (n->imagePath.rfind("Gallery/", 0) == 0 || n->imagePath.rfind('/', 0) == 0) return n;
    return nullptr;
}

TEST(PictureView, PhotoCoversTheScreenUnderTwoButtons) {
    AppHarness h;
    writePhoto(h.docs(), "1780300800.png", 2048, 1536);
    ASSERT_EQ(h.run(openView("Gallery/meer/1780300800.png")), 0);
    const auto& layers = h.engine().screens.currentScreen()->view().children();
    // The count is asserted, not just expected, because the indexes below would run past the end
    // of a shorter list.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0]->imagePath, "images/game/select_scene_bg.jpg");
    EXPECT_EQ(layers[0]->width, 1280);
    EXPECT_NEAR(layers[0]->xScale, 0.375, 1e-9);  // covers 480 × 360
    EXPECT_EQ(layers[1]->imagePath, "Gallery/meer/1780300800.png");
    EXPECT_EQ(layers[1]->width, 2048);
    // 480 / 2048 is 0.234375, and 1536 times that is 360, so a 4:3 photo fills the 480 × 360
    // screen exactly.
    EXPECT_NEAR(layers[1]->xScale, 480.0 / 2048, 1e-9);
    for (const auto& l : {layers[0], layers[1]}) {
        // Half of 480 × 360: both pictures are placed by their centres.
        EXPECT_EQ(l->x, 240);
        EXPECT_EQ(l->y, 180);
    }
    EXPECT_EQ(layers[2]->id, "trash_button");
    EXPECT_EQ(layers[2]->x, 450);
    EXPECT_EQ(layers[3]->id, "back_button");
    EXPECT_EQ(layers[3]->x, 30);
    for (const auto& b : {layers[2], layers[3]}) {
        EXPECT_EQ(b->y, 30);
        EXPECT_EQ(b->xScale, 0.25);
        EXPECT_EQ(b->imagePath, b->id == "back_button" ? "images/back_button.png" : "images/trash_160.png");
    }
}

TEST(PictureView, TapsOnThePictureFadeTheButtonsOutAndIn) {
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    // 250 ms after the tap the fade is still under way, which the alphas strictly between 0 and 1
    // confirm.
    ASSERT_EQ(h.run(openView("Gallery/meer/1.png") + "tap 240 200\nwait 250"), 0);
    // These pointers are kept across the later scripts, so each check reads the same two nodes.
    // findAll also returns nodes that are not shown, which find would skip.
    const auto back = h.findAll("back_button").at(0), trash = h.findAll("trash_button").at(0);
    EXPECT_GT(back->alpha, 0);
    EXPECT_LT(back->alpha, 1);
    // Mid-fade the flag still says "shown": the second tap fades out again.
    ASSERT_EQ(h.run("tap 240 200\nwait 500"), 0);
    EXPECT_EQ(back->alpha, 0);
    EXPECT_EQ(trash->alpha, 0);
    // Faded out, the buttons take no taps: this one reaches the picture and fades them in.
    const size_t gotos = h.events("goto").size();
    // (30, 30) is the centre of the back button. If it still took taps, this one would add a goto
    // event, hence the count taken before it.
    ASSERT_EQ(h.run("tap 30 30\nwait 500"), 0);
    EXPECT_EQ(h.events("goto").size(), gotos);
    EXPECT_EQ(back->alpha, 1);
    EXPECT_EQ(trash->alpha, 1);
    EXPECT_TRUE(h.events("sound").empty());
}

TEST(PictureView, BackSlidesRightToTheGallery) {
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    // The wait outlasts the 700 ms slide, so the removal of the old view is already among the
    // events when it is timed.
    ASSERT_EQ(h.run(openView("Gallery/meer/1.png") + "tap #back_button\nwait 800"), 0);
    EXPECT_EQ(h.eventTexts("goto").back(), "goto gallery slideRight 700");
    EXPECT_EQ(timeOf(h, "remove picture_view") - timeOf(h, "goto gallery slideRight 700"), 700);
}

TEST(PictureView, DeletingTheOnlyPhotoReturnsToAnEmptyGallery) {
    AppHarness h;
    writePhoto(h.docs(), "1780300800.png");
    const std::string file = photoFile(h.docs(), "1780300800.png");
    // From the gallery: the photo, its picture view, "Nein" first.
    ASSERT_EQ(h.run("open gallery\nwait 1000\ntap #image\nwait 1500\nexpect screen picture_view\n"
                    "tap #trash_button"),
              0);
    EXPECT_EQ(h.eventTexts("alert").back(), ASK);
    // The second label is "Nein". The wait gives a deletion started by mistake time to show up in
    // the checks below.
    ASSERT_EQ(h.run("alert 2\nwait 500"), 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(photoNode(h));
    EXPECT_EQ(h.engine().screens.current(), "picture_view");
    // Showing the gallery has left a thumbnail here. Without this check the later one for an empty
    // folder could pass without anything having been deleted.
    EXPECT_FALSE(fs::is_empty(h.docs() + "/Gallery/.thumbs"));

    ASSERT_EQ(h.run("tap #trash_button\nalert 1"), 0);
    // The moment of the answer, from which the times below are counted. The engine's clock moves
    // with the script's waits, so they can be compared exactly.
    const double yes = h.engine().clock.now();
    EXPECT_FALSE(photoNode(h));  // off the screen at once
    EXPECT_TRUE(fs::exists(file));
    ASSERT_EQ(h.run("wait 50"), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_empty(h.docs() + "/Gallery/.thumbs"));
    EXPECT_EQ(h.eventTexts("goto").back(), "goto gallery crossFade 700");
    // The file goes and the transition starts 50 ms after the answer, so the "wait 50" above just
    // reaches both.
    EXPECT_EQ(timeOf(h, "goto gallery crossFade 700"), yes + 50);
    ASSERT_EQ(h.run("wait 4000\nexpect screen gallery"), 0);
    // 50 ms until the transition starts plus 700 ms of cross-fade.
    EXPECT_EQ(timeOf(h, "remove picture_view"), yes + 750);
    EXPECT_TRUE(h.findAll("image").empty());
    // The two alerts are the two questions, one answered "Nein" and one "Ja".
    EXPECT_EQ(h.eventTexts("alert").size(), 2u);  // no failure alert
}

// Reads a text node that is shown. If there is none by that id, "(none)" makes the failed
// comparison readable instead of crashing the test.
std::string textOf(AppHarness& h, const std::string& id) {
    const auto text = eng::as<eng::Text>(h.find(id));
    return text ? text->text : "(none)";
}

TEST(PictureView, TheDeleteQuestionIsAModalDialogAnsweredByItsPictureButtons) {
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    const std::string file = photoFile(h.docs(), "1.png");
    ASSERT_EQ(h.run(openView("Gallery/meer/1.png") + "tap #trash_button"), 0);
    EXPECT_EQ(textOf(h, "alert_title"), "Hinweis");
    EXPECT_EQ(textOf(h, "alert_message"), "Möchtest Du das Bild wirklich löschen?");
    // Each answer is a group whose first child is its picture, so the image paths are read from
    // child(0), not from the group.
    const auto tick = eng::as<eng::Group>(h.find("alert_yes")), cross = eng::as<eng::Group>(h.find("alert_no"));
    ASSERT_TRUE(tick && cross);
    EXPECT_EQ(tick->child(0)->imagePath, "images/dialog/alert_yes.png");
    EXPECT_EQ(cross->child(0)->imagePath, "images/dialog/alert_no.png");
    EXPECT_EQ(h.find("alert_panel")->imagePath, "images/dialog/alert_panel.png");

    // Beneath the dialog neither the picture nor the buttons answer.
    ASSERT_EQ(h.run("tap 240 300\ntap #trash_button\ntap #back_button\nwait 800"), 0);
    EXPECT_EQ(h.findAll("back_button").at(0)->alpha, 1) << "no fade";
    EXPECT_EQ(h.eventTexts("alert").size(), 1u);
    EXPECT_EQ(h.engine().screens.current(), "picture_view");

    // Taps the cross itself instead of using the script's "alert 2". The wait lets a fade show,
    // should the same tap also have reached the picture beneath.
    ASSERT_EQ(h.run("tap #alert_no\nwait 500"), 0);
    EXPECT_FALSE(h.find("alert"));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(photoNode(h));
    EXPECT_EQ(h.findAll("back_button").at(0)->alpha, 1) << "the answering tap went no further";
    EXPECT_EQ(h.engine().screens.current(), "picture_view");

    ASSERT_EQ(h.run("tap #trash_button\ntap #alert_yes"), 0);
    EXPECT_FALSE(h.find("alert"));
    EXPECT_FALSE(photoNode(h));
    ASSERT_EQ(h.run("wait 50"), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(h.eventTexts("goto").back(), "goto gallery crossFade 700");
}

// One device language and what its alerts must say. `ask` and `failed` are complete event texts
// including the button labels, while `title` is the bare title as the dialog shows it.
struct LanguageCase {
    const char* lang;
    std::string title, ask, failed;
};

class PictureViewLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PictureViewLanguage, AlertsShowTheTextsOfTheDevicesLanguage) {
    const auto& c = GetParam();
    apptest::HarnessOptions o;
    // The harness passes this on as both the language and the locale of the device.
    o.lang = c.lang;
    AppHarness h(o);
    writePhoto(h.docs(), "1.png");
    fs::copy_file(photoFile(h.docs(), "1.png"), h.docs() + "/keep.png");
    ASSERT_EQ(h.run(openView("keep.png") + "tap #trash_button"), 0);  // outside the photo folder: fails
    EXPECT_EQ(h.eventTexts("alert").back(), c.ask);
    // Cuts the expected event after the question mark and the quote behind it, which drops the
    // button labels: alert "Note" "Do you really want to delete this picture?" remains. This needs
    // `ask` to hold its first question mark at the end of the message.
    EXPECT_EQ("alert \"" + textOf(h, "alert_title") + "\" \"" + textOf(h, "alert_message") + "\"",
              c.ask.substr(0, c.ask.find('?') + 2))
        << "the event shows what the dialog shows";
    // Answers "yes" to the question. The wait has to exceed the 50 ms that pass before the
    // deletion is tried, or the failure alert would not be there yet.
    ASSERT_EQ(h.run("alert 1\nwait 100"), 0);
    EXPECT_EQ(h.eventTexts("alert").back(), c.failed);
    EXPECT_EQ(textOf(h, "alert_title"), c.title);
    EXPECT_FALSE(h.find("alert_no")) << "one answer: the tick alone";
    ASSERT_EQ(h.run("tap #alert_yes"), 0);
    EXPECT_FALSE(h.find("alert"));
}

const std::string ASK_EN = "alert \"Note\" \"Do you really want to delete this picture?\" \"Yes\" \"No\"";
const std::string FAILED_EN = "alert \"Note\" \"The picture could not be deleted. Please try again.\" \"OK\"";

// Regional codes must give the same texts as their language, and French stands for the languages
// that fall back to German. The code is also the test's name, where gtest takes only letters,
// digits and underscores, so write en_GB and not en-GB.
INSTANTIATE_TEST_SUITE_P(Languages, PictureViewLanguage,
                         ::testing::Values(LanguageCase{"de", "Hinweis", ASK, FAILED},
                                           LanguageCase{"de_AT", "Hinweis", ASK, FAILED},
                                           LanguageCase{"en", "Note", ASK_EN, FAILED_EN},
                                           LanguageCase{"en_GB", "Note", ASK_EN, FAILED_EN},
                                           LanguageCase{"fr_FR", "Hinweis", ASK, FAILED}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.lang); });

// A script that opens the view shown already gets a fresh view of the photo it names, so
// the trash deletes that photo and never the one shown before.
TEST(PictureView, OpeningItAgainShowsAndDeletesTheNewPhoto) {
    AppHarness h;
    writePhoto(h.docs(), "1.png", 480, 360, 1);
    writePhoto(h.docs(), "2.png", 480, 360, 2);
    ASSERT_EQ(h.run(openView("Gallery/meer/1.png") + "wait 100\n" + openView("Gallery/meer/2.png") + "wait 100\n"), 0);
    // Stops the test here if there is no photo, since the next line dereferences the node.
    ASSERT_TRUE(photoNode(h));
    EXPECT_EQ(photoNode(h)->imagePath, "Gallery/meer/2.png");
    EXPECT_EQ(h.engine().display.screensLayer()->numChildren(), 1u) << "one view, the new one";
    ASSERT_EQ(h.run("tap #trash_button\nalert 1\nwait 100\n"), 0);
    EXPECT_TRUE(fs::exists(photoFile(h.docs(), "1.png")));
    EXPECT_FALSE(fs::exists(photoFile(h.docs(), "2.png")));
}

// A photo named in another encoding than UTF-8 still gives a dump that is valid JSON.
TEST(PictureView, TheDumpOfAPhotoWithALatin1NameIsValidJson) {
    AppHarness h;
    // One byte, é in Latin-1 and not valid UTF-8 on its own. The escape ends at the dot because
    // that is no hex digit. The file system must accept such a name.
    writePhoto(h.docs(), "caf\xE9.png");
    const std::string dump = h.docs() + "/tree.json";
    ASSERT_EQ(h.run("open gallery\nwait 1500\ndump " + dump + "\n"), 0);
    const std::string text = readBytes(dump);
    EXPECT_NE(text.find("Gallery/meer/caf\\u00e9.png"), std::string::npos);
    EXPECT_TRUE(eng::Value::parse(text));
}

// A photo path whose deletion must fail. `path` and `survivor` are relative to the documents
// folder, and `what` becomes the test's name.
struct UndeletableCase {
    const char* what;
    std::string path;
    std::function<void(const std::string& docs)> prepare;  // after the view was opened
    std::string survivor;                                  // must still exist afterwards
};

class PictureViewUndeletable : public ::testing::TestWithParam<UndeletableCase> {};

TEST_P(PictureViewUndeletable, FailureAlertAndEverythingStays) {
    const auto& c = GetParam();
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    writePhoto(h.docs(), "2.png");
    fs::copy_file(photoFile(h.docs(), "2.png"), h.docs() + "/keep.png");
    ASSERT_EQ(h.run(openView(c.path)), 0);
    c.prepare(h.docs());
    for (int attempt = 0; attempt < 2; ++attempt) {  // deleting again repeats the attempt
        // The first "alert 1" says "Ja" to the question; the one further down closes the failure
        // alert with its only button.
        ASSERT_EQ(h.run("tap #trash_button\nalert 1\nwait 100"), 0);
        EXPECT_EQ(h.eventTexts("alert").back(), FAILED);
        ASSERT_EQ(h.run("alert 1\nwait 800"), 0);
        EXPECT_EQ(h.engine().screens.current(), "picture_view");
        // The photo taken off the screen at "Ja" is not put back after the failure, yet the trash
        // still works in the second round.
        EXPECT_FALSE(photoNode(h));
    }
    // fs::exists follows links, so in the link case this needs both the link and the keep.png it
    // points to.
    EXPECT_TRUE(fs::exists(h.docs() + "/" + c.survivor)) << c.survivor;
    EXPECT_TRUE(fs::exists(h.docs() + "/keep.png"));
    EXPECT_TRUE(fs::exists(photoFile(h.docs(), "2.png")));
    EXPECT_EQ(h.eventTexts("goto").size(), 2u);  // the intro and the `open`
}

// The four ways to fail: a folder in the photo's place, a path that starts in the photo folder but
// resolves to keep.png outside it, a path plainly outside it, and a link inside it that leads out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureViewUndeletable,
    ::testing::Values(
        UndeletableCase{"folder", "Gallery/meer/1.png",
                        [](const std::string& d) {
                            // The file must go first, as create_directories cannot make a folder
                            // where a file has the name. The inner folder keeps the new one from
                            // being empty, so only a recursive delete could remove it.
                            fs::remove(photoFile(d, "1.png"));
                            fs::create_directories(photoFile(d, "1.png") + "/inside");
                        },
                        "Gallery/meer/1.png/inside"},
        UndeletableCase{"climbs out", "Gallery/meer/../../keep.png", [](const std::string&) {}, "keep.png"},
        UndeletableCase{"other folder", "keep.png", [](const std::string&) {}, "keep.png"},
        UndeletableCase{"link", "Gallery/meer/link.png",
                        [](const std::string& d) { fs::create_symlink(d + "/keep.png", photoFile(d, "link.png")); },
                        "Gallery/meer/link.png"}),
    [](const auto& caseInfo) {
        std::string n = caseInfo.param.what;
        // gtest allows no spaces in test names: "climbs out" becomes "climbs_out".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

}  // namespace
