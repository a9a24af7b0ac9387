// The colour category: paint pots dragged onto worn items paint them (copies too), pots
// dropped elsewhere fly back and change nothing, the "as drawn" pot gives the item its own
// picture back, a new item starts as drawn, and the snapshot and the photo show the paint.
// The paint is kept with the outfit and with a photo's arrangement, and undo takes it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/data/tables/paint_pots.h"
#include "case_name.h"
#include "dressup_support.h"
#include "engine/engine.h"
#include "gallery_photos.h"
#include "keep_support.h"
#include "staging_support.h"

using namespace dressup_test;

namespace {

// The list must hold this many before and after a pot is used or flies back.
constexpr int kPots = 17;
constexpr int kDropMs = 600;  // the drag's end, a fly-back (350 ms) or a fade (250 ms), and a frame
// The space at the end belongs to the text searched for, so the file name has to end there.
const char* const kPaintSound = "sound audio/farbe_topf.mp3 ";

// Looks the wardrobe up anew on each call, which keeps it right after a screen has been left and
// opened again. There must be a dress-up screen at that moment, as its pointer is not checked.
app::Wardrobe& wardrobeOf(apptest::AppHarness& h) { return *screenOf(h)->wardrobe(); }

// A failed ASSERT leaves only this helper, not the test that called it. This holds for the other
// void helpers too.
void openPots(apptest::AppHarness& h) {
    ASSERT_EQ(0, h.run("tap #farben\nwait 50"));
    ASSERT_EQ(app::data::kPaintCategory, h.app().state.selectedCategory);
}

// The palette button carries the same id as the pots, so the id alone would count it as well. Only
// nodes whose grandparent is the list's scroller are pots on offer.
std::vector<eng::NodePtr> listedPots(apptest::AppHarness& h) {
    std::vector<eng::NodePtr> pots;
    for (const auto& n : h.findAll(app::data::kPaintCategory))
        if (n->parent() && n->parent()->parent() && n->parent()->parent()->id == "clothesScroller") pots.push_back(n);
    return pots;
}

/// Drags the pot whose picture ends in `file` to `to`, scrolling the list to it first.
void dragPot(apptest::AppHarness& h, const std::string& file, eng::Point to) {
    eng::NodePtr pot = listedItem(h, app::data::kPaintCategory, file);
    ASSERT_TRUE(pot) << file;
    const auto& list = wardrobeOf(h).panel()->scroller();
    const eng::Bounds shown = list->contentBounds();
    // A pot less than 25 units from the list's edge may be cut off and hard to grab, so the list
    // is moved until its centre is 60 below the top. With the top at 50 and the pot at 400 the
    // content moves by 50 + 60 - 400 = -290.
    if (centreOf(pot).y > shown.yMax - 25 || centreOf(pot).y < shown.yMin + 25) {
        list->scrollToPosition(std::nullopt, list->contentPosition().y + (shown.yMin + 60 - centreOf(pot).y), 0);
        ASSERT_EQ(0, h.run("wait 50"));
        // Looked up again because the drag must start where the pot lies after scrolling.
        pot = listedItem(h, app::data::kPaintCategory, file);
        ASSERT_TRUE(pot);
    }
    ASSERT_EQ(0, h.run("drag " + at(centreOf(pot)) + " " + at(to) + " 300\nwait " + std::to_string(kDropMs)));
}

/// A point where the worn item of `slot` shows (its picture opaque, nothing worn above).
eng::Point pointOn(apptest::AppHarness& h, const std::string& slot) {
    const app::WornItem* worn = wardrobeOf(h).outfit().at(slot);
    EXPECT_TRUE(worn) << slot;
    // EXPECT_TRUE only records the failure, so this return is what keeps the null pointer from
    // being used.
    if (!worn) return {};
    const eng::Bounds b = worn->node->contentBounds();
    const eng::Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Searches in rings around the centre, 2 units apart, with 13 angles of 0.5 radian each; 6.3
    // is just over a full turn. The centre itself may be transparent or covered, as between the
    // parts of an item. The rings reach half the width, so for an item 60 wide the radii run from
    // 0 to 28.
    for (double r = 0; r < b.width() / 2; r += 2)
        for (double a = 0; a < 6.3; a += 0.5) {
            const eng::Point p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
            // Asks the wardrobe's own hit test, so the point found is one where a dropped pot
            // really meets this slot.
            if (wardrobeOf(h).paint().wornAt(p) == slot) return p;
        }
    ADD_FAILURE() << "no point shows " << slot;
    return centre;
}

// The slot must be worn, as neither the entry nor its node is checked here. A node that is not an
// image makes the cast throw std::bad_cast.
eng::Image& imageIn(apptest::AppHarness& h, const std::string& slot) {
    return dynamic_cast<eng::Image&>(*wardrobeOf(h).outfit().at(slot)->node);
}

/// The picture the item was loaded with.
eng::TexturePtr drawnPicture(apptest::AppHarness& h, const std::string& slot) {
    // Relies on the texture store handing out the same object for the same file. That lets the
    // tests compare pointers to tell the item's own picture from a painted one.
    return h.engine().display.textures().load(imageIn(h, slot).resolvedFile);
}

}  // namespace

