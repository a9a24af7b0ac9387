// Play on from a photo: each new photo keeps its arrangement, the picture view offers to
// play on from it, and the dress-up screen then opens staged exactly as photographed
// (stickers, the snapshot's place, the outfit), while the photo stays as it is; back in
// the dressing phase only the outfit is kept, never the staging. The record goes with its
// photo into the bin, out of it and away, and one that cannot be played shows no button.
#include "case_name.h"
#include "gallery_photos.h"
#include "keep_support.h"
#include "parents_support.h"

using namespace keeptest;
using dressup_test::kMermaid2;

namespace {

/// What the dump shows of the staging: the sticker groups and the snapshot's group in their
/// order in the tree (whole subtrees), and every hidden worn item's picture and transform.
struct Shown {
    std::vector<std::string> staging;
    std::vector<std::string> worn;
};

std::string transformOf(const eng::Value& n) {
    std::string t = n.get("image").asString();
    for (const char* key : {"x", "y", "xScale", "yScale", "rotation"})
        t += " " + eng::formatNumber(n.get(key).asNumber());
    return t;
}

void collect(const eng::Value& n, Shown& out) {
    const std::string id = n.get("id").asString();
    if (id == "additional_item_group" || id == "char_image_pinch_group") out.staging.push_back(n.toJson());
    // While staging, the worn items wait hidden (the wardrobe's list shows its own).
    if (n.get("image").asString().find("/items/") != std::string::npos && !n.get("visible").asBool(true))
        out.worn.push_back(transformOf(n));
    for (const auto& c : n.get("children").elements()) collect(c, out);
}

Shown shown(apptest::AppHarness& h) {
    Shown s;
    const eng::Value dump = h.dump();
    for (const auto& n : dump.get("stage").elements()) collect(n, s);
    return s;
}

/// A mermaid dressed and staged with two stickers, one moved, and the snapshot moved,
/// zoomed and turned (and so raised above the stickers).
void arrange(staging_test::Stage& st) {
    app::DressUpScreen* s = st.screen;
    dressup_test::openCategory(*st.h, "oberteile");
    ASSERT_TRUE(dressup_test::dragItem(*st.h, "oberteile", "Oberteil3.png", s->scene().frameCentre));
    dressup_test::openCategory(*st.h, "seitenflossen");
    ASSERT_TRUE(
        dressup_test::dragItem(*st.h, "seitenflossen", "Seitenflosse1_2Mal_kontern.png", s->scene().frameCentre));
    st.finish();
    ASSERT_EQ(0, st.run("tap #freundinnen_button\nwait 600"));
    const auto& shelf = s->staging()->shelf().shelf()->content();
    ASSERT_EQ(0, st.run("tap " + dressup_test::at(dressup_test::centreOf(shelf.child(0))) + "\nwait 50\ntap " +
                        dressup_test::at(dressup_test::centreOf(shelf.child(1))) + "\nwait 50"));
    ASSERT_EQ(0, st.run(fingerDrag(dressup_test::centreOf(st.h->findAll("additional_item").back()), -50, -30)));
    const eng::Point p = dressup_test::centreOf(st.snapshot());
    ASSERT_EQ(0, st.run(fingerDrag(p, 40, -20) + "wheel " + dressup_test::at({p.x + 40, p.y - 20}) + " 2\nwheel " +
                        dressup_test::at({p.x + 40, p.y - 20}) + " 1 shift\nwait 50"));
}

std::string onlyPhoto(apptest::AppHarness& h) {
    const auto photos = h.engine().documents.list("Gallery/meer");
    EXPECT_EQ(1u, photos.size());
    return photos.empty() ? std::string() : photos[0];
}

TEST(PlayOn, APhotoOpensTheSceneStagedAsPhotographed) {
    staging_test::Stage st(kMermaid2);
    ASSERT_TRUE(st.screen);
    arrange(st);
    const Shown atPhoto = shown(*st.h);
    ASSERT_EQ(3u, atPhoto.staging.size()) << "two stickers and the snapshot's group";
    ASSERT_EQ(3u, atPhoto.worn.size());
    ASSERT_EQ(0, st.run("tap #photo_button\nwait 1000\ntap #preview_gallery_button\nwait 1500"));
    const std::string name = onlyPhoto(*st.h);
    const std::string photoFile = galleryphotos::photoFile(st.h->docs(), name);
    const std::string bytes = galleryphotos::readBytes(photoFile);

    ASSERT_EQ(0, st.run("open picture_view {\"path\":\"Gallery/meer/" + name +
                        "\"}\nwait 800\nexpect visible #play_on_button\ntap #play_on_button\nwait 1500\n"
                        "expect screen game_meerjungfrau"));
    app::DressUpScreen* s = dressup_test::screenOf(*st.h);
    ASSERT_TRUE(s && s->playedOn());
    EXPECT_EQ(staging_test::Phase::Staging, s->phase());
    const Shown playedOn = shown(*st.h);
    EXPECT_EQ(atPhoto.staging, playedOn.staging);
    EXPECT_EQ(atPhoto.worn, playedOn.worn);
    EXPECT_EQ(bytes, galleryphotos::readBytes(photoFile)) << "the photo stays as it is";

    // The child goes on: back to dressing, then away and back again.
    ASSERT_EQ(0, st.run("tap #open_menu_button\nwait 2500"));
    EXPECT_EQ(staging_test::Phase::Dressing, s->phase());
    ASSERT_TRUE(s->wardrobe()->panel()) << "the wardrobe is built on the way to dressing";
    EXPECT_EQ(3u, wornOf(*s).size());
    ASSERT_EQ(0, st.run("tap #home_button\nwait 1000\nopen game_meerjungfrau " + dressup_test::recordOf(kMermaid2) +
                        "\nwait 2500"));
    s = dressup_test::screenOf(*st.h);
    EXPECT_EQ(staging_test::Phase::Dressing, s->phase()) << "the staging is not kept";
    EXPECT_TRUE(st.h->findAll("additional_item_group").empty());
    EXPECT_EQ(3u, wornOf(*s).size()) << "the outfit is";
}

/// The photos in the bin (its own hidden folders, such as its thumbnails, left out).
std::vector<std::string> binPhotos(apptest::AppHarness& h) {
    std::vector<std::string> names = h.engine().documents.list("Gallery/.bin");
    std::erase_if(names, [](const std::string& n) { return n.starts_with('.'); });
    return names;
}

std::string recordRows(const std::string& db) {
    std::string rows;
    for (const auto& r : query(db, "SELECT place, name FROM photo_records ORDER BY place, name;")) rows += r + ";";
    return rows;
}

TEST(PlayOn, TheRecordFollowsThePhotoIntoTheBinOutOfItAndAway) {
    KeptDocuments docs;
    std::string name;
    {
        apptest::HarnessOptions o = docs.options();
        staging_test::Stage st(kMermaid2, o);
        st.finish();
        ASSERT_EQ(0, st.run("tap #photo_button\nwait 1000"));
        name = onlyPhoto(*st.h);
        EXPECT_EQ("photos|" + name + ";", recordRows(docs.database()));

        apptest::AppHarness& h = *st.h;
        const std::string toBin = "open picture_view {\"path\":\"Gallery/meer/" + name +
                                  "\"}\nwait 100\ntap #trash_button\nalert 1\nwait 900\n";
        ASSERT_EQ(0, h.run(toBin));
        const auto bin = binPhotos(h);
        ASSERT_EQ(1u, bin.size());
        EXPECT_EQ("bin|" + bin[0] + ";", recordRows(docs.database()));

        parents::passGate(h);
        ASSERT_EQ(0, h.run("tap #tab_bin\nwait 100\ntap #bin_restore\nwait 100"));
        EXPECT_EQ("photos|" + name + ";", recordRows(docs.database()));
        ASSERT_EQ(0, h.run("open picture_view {\"path\":\"Gallery/meer/" + name +
                           "\"}\nwait 800\nexpect visible #play_on_button"));

        // The parents' "delete all" moves it into the bin too.
        parents::passGate(h);
        ASSERT_EQ(0, h.run("tap #tab_storage\nwait 100\ntap #delete_all\nwait 50\nalert 1\nwait 100"));
        const auto binAgain = binPhotos(h);
        ASSERT_EQ(1u, binAgain.size());
        EXPECT_EQ("bin|" + binAgain[0] + ";", recordRows(docs.database()));
        ASSERT_EQ(0, h.run("tap #tab_bin\nwait 100\ntap #bin_delete\nwait 50\nalert 1\nwait 100"));
        EXPECT_EQ("", recordRows(docs.database())) << "deleted for good";

        // Once more into the bin, where the start-up a month later purges it.
        ASSERT_EQ(0, h.run("tap #home_button\nwait 1000"));
    }
    {
        apptest::HarnessOptions o = docs.options();
        staging_test::Stage st(kMermaid2, o);
        st.finish();
        ASSERT_EQ(0, st.run("tap #photo_button\nwait 1000"));
        const std::string second = onlyPhoto(*st.h);
        ASSERT_EQ(0, st.run("open picture_view {\"path\":\"Gallery/meer/" + second +
                            "\"}\nwait 100\ntap #trash_button\nalert 1\nwait 900\n"));
        const auto bin = binPhotos(*st.h);
        ASSERT_EQ(1u, bin.size());
        EXPECT_EQ("bin|" + bin[0] + ";", recordRows(docs.database()));
    }
    apptest::HarnessOptions later = docs.options();
    later.clock = "2026-07-15 10:00:00";
    apptest::AppHarness h(later);
    EXPECT_TRUE(binPhotos(h).empty());
    EXPECT_EQ("", recordRows(docs.database())) << "purged with its photo";
}

// ---- Records that cannot be played ----------------------------------------------------

const std::string kPhoto = "1780300800.png";

app::PhotoArrangement playable() {
    app::PhotoArrangement a;
    a.screen = "game_meerjungfrau";
    a.figure = *eng::Value::parse(dressup_test::recordOf(kMermaid2));
    a.outfit = {{"images/game_tidewisp/items/meerjungfrau/oberteile/Oberteil3.png", "oberteil", 0}};
    a.snapshotGroup = {10, -5, 1.2, 1.2, 15};
    a.stickers = {{app::data::TIDEWISP_ADDITIONALS().at("meerjungfrauen").freundinnen.at(0),
                   {300, 200, 0.3, 0.3, 0},
                   {0, 0, 1, 1, 0}}};
    return a;
}

struct Unplayable {
    const char* what;
    std::function<std::string()> record;
    bool button;
};

void PrintTo(const Unplayable& u, std::ostream* os) { *os << u.what; }

class PlayOnButton : public ::testing::TestWithParam<Unplayable> {};

TEST_P(PlayOnButton, ShowsOnlyForARecordThatCanBePlayedAndLeavesTheRecordInPlace) {
    apptest::AppHarness h;
    galleryphotos::writePhoto(h.docs(), kPhoto);
    const std::string text = GetParam().record();
    ASSERT_TRUE(app::PhotoRecords(h.app().database.get()).save(kPhoto, text));
    ASSERT_EQ(0, h.run("open picture_view {\"path\":\"Gallery/meer/" + kPhoto + "\"}\nwait 800"));
    EXPECT_EQ(GetParam().button, h.find("play_on_button") != nullptr);
    EXPECT_EQ(std::vector<std::string>{text},
              query(h.docs() + "/app_data", "SELECT record FROM photo_records WHERE name = '" + kPhoto + "';"));
    if (GetParam().button) {
        ASSERT_EQ(0, h.run("tap #play_on_button\nwait 1500\nexpect screen game_meerjungfrau"));
        const eng::GroupPtr group = dressup_test::screenOf(h)->staging()->pinchGroup();
        expectNear(playable().snapshotGroup, app::placingOf(*group), "the snapshot's group");
    }
}

std::string with(const std::function<void(app::PhotoArrangement&)>& change) {
    app::PhotoArrangement a = playable();
    change(a);
    return app::arrangementToJson(a);
}

INSTANTIATE_TEST_SUITE_P(
    PlayOn, PlayOnButton,
    ::testing::Values(
        Unplayable{"a playable record", [] { return with([](app::PhotoArrangement&) {}); }, true},
        Unplayable{"text that is no record", [] { return std::string("{\"screen\":\"game_meerjungfrau\","); }, false},
        Unplayable{"an unknown item",
                   [] { return with([](auto& a) { a.outfit[0].item = "images/game_tidewisp/items/x.png"; }); }, false},
        Unplayable{"an unknown sticker", [] { return with([](auto& a) { a.stickers[0].picture = "images/x.png"; }); },
                   false},
        Unplayable{"an unknown scene", [] { return with([](auto& a) { a.figure.set("sceneIndex", 99); }); }, false},
        Unplayable{"an unknown screen", [] { return with([](auto& a) { a.screen = "game_drache"; }); }, false}),
    [](const auto& c) { return test_names::caseName({c.param.what}); });

}  // namespace
