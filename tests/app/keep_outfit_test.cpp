// Kept outfits: what a figure wears is written at every change and is on the figure again,
// at once and without a sound of putting on, when the child comes back to it, from the
// scene picker or after a restart; a record can name an outfit instead; start again takes
// everything off (flying back into the wardrobe) and undo puts it on again. A kept outfit
// that cannot be read, and a database that cannot be written, change nothing for the child.
#include <fstream>
#include <functional>
#include <memory>

#include "case_name.h"
#include "gallery_photos.h"

#include "app/family/cubbies.h"
#include "keep_support.h"
#include "parents_support.h"

using namespace keeptest;
using dressup_test::kElf1;
using dressup_test::kMermaid2;

namespace {

// The full path, as a record names an item and as a worn item reports its picture; the drags take
// the bare file name.
constexpr const char* kTopPath = "images/game_tidewisp/items/meerjungfrau/oberteile/Oberteil3.png";

// Extra members are spliced in before the record's closing brace: {"a":1} with "b":2 becomes
// {"a":1,"b":2}. The record must therefore end in its brace and already have a member, and extra
// comes without braces of its own.
std::string openScreen(const Figure& f, const std::string& extra = "") {
    std::string record = dressup_test::recordOf(f);
    if (!extra.empty()) record = record.substr(0, record.size() - 1) + "," + extra + "}";
    return std::string("open ") + f.screen + " " + record + "\n";
}

/// Dresses the mermaid in a top and a side fin with its mirrored copy.
void dressMermaid(apptest::AppHarness& h) {
    // Both items are dropped on the middle of the figure's frame, so a dress-up screen must
    // already be open. The result is three worn entries, as the fin brings its copy. A failed
    // ASSERT leaves only this helper, which is why callers check the count themselves.
    const eng::Point centre = dressup_test::screenOf(h)->scene().frameCentre;
    dressup_test::openCategory(h, "oberteile");
    ASSERT_TRUE(dressup_test::dragItem(h, "oberteile", "Oberteil3.png", centre));
    dressup_test::openCategory(h, "seitenflossen");
    ASSERT_TRUE(dressup_test::dragItem(h, "seitenflossen", "Seitenflosse1_2Mal_kontern.png", centre));
}

// Comes back to the same figure in two ways, through the scene picker within one run and with a
// new app on the same folder, and compares both with what was worn at first. A second figure then
// shows that outfits are kept per figure.
TEST(KeptOutfit, TheFigureWearsItAgainAtOnceAfterTheWayBackAndAfterARestart) {
    KeptDocuments docs;
    std::vector<Worn> dressed;
    {
        apptest::AppHarness h(docs.options());
        dressup_test::openDressed(h, kMermaid2);
        dressMermaid(h);
        dressed = wornOf(*dressup_test::screenOf(h));
        ASSERT_EQ(3u, dressed.size()) << "a top, a fin and its copy";

        ASSERT_EQ(0, h.run("tap #home_button\nwait 1000\nexpect screen select_scene"));
        // Counted after leaving and before coming back, so any sound of putting on would raise the
        // number.
        const size_t sounds = h.eventTexts("sound").size();
        // After only 50 ms the figure is still fading in. Items that flew in would not be in their
        // places yet, so equal positions here mean that there was no flight.
        ASSERT_EQ(0, h.run(openScreen(kMermaid2) + "wait 50"));
        app::DressUpScreen* s = dressup_test::screenOf(h);
        ASSERT_TRUE(s);
        expectSameWorn(dressed, wornOf(*s), "on entering: already in place, no flight");
        // An entry may have no node; those are skipped.
        for (const auto& [slot, worn] : s->wardrobe()->outfit().entries())
            if (worn.node) {
                EXPECT_LT(worn.node->alpha, 1) << slot << " fades in with the figure";
            }
        EXPECT_EQ(sounds, h.eventTexts("sound").size()) << "no sound of putting on";
        ASSERT_EQ(0, h.run("wait " + std::to_string(dressup_test::kSettleMs)));
        expectSameWorn(dressed, wornOf(*s), "once the wardrobe is open");
        for (const auto& [slot, worn] : s->wardrobe()->outfit().entries())
            if (worn.node) {
                // By now the fade is over. A higher index in the view is drawn later, so the
                // checks below mean that the item lies in front.
                EXPECT_TRUE(worn.node->isShown()) << slot;
                // Above the whitened scene and the figure, as a worn item put on by hand.
                EXPECT_GT(s->view().indexOf(worn.node.get()), s->view().indexOf(s->wardrobe()->layer().get())) << slot;
                EXPECT_GT(s->view().indexOf(worn.node.get()), s->view().indexOf(s->scene().figureFrame.get())) << slot;
            }
    }
    apptest::AppHarness restarted(docs.options());
    dressup_test::openDressed(restarted, kMermaid2);
    expectSameWorn(dressed, wornOf(*dressup_test::screenOf(restarted)), "after a restart");
    dressup_test::openDressed(restarted, kElf1);
    EXPECT_TRUE(wornOf(*dressup_test::screenOf(restarted)).empty()) << "another figure keeps its own";
}

// Two children take turns in the order apple, owl, apple. The owl comes while the apple's outfit
// is already kept, which would reveal a shared record, and the last turn shows that the owl's
// visit did not replace it.
TEST(KeptOutfit, EachChildOfACubbyKeepsItsOwn) {
    KeptDocuments docs;
    apptest::AppHarness h(docs.options());
    parents::passGate(h);
    // Adds both symbols and switches the children on, which the cubby taps below need.
    ASSERT_EQ(0, h.run("tap #tab_children\nwait 100\ntap #children_symbol_owl\nwait 50\n"
                       "tap #children_symbol_apple\nwait 50\ntap #children_on\nwait 100"));
    const auto playAs = [&](const std::string& symbol) {
        ASSERT_EQ(0, h.run("open select_game\nwait 1000"));
        // A child still chosen is released first, so that the tap on the wanted symbol starts from
        // no choice.
        if (h.app().cubbies->chosen()) {
            ASSERT_EQ(0, h.run("tap #cubby_chosen\nwait 200"));
        }
        ASSERT_EQ(0, h.run("tap #cubby_" + symbol + "\nwait 200"));
        ASSERT_EQ(symbol, h.app().cubbies->chosen().value_or(""));
    };
    // Opens the mermaid anew on every call, so what it returns is the outfit kept for the child
    // chosen at that moment.
    const auto wornNow = [&] {
        dressup_test::openDressed(h, kMermaid2);
        app::DressUpScreen* s = dressup_test::screenOf(h);
        return s ? wornOf(*s) : std::vector<Worn>{};
    };

    playAs("apple");
    ASSERT_TRUE(wornNow().empty());
    dressMermaid(h);
    const std::vector<Worn> apples = wornOf(*dressup_test::screenOf(h));
    ASSERT_EQ(3u, apples.size());

    playAs("owl");
    EXPECT_TRUE(wornNow().empty()) << "the first child does not wear what another child made";
    playAs("apple");
    expectSameWorn(apples, wornNow(), "the second child's outfit waits for it");
}

// The folder starts out empty, so the top can only come from the record. That first opening also
// keeps it, and the two records that do not fit then fall back to this kept top.
TEST(KeptOutfit, ARecordNamingAnOutfitOpensDressedAndOneThatDoesNotFitIsPassedOver) {
    KeptDocuments docs;
    apptest::AppHarness h(docs.options());
    // One member for openScreen to splice in: a list with one item and the slot it goes to.
    const std::string named = std::string("\"outfit\":[{\"item\":\"") + kTopPath + "\",\"slot\":\"oberteil\"}]";
    ASSERT_EQ(0, h.run(openScreen(kMermaid2, named) + "wait 2500"));
    auto worn = wornOf(*dressup_test::screenOf(h));
    ASSERT_EQ(1u, worn.size());
    EXPECT_EQ(kTopPath, worn[0].picture);

    // A picture that is no item of the kind, and a record that is no outfit: the kept one applies.
    for (const char* other :
         {"\"outfit\":[{\"item\":\"images/back_button.png\",\"slot\":\"oberteil\"}]", "\"outfit\":{\"item\":3}"}) {
        // The first bad record is well formed but names a picture from outside the wardrobe; the
        // second has an object where a list belongs. Both must leave exactly the kept top, neither
        // an empty figure nor a second item.
        ASSERT_EQ(0, h.run(openScreen(kMermaid2, other) + "wait 2500"));
        worn = wornOf(*dressup_test::screenOf(h));
        ASSERT_EQ(1u, worn.size()) << other;
        EXPECT_EQ(kTopPath, worn[0].picture) << other;
    }
}

TEST(KeptOutfit, StartAgainTakesEverythingOffByFlightAndUndoPutsItBack) {
    KeptDocuments docs;
    apptest::AppHarness h(docs.options());
    dressup_test::openDressed(h, kMermaid2);
    dressMermaid(h);
    app::DressUpScreen* s = dressup_test::screenOf(h);
    const std::vector<Worn> dressed = wornOf(*s);
    // Holds the node itself, because the outfit lets go of it at once while the picture is still
    // flying.
    const eng::NodePtr top = s->wardrobe()->outfit().at("oberteil")->node;

    // 200 ms catches the flight halfway: moved to the right and partly faded. After 300 ms more it
    // has ended and the node is gone.
    ASSERT_EQ(0, h.run("tap #start_again_button\nwait 200"));
    EXPECT_TRUE(wornOf(*s).empty()) << "the outfit is empty at once";
    EXPECT_FALSE(top->removed()) << "the top is on its way back into the wardrobe";
    EXPECT_GT(top->x, dressed[0].x);
    EXPECT_GT(top->alpha, 0);
    EXPECT_LT(top->alpha, 1);
    ASSERT_EQ(0, h.run("wait 300"));
    EXPECT_TRUE(top->removed());
    {
        // A second app reads the folder while the first is still running, so the emptied outfit
        // must have been written at the change and not at closing. The first app has to live on,
        // as its undo steps are needed below.
        apptest::AppHarness restarted(docs.options());
        dressup_test::openDressed(restarted, kMermaid2);
        EXPECT_TRUE(wornOf(*dressup_test::screenOf(restarted)).empty()) << "the emptied outfit is the one kept";
    }

    // One undo brings back the whole outfit, since start again counts as a single step.
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 200"));
    const app::WornItem* back = s->wardrobe()->outfit().at("oberteil");
    ASSERT_TRUE(back);
    EXPECT_LT(back->node->alpha, 1) << "it flies back in";
    ASSERT_EQ(0, h.run("wait 300"));
    expectSameWorn(dressed, wornOf(*s), "after undo");
    EXPECT_DOUBLE_EQ(1, s->undoButtons()->wardrobeButton()->alpha);
    // Three worn entries need only two steps: the fin leaves together with its copy, then the top.
    // The history is then empty and the button turns grey.
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 500\ntap #undo_button\nwait 500"));
    EXPECT_TRUE(wornOf(*s).empty()) << "the fin and the top taken back";
    EXPECT_DOUBLE_EQ(app::UndoButtons::kGreyAlpha, s->undoButtons()->wardrobeButton()->alpha)
        << "greyed: nothing left to take back";
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 500"));
    EXPECT_TRUE(wornOf(*s).empty()) << "a greyed undo does nothing";
}

// ---- What cannot be read or written ---------------------------------------------------

struct Broken {
    // Used both for the test's name and for the printed parameter.
    const char* what;
    /// Spoils the documents folder after a first visit has kept an outfit; what it returns
    /// is held for the rest of the test.
    std::function<std::shared_ptr<void>(const KeptDocuments&)> spoil;
    // When false, the database must have the same bytes at the end as after the spoiling.
    bool fileWritable;  ///< a change of the outfit is written over what was there
};

// GoogleTest calls this to print the parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

class BrokenKeeping : public ::testing::TestWithParam<Broken> {};

// A first visit keeps an outfit and closes, then the folder is spoiled, and a second visit must
// start undressed and still allow dressing, undo and a photo.
TEST_P(BrokenKeeping, ThePlayGoesOnAsBeforeAndNothingIsLost) {
    KeptDocuments docs;
    {
        apptest::AppHarness h(docs.options());
        dressup_test::openDressed(h, kMermaid2);
        dressMermaid(h);
    }
    // Declared before the second app, so it is released after it and a lock lasts through the
    // whole visit. Cases with nothing to hold return null.
    const std::shared_ptr<void> held = GetParam().spoil(docs);
    // Read after the spoiling, so the comparison is with the broken file and not with the good
    // one.
    const std::string before = galleryphotos::readBytes(docs.database());

    apptest::AppHarness h(docs.options());
    dressup_test::openDressed(h, kMermaid2);
    app::DressUpScreen* s = dressup_test::screenOf(h);
    ASSERT_TRUE(s);
    EXPECT_TRUE(wornOf(*s).empty()) << "nothing that cannot be read is put on";
    // Opening the figure must not write an empty outfit over the unreadable one; only a change by
    // the child may replace it.
    EXPECT_EQ(before, galleryphotos::readBytes(docs.database())) << "what cannot be read is left in place";
    // Dressing, undo, the snapshot and a photo all go on.
    ASSERT_EQ(0, h.run("tap #start_again_button\nwait 500"));
    dressup_test::openCategory(h, "oberteile");
    ASSERT_TRUE(dressup_test::dragItem(h, "oberteile", "Oberteil1.png", s->scene().frameCentre));
    ASSERT_EQ(1u, wornOf(*s).size());
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 500"));
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 1400\ntap #photo_button\nwait 1000"));
    EXPECT_EQ(staging_test::Phase::Staging, s->phase());
    EXPECT_EQ(1u, h.engine().documents.list("Gallery/meer").size()) << "the photo is kept";
    // The other cases are left out because their changes above are written over the spoiled text.
    if (!GetParam().fileWritable) {
        EXPECT_EQ(before, galleryphotos::readBytes(docs.database())) << "the file is left as it was";
    }
}

// Without a WHERE the text goes into every kept row. It is pasted between single quotes, so it
// must contain none itself; the double quotes of JSON do no harm.
std::shared_ptr<void> setKeptText(const KeptDocuments& d, const std::string& text) {
    bool ok = false;
    query(d.database(), "UPDATE kept_outfits SET outfit = '" + text + "';", &ok);
    EXPECT_TRUE(ok);
    return nullptr;
}

/// Another connection holding the write lock: every statement of the app fails as busy.
std::shared_ptr<void> lockDatabase(const KeptDocuments& d) {
    // The transaction is left open on purpose: the exclusive lock lasts as long as this
    // connection.
    sqlite3* holder = nullptr;
    sqlite3_open(d.database().c_str(), &holder);
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr));
    // Closing the connection rolls the transaction back and frees the lock. The deleter casts
    // because the pointer is held as void.
    return std::shared_ptr<void>(holder, [](void* db) { sqlite3_close(static_cast<sqlite3*>(db)); });
}