TEST(DressUpPaint, ThePaletteListsTheSeventeenPotsOnEveryKind) {
    for (const Figure* f : {&kMermaid2, &kElf1, &kUnicorn2, &kHippo2}) {
        SCOPED_TRACE(f->screen);
        apptest::AppHarness h;
        openDressed(h, *f);
        ASSERT_TRUE(wardrobeOf(h).panel()->paintButton());
        EXPECT_TRUE(wardrobeOf(h).panel()->paintButton()->isShown());
        openPots(h);
        const auto pots = listedPots(h);
        ASSERT_EQ(pots.size(), size_t{kPots});
        EXPECT_EQ(pots.front()->imagePath, app::data::paintPots().front().picture);
        // Here find is expected to give the palette button and not one of the pots with the same
        // id.
        EXPECT_EQ(h.find(app::data::kPaintCategory)->imagePath, app::data::kPaintButtonOn)
            << "the palette is marked while its pots are listed";
    }
}

TEST(DressUpPaint, APotOnAWornItemPaintsItPatternsAddUpAndAsDrawnGivesItBack) {
    apptest::AppHarness h;
    openDressed(h, kElf1);
    openCategory(h, "oberteile");
    dragItem(h, "oberteile", "elfen_134.png", centreOf(h.find("char_hotspot")));
    ASSERT_TRUE(wardrobeOf(h).outfit().at("oberteil"));
    // Taken before any paint, as the picture that the last pot has to bring back.
    const eng::TexturePtr drawn = drawnPicture(h, "oberteil");
    ASSERT_EQ(imageIn(h, "oberteil").texture, drawn);
    openPots(h);
    // Opening the pots read the worn item's mask: the paint itself decodes nothing.
    const size_t decodes = h.engine().display.textures().decodeCount();
    EXPECT_TRUE(h.engine().display.loadTexture(app::data::fabricMaskPath(imageIn(h, "oberteil").imagePath)));
    // An unchanged count means that the mask came out of the store and was not read from disk
    // again.
    EXPECT_EQ(h.engine().display.textures().decodeCount(), decodes);

    const size_t sounds = countEvents(h, kPaintSound);
    dragPot(h, "farbe_himmel.png", pointOn(h, "oberteil"));
    const app::WornItem* worn = wardrobeOf(h).outfit().at("oberteil");
    ASSERT_TRUE(worn);
    // 8 is the id of the sky pot's colour, and pattern 0 means no pattern. Colour and pattern are
    // kept apart, so that a pot changes one and leaves the other.
    EXPECT_EQ(worn->colour, 8);
    EXPECT_EQ(worn->pattern, 0);
    const eng::TexturePtr sky = imageIn(h, "oberteil").texture;
    EXPECT_NE(sky, drawn);
    // Painting makes a new picture of the same width, so the item keeps its size on the figure.
    EXPECT_EQ(sky->width(), drawn->width());
    EXPECT_EQ(countEvents(h, kPaintSound), sounds + 1);
    EXPECT_EQ(listedPots(h).size(), size_t{kPots}) << "the used pot is gone, a fresh one in its cell";

    dragPot(h, "muster_sterne.png", pointOn(h, "oberteil"));
    worn = wardrobeOf(h).outfit().at("oberteil");
    EXPECT_EQ(worn->colour, 8) << "the stars go on the blue";
    EXPECT_EQ(worn->pattern, app::data::kStars);
    EXPECT_NE(imageIn(h, "oberteil").texture, sky);

    dragPot(h, "farbe_zitrone.png", pointOn(h, "oberteil"));
    // A second colour replaces the first rather than mixing with it, and the pattern is carried
    // over.
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 4);
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->pattern, app::data::kStars) << "the stars stay";

    // Unlike the other pots this one clears both values at once, going back from colour 4 with
    // stars to 0 and 0.
    dragPot(h, "wie_gemalt.png", pointOn(h, "oberteil"));
    worn = wardrobeOf(h).outfit().at("oberteil");
    EXPECT_EQ(worn->colour, 0);
    EXPECT_EQ(worn->pattern, 0);
    EXPECT_EQ(imageIn(h, "oberteil").texture, drawn) << "the very picture it was drawn with";
    // Four pots have landed on the item by now, and the "as drawn" pot makes the sound like the
    // others.
    EXPECT_EQ(countEvents(h, kPaintSound), sounds + 4);
}

TEST(DressUpPaint, APotDroppedOffTheClothesFliesBackAndPaintsNothing) {
    apptest::AppHarness h;
    openDressed(h, kElf1);
    openCategory(h, "oberteile");
    dragItem(h, "oberteile", "elfen_134.png", centreOf(h.find("char_hotspot")));
    const eng::TexturePtr top = imageIn(h, "oberteil").texture;
    const eng::ImagePtr figure = screenOf(h)->scene().figure;
    ASSERT_TRUE(figure);
    const eng::TexturePtr body = figure->texture;
    // A point on the figure itself that no item covers (its skin), and one on the scene.
    std::optional<eng::Point> onSkin;
    const eng::Bounds b = figure->contentBounds();
    // Tries the figure's bounds on a grid of 3 units until one point fits; the test stops if none
    // does.
    for (double y = b.yMin; y < b.yMax && !onSkin; y += 3)
        for (double x = b.xMin; x < b.xMax && !onSkin; x += 3) {
            // Local coordinates have their origin in the figure's middle, so the share of the
            // width plus 0.5 runs from 0 to 1 across the picture. With a width of 400 and a
            // texture 800 wide, local x = -100 gives (-0.25 + 0.5) × 800 = pixel 200.
            const eng::Point local = figure->contentToLocal({x, y});
            const int px = static_cast<int>((local.x / figure->width + 0.5) * body->width());
            const int py = static_cast<int>((local.y / figure->height + 0.5) * body->height());
            // Full opacity makes sure that the pot really lands on the body, and the empty slot
            // name that no worn item lies there.
            if (body->alphaAt(px, py) == 255 && wardrobeOf(h).paint().wornAt({x, y}).empty()) onSkin = eng::Point{x, y};
        }
    ASSERT_TRUE(onSkin);
    openPots(h);
    const size_t sounds = countEvents(h, kPaintSound);
    // Both drops run in the same harness, which works because the first must leave everything as
    // it was: the sound count, the pictures and the number of pots.
    for (const eng::Point to : {*onSkin, eng::Point{30, 300}}) {
        SCOPED_TRACE(at(to));
        dragPot(h, "farbe_rosa.png", to);
        EXPECT_EQ(countEvents(h, kPaintSound), sounds);
        EXPECT_EQ(imageIn(h, "oberteil").texture, top);
        EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 0);
        EXPECT_EQ(figure->texture, body) << "the figure is never painted";
        EXPECT_EQ(listedPots(h).size(), size_t{kPots}) << "the pot went back into the list";
        // The sparkle belongs to a successful paint, so a pot flying back must not set it off.
        EXPECT_FALSE(h.find("paint_sparkle"));
    }
}