// The first two cases spoil only the kept text inside a working database, so later changes can be
// written. The last two make the database itself unusable, so nothing can be.
INSTANTIATE_TEST_SUITE_P(
    KeptOutfit, BrokenKeeping,
    ::testing::Values(Broken{"a kept outfit that is not one",
                             [](const KeptDocuments& d) { return setKeptText(d, "[{\"item\": 7"); }, true},
                      Broken{"a kept outfit naming an unknown item",
                             [](const KeptDocuments& d) {
                                 // Valid as JSON and with a real slot, so only the lookup of the
                                 // item can turn it down.
                                 return setKeptText(d,
                                                    "[{\"item\":\"images/x.png\",\"slot\":\"oberteil\",\"order\":0}]");
                             },
                             true},
                      Broken{"a file that is no database",
                             [](const KeptDocuments& d) -> std::shared_ptr<void> {
                                 // Truncating removes the whole database first. The temporary
                                 // stream closes at the end of the statement, so the bytes are on
                                 // file before the test reads them.
                                 std::ofstream(d.database(), std::ios::binary | std::ios::trunc) << "not a database";
                                 return nullptr;
                             },
                             false},
                      Broken{"a database locked by another writer", lockDatabase, false}),
    [](const auto& c) { return test_names::caseName({c.param.what}); });

}  // namespace