TEST(DressUpPaint, APairTakesThePaintTogetherAndANewPairStartsAsDrawn) {
    apptest::AppHarness h;
    openDressed(h, kElf1);
    openCategory(h, "schuhe");
    dragItem(h, "schuhe", "elfen_131.png", centreOf(h.find("char_hotspot")));
    // Gives the shoe and its copy time to arrive before their slots are read.
    ASSERT_EQ(0, h.run("wait 500"));
    ASSERT_TRUE(wardrobeOf(h).outfit().at("schuh_1") && wardrobeOf(h).outfit().at("schuh_2"));
    openPots(h);
    // The pot is dropped on the copy, schuh_2, to show that the paint also reaches the first shoe.
    dragPot(h, "farbe_minze.png", pointOn(h, "schuh_2"));
    for (const char* slot : {"schuh_1", "schuh_2"}) {
        EXPECT_EQ(wardrobeOf(h).outfit().at(slot)->colour, 6) << slot;
        EXPECT_NE(imageIn(h, slot).texture, drawnPicture(h, slot)) << slot;
    }
    EXPECT_EQ(imageIn(h, "schuh_1").texture, imageIn(h, "schuh_2").texture) << "one painted picture, shared";

    openCategory(h, "schuhe");
    // The new pair replaces the painted one in the same slots. The paint belongs to the item and
    // not to the slot, so it must not pass to the new shoes.
    dragItem(h, "schuhe", "elfen_135.png", centreOf(h.find("char_hotspot")));
    ASSERT_EQ(0, h.run("wait 500"));
    for (const char* slot : {"schuh_1", "schuh_2"}) {
        ASSERT_TRUE(wardrobeOf(h).outfit().at(slot));
        EXPECT_NE(imageIn(h, slot).imagePath.find("elfen_135.png"), std::string::npos);
        EXPECT_EQ(wardrobeOf(h).outfit().at(slot)->colour, 0) << slot;
        EXPECT_EQ(imageIn(h, slot).texture, drawnPicture(h, slot)) << slot;
    }
    // A double tap still takes the (painted) pair off.
    openPots(h);
    // The new pair is painted first because the double tap has to work on a painted picture, too.
    dragPot(h, "farbe_beere.png", pointOn(h, "schuh_1"));
    ASSERT_EQ(wardrobeOf(h).outfit().at("schuh_1")->colour, 11);
    // The tap needs a point where the shoe is opaque and on top; the centre of its bounds need not
    // be one.
    ASSERT_EQ(0, h.run("tap " + at(pointOn(h, "schuh_1")) + " 2\nwait 50"));
    EXPECT_FALSE(wardrobeOf(h).outfit().at("schuh_1"));
    EXPECT_FALSE(wardrobeOf(h).outfit().at("schuh_2"));
}

// One item to paint for a kind. `file` is the ending of the picture that is dragged and `slot` the
// place that is painted and checked, which may belong to a copy: the unicorn's bandage is painted
// at bandagen_3. `figure` points to a shared constant and is not owned.
struct KindCase {
    std::string name;
    const Figure* figure;
    std::string category, file, slot;
};

class DressUpPaintKinds : public testing::TestWithParam<KindCase> {};

TEST_P(DressUpPaintKinds, AnItemOfTheKindTakesAColourAndAPattern) {
    const KindCase& c = GetParam();
    apptest::AppHarness h;
    openDressed(h, *c.figure);
    openCategory(h, c.category);
    dragItem(h, c.category, c.file, centreOf(h.find("char_hotspot")));
    ASSERT_EQ(0, h.run("wait 500"));
    ASSERT_TRUE(wardrobeOf(h).outfit().at(c.slot));
    const eng::TexturePtr drawn = drawnPicture(h, c.slot);
    openPots(h);
    // Colour and pattern go on one after the other, and the point is searched anew for the second
    // pot. Both must be there at the end, whatever the kind.
    dragPot(h, "farbe_lavendel.png", pointOn(h, c.slot));
    dragPot(h, "muster_punkte.png", pointOn(h, c.slot));
    const app::WornItem* worn = wardrobeOf(h).outfit().at(c.slot);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->colour, 9);
    EXPECT_EQ(worn->pattern, app::data::kDots);
    EXPECT_NE(imageIn(h, c.slot).texture, drawn);
}

// The names given here become part of the test names, so they have to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DressUpPaintKinds,
    testing::Values(KindCase{"mermaid_tail", &kMermaid2, "unterteile", "Unterteil2.png", "unterteil"},
                    KindCase{"mermaid_hair", &kMermaid2, "koepfe", "elfen_099.png", "kopf"},
                    KindCase{"unicorn_blanket", &kUnicorn2, "decken", "Decke_rot.png", "decken"},
                    KindCase{"unicorn_bandage", &kUnicorn2, "bandagen", "4_Mal_Bandage_Einhorn.png", "bandagen_3"},
                    KindCase{"hippo_saddle", &kHippo2, "sattel", "Sattel_Hippo_2.png", "sattel"}),
    [](const testing::TestParamInfo<KindCase>& i) { return i.param.name; });

namespace {

/// Pixels of `file` close to `rgb` in hue and as colourful as a painted cloth.
long pixelsOfHue(const std::string& file, unsigned rgb) {
    const eng::TexturePtr t = galleryphotos::decode(file);
    EXPECT_TRUE(t) << file;
    if (!t) return 0;
    // Gives the hue in degrees, or false for greyish colours whose channels lie less than 30
    // apart, leaving `h` as it was.
    auto hue = [](int r, int g, int b, double& h) {
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        if (hi - lo < 30) return false;
        const double c = hi - lo;
        // Each strongest channel has its own third of the circle. (0, 200, 100) gives ((100 - 0) /
        // 200 + 2) × 60 = 150. With red strongest the difference can be negative, so 6 is added
        // first: (200, 0, 100) gives 5.5 × 60 = 330, not -30.
        h = 60 * (hi == r ? std::fmod((g - b) / c + 6, 6.0) : hi == g ? (b - r) / c + 2 : (r - g) / c + 4);
        return true;
    };
    double target = 0;
    // The result is not looked at, so `rgb` has to be a colourful one: for a grey the target would
    // stay at 0, which is red.
    hue(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff), target);
    long n = 0;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const auto p = galleryphotos::pixel(*t, x, y);
            double h = 0;
            // Hues lie on a circle, so the shorter way round counts: 358 and 2 are 4 degrees
            // apart, not 356. Pixels that are half transparent or less are left out, as their
            // colour hardly shows.
            if (p.a > 128 && hue(p.r, p.g, p.b, h) && std::min(std::fabs(h - target), 360 - std::fabs(h - target)) < 6)
                ++n;
        }
    return n;
}

}  // namespace

TEST(DressUpPaint, TheSnapshotAndThePhotoShowThePaintedItem) {
    staging_test::Stage st(kElf1);
    apptest::AppHarness& h = *st.h;
    openCategory(h, "oberteile");
    dragItem(h, "oberteile", "elfen_134.png", centreOf(h.find("char_hotspot")));
    const unsigned apple = app::data::paintColour(5)->rgb;

    st.finish();
    // The figure and the scene may hold pixels of this hue already, so they are counted before
    // painting and only the increase is judged.
    const long snapshotBefore = pixelsOfHue(st.charPng(), apple);
    ASSERT_EQ(0, h.run("tap #photo_button\nwait 1000"));
    const auto firstPhotos = galleryphotos::photoNames(h.docs());
    ASSERT_EQ(firstPhotos.size(), 1u);
    const long photoBefore = pixelsOfHue(galleryphotos::photoFile(h.docs(), firstPhotos[0]), apple);
    // Closes the photo's preview, so that the later taps reach the stage again.
    ASSERT_EQ(0, h.run("tap #preview_ok_button\nwait 600"));

    // Back from the stage to dressing, where the pots are; the finish below then has to make a new
    // snapshot.
    st.replay();
    openPots(h);
    dragPot(h, "farbe_apfel.png", pointOn(h, "oberteil"));
    ASSERT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 5);
    st.finish();
    const long snapshotAfter = pixelsOfHue(st.charPng(), apple);
    ASSERT_EQ(0, h.run("wait 1000\ntap #photo_button\nwait 1000"));
    const auto photos = galleryphotos::photoNames(h.docs());
    ASSERT_EQ(photos.size(), 2u);
    // Nothing is assumed about the order of the names: the new photo is the one that was not there
    // the first time.
    const std::string second = photos[0] == firstPhotos[0] ? photos[1] : photos[0];
    const long photoAfter = pixelsOfHue(galleryphotos::photoFile(h.docs(), second), apple);
    EXPECT_GT(snapshotAfter, snapshotBefore + 500) << "the snapshot shows the green top";
    EXPECT_GT(photoAfter, photoBefore + 200) << "the photo shows the green top";
}

TEST(DressUpPaint, APaintGivenByItsIdsComesBackExactlyAndUnknownIdsPaintNothing) {
    apptest::AppHarness h;
    openDressed(h, kElf1);
    openCategory(h, "oberteile");
    dragItem(h, "oberteile", "elfen_134.png", centreOf(h.find("char_hotspot")));
    const eng::TexturePtr drawn = drawnPicture(h, "oberteil");
    app::WardrobePaint& paint = wardrobeOf(h).paint();
    // Sets the paint by its ids without a pot. It answers true when something is worn in the slot,
    // even if the ids turn out to be unknown, as the call with 99 and -4 shows.
    ASSERT_TRUE(paint.setPaint("oberteil", 3, app::data::kStripes));
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 3);
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->pattern, app::data::kStripes);
    const eng::TexturePtr striped = imageIn(h, "oberteil").texture;
    EXPECT_NE(striped, drawn);
    // Colour 0 with a pattern is a valid paint of its own and not a reset.
    ASSERT_TRUE(paint.setPaint("oberteil", 0, app::data::kStripes));
    EXPECT_NE(imageIn(h, "oberteil").texture, striped) << "stripes alone, on the drawn colours";
    // Unknown ids count as 0. As both are unknown here, the item gets its own picture back instead
    // of keeping the paint it had.
    ASSERT_TRUE(paint.setPaint("oberteil", 99, -4));
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 0);
    EXPECT_EQ(wardrobeOf(h).outfit().at("oberteil")->pattern, 0);
    EXPECT_EQ(imageIn(h, "oberteil").texture, drawn);
    EXPECT_FALSE(paint.setPaint("kopf", 3, 0)) << "nothing worn there";
}

// ---- The paint kept and taken back ---------------------------------------------------

namespace {

/// Each worn item's paint and the picture it shows (a painted picture's name carries its
/// paint), in slot order.
using WornPaint = std::vector<std::tuple<std::string, int, int, std::string>>;

// The picture is given by its file name and not by its pointer, so that results can be compared
// between harnesses, where a restart has loaded new textures.
WornPaint paintOf(apptest::AppHarness& h) {
    WornPaint out;
    for (const auto& [slot, worn] : wardrobeOf(h).outfit().entries())
        if (wardrobeOf(h).outfit().occupied(slot))
            out.emplace_back(slot, worn.colour, worn.pattern, imageIn(h, slot).texture->file());
    return out;
}

// Puts on two items filling three slots, which paintOf lists as oberteil, schuh_1 and schuh_2. The
// tests rely on that order, and on the two drags making two steps in the undo history.
void dressTopAndShoes(apptest::AppHarness& h, const char* top = "elfen_134.png") {
    openCategory(h, "oberteile");
    dragItem(h, "oberteile", top, centreOf(h.find("char_hotspot")));
    openCategory(h, "schuhe");
    dragItem(h, "schuhe", "elfen_131.png", centreOf(h.find("char_hotspot")));
    ASSERT_EQ(0, h.run("wait 500"));
}

}  // namespace

TEST(DressUpPaint, APaintedOutfitIsWornPaintedAgainAfterTheWayBackAndARestart) {
    // Holds the kept documents for both harnesses and so has to outlive them; the second one finds
    // what the first has kept.
    keeptest::KeptDocuments docs;
    WornPaint painted;
    {
        apptest::AppHarness h(docs.options());
        openDressed(h, kElf1);
        dressTopAndShoes(h);
        openPots(h);
        dragPot(h, "farbe_himmel.png", pointOn(h, "oberteil"));
        dragPot(h, "muster_sterne.png", pointOn(h, "oberteil"));
        dragPot(h, "muster_herzen.png", pointOn(h, "schuh_1"));
        painted = paintOf(h);
        ASSERT_EQ(painted.size(), 3u);
        // Checks colour and pattern in one number: colour 8 × 10 plus the pattern's id. This is
        // clear as long as the pattern ids stay below 10.
        EXPECT_EQ(std::get<1>(painted[0]) * 10 + std::get<2>(painted[0]), 80 + app::data::kStars);
        EXPECT_EQ(std::get<2>(painted[1]), app::data::kHearts);
        EXPECT_EQ(std::get<3>(painted[1]), std::get<3>(painted[2])) << "the pair shows one painted picture";

        ASSERT_EQ(0, h.run("tap #home_button\nwait 1000\nexpect screen select_scene"));
        // Counted after the three pots and before the screen opens again, so any sound made while
        // the outfit is put back on would show.
        const size_t sounds = countEvents(h, kPaintSound);
        openDressed(h, kElf1);
        EXPECT_EQ(paintOf(h), painted) << "after the way back";
        EXPECT_EQ(countEvents(h, kPaintSound), sounds) << "put on silently";
        EXPECT_FALSE(h.find("paint_sparkle"));
    }
    // The first harness has been destroyed at the end of the block, so nothing but the documents
    // can carry the paint over.
    apptest::AppHarness restarted(docs.options());
    openDressed(restarted, kElf1);
    EXPECT_EQ(paintOf(restarted), painted) << "after a restart";
}

TEST(DressUpPaint, APhotoPlayedOnShowsThePaintedItemInTheFigureAndTheFreshSnapshot) {
    staging_test::Stage st(kElf1);
    apptest::AppHarness& h = *st.h;
    dressTopAndShoes(h);
    openPots(h);
    dragPot(h, "farbe_apfel.png", pointOn(h, "oberteil"));
    dragPot(h, "muster_punkte.png", pointOn(h, "oberteil"));
    const WornPaint painted = paintOf(h);
    const unsigned apple = app::data::paintColour(5)->rgb;
    st.finish();
    const long atPhoto = pixelsOfHue(st.charPng(), apple);
    // Makes sure there is enough green to compare. With a count near 0 the limits of nine and
    // eleven tenths further down would say little.
    ASSERT_GT(atPhoto, 500);
    ASSERT_EQ(0, h.run("tap #photo_button\nwait 1000\ntap #preview_gallery_button\nwait 1500"));
    const auto photos = galleryphotos::photoNames(h.docs());
    ASSERT_EQ(photos.size(), 1u);

    // The snapshot is made afresh from the outfit: the one at the photo goes first.
    std::filesystem::remove(st.charPng());
    ASSERT_EQ(0, h.run("open picture_view {\"path\":\"Gallery/meer/" + photos[0] +
                       "\"}\nwait 800\ntap #play_on_button\nwait 1500\nexpect screen game_elfen"));
    ASSERT_TRUE(screenOf(h) && screenOf(h)->playedOn());
    EXPECT_EQ(paintOf(h), painted);
    const long playedOn = pixelsOfHue(st.charPng(), apple);
    // The two counts may differ by less than a tenth: with 1000 pixels at the photo, 901 to 1099
    // pass.
    EXPECT_GT(playedOn, atPhoto * 9 / 10) << "the fresh snapshot shows the green top";
    EXPECT_LT(playedOn, atPhoto * 11 / 10);
}

TEST(DressUpPaint, UndoTakesAPaintBackAndAPaintedItemReplacedComesBackPainted) {
    keeptest::KeptDocuments docs;
    apptest::AppHarness h(docs.options());
    openDressed(h, kElf1);
    dressTopAndShoes(h);
    const WornPaint drawn = paintOf(h);
    openPots(h);
    dragPot(h, "farbe_himmel.png", pointOn(h, "oberteil"));
    // The state after the first paint, between the steps, so that the undo can be checked part of
    // the way as well.
    const WornPaint sky = paintOf(h);
    dragPot(h, "muster_sterne.png", pointOn(h, "oberteil"));
    dragPot(h, "farbe_minze.png", pointOn(h, "schuh_2"));
    // Each drag is one step, also for the pair of shoes: the mint on schuh_2 paints both and
    // counts once.
    ASSERT_EQ(screenOf(h)->undoHistory().size(), 5u) << "two items put on, three paints";

    const size_t sounds = countEvents(h, kPaintSound);
    // The sparkle of the last pot has to be gone before the undo, or the one found afterwards
    // could still be the pot's.
    ASSERT_EQ(0, h.run("wait 1000"));
    ASSERT_FALSE(h.find("paint_sparkle")) << "the pot's sparkle has gone";
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 100"));
    EXPECT_TRUE(h.find("paint_sparkle")) << "the step shows itself";
    // This is the second undo. The first took the mint off the shoes and this one takes the stars
    // off the top, which leaves the sky colour alone.
    ASSERT_EQ(0, h.run("wait 1000\ntap #undo_button\nwait 1000"));
    EXPECT_EQ(paintOf(h), sky) << "the shoes as drawn again, the top without its stars";
    // The third undo removes the last paint. The two steps of putting the items on stay in the
    // history.
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 1000"));
    EXPECT_EQ(paintOf(h), drawn);
    EXPECT_EQ(countEvents(h, kPaintSound), sounds) << "no pot's sound on the way back";
    {
        // The first harness is still running here, so the undone state must already have been
        // written, without waiting for the screen to close.
        apptest::AppHarness restarted(docs.options());
        openDressed(restarted, kElf1);
        EXPECT_EQ(paintOf(restarted), drawn) << "the paint taken back is kept so";
    }

    // A painted top replaced by another comes back painted.
    openPots(h);
    dragPot(h, "farbe_apfel.png", pointOn(h, "oberteil"));
    const WornPaint apple = paintOf(h);
    openCategory(h, "oberteile");
    // The new top takes the slot of the painted one. One undo must then bring back the old item
    // and its paint together, not the bare item first.
    dragItem(h, "oberteile", "elfen_130.png", centreOf(h.find("char_hotspot")));
    ASSERT_EQ(0, h.run("wait 500"));
    ASSERT_EQ(wardrobeOf(h).outfit().at("oberteil")->colour, 0) << "the new top starts as drawn";
    ASSERT_EQ(0, h.run("tap #undo_button\nwait 1000"));
    EXPECT_EQ(paintOf(h), apple);
}

// A kept record and the paint that should be read from it. `paintKeys` is put straight into the
// item's JSON object, so it is either empty or starts with a comma.
struct OldRecordCase {
    std::string name;
    std::string paintKeys;  ///< what follows the item's "order" in the kept record
    int colour, pattern;
};

// GoogleTest finds this by the type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const OldRecordCase& c, std::ostream* os) { *os << c.name; }

class DressUpPaintKept : public testing::TestWithParam<OldRecordCase> {};

TEST_P(DressUpPaintKept, AKeptItemOpensWithThePaintItsRecordGives) {
    const OldRecordCase& c = GetParam();
    keeptest::KeptDocuments docs;
    std::string top;
    {
        apptest::AppHarness h(docs.options());
        openDressed(h, kElf1);
        openCategory(h, "oberteile");
        dragItem(h, "oberteile", "elfen_134.png", centreOf(h.find("char_hotspot")));
        // Takes the picture's name as the wardrobe itself holds it, since the record written below
        // must name the item in the same form.
        top = wardrobeOf(h).outfit().at("oberteil")->picture;
    }
    bool ok = false;
    // Runs after the first harness has gone, so that it cannot write its own outfit over the
    // changed one. Without a WHERE each kept outfit is replaced. The JSON stands in single quotes,
    // so neither the name nor the keys may contain one.
    keeptest::query(docs.database(),
                    "UPDATE kept_outfits SET outfit = '[{\"item\":\"" + top + "\",\"slot\":\"oberteil\",\"order\":0" +
                        c.paintKeys + "}]';",
                    &ok);
    ASSERT_TRUE(ok);
    apptest::AppHarness h(docs.options());
    openDressed(h, kElf1);
    const app::WornItem* worn = wardrobeOf(h).outfit().at("oberteil");
    ASSERT_TRUE(worn) << "the top is on";
    EXPECT_EQ(worn->colour, c.colour);
    EXPECT_EQ(worn->pattern, c.pattern);
    // Compares two truth values, so it checks both directions: an unpainted item must show its own
    // picture, and a painted one must not.
    EXPECT_EQ(imageIn(h, "oberteil").texture == drawnPicture(h, "oberteil"), c.colour == 0 && c.pattern == 0);
}

// Missing, unknown or wrongly typed values count as 0 and never cost the item itself. The two keys
// are read separately: in the last case the pattern 2.5 is dropped while colour 2 stays.
INSTANTIATE_TEST_SUITE_P(Records, DressUpPaintKept,
                         testing::Values(OldRecordCase{"written_before_paint", "", 0, 0},
                                         OldRecordCase{"painted", ",\"colour\":8,\"pattern\":3", 8, app::data::kStars},
                                         OldRecordCase{"unknown_ids", ",\"colour\":99,\"pattern\":-2", 0, 0},
                                         OldRecordCase{"not_numbers", ",\"colour\":\"blue\",\"pattern\":[1]", 0, 0},
                                         OldRecordCase{"a_known_colour_and_an_unknown_pattern",
                                                       ",\"colour\":2,\"pattern\":2.5", 2, 0}),
                         [](const testing::TestParamInfo<OldRecordCase>& i) { return i.param.name; });
