// The fixed tables of the four character kinds: categories, slots, layering, the rule keys
// every category must know, the rule values the dressing depends on, and the sticker lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"

namespace {

using namespace app::data;

// Holds the kind tables to values written out here. Most tests walk a list of cases, find the live
// entry through the tables' own lookups (kind, then category, then rule, then the values for one
// figure) and compare it field by field. Other checks walk kinds() itself, to notice entries that
// no case names and to hold tables against each other, such as catalogue against rules and copies
// against slots. The sticker lists stand apart and are compared by folder, number and order.
std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Throws instead of returning null, so callers can use the reference unchecked; googletest reports
// the exception as a failure of the running test.
const Kind& kind(const std::string& type) {
    const Kind* k = kindByType(type);
    if (!k) throw std::runtime_error("no kind " + type);
    return *k;
}

TEST(CharacterKinds, ScreensVariantsSlotsAndLayering) {
    // One row per kind. The lists are compared with their order, since layering is a sequence,
    // while slots is only a count: the slot names are checked through the categories further down.
    struct Case {
        std::string type, screen, first;
        std::vector<std::string> variants, layering, behind;
        size_t slots;
    };
    const std::vector<Case> cases{
        {"meerjungfrau",
         "game_meerjungfrau",
         "koepfe",
         {"meerjungfrau_01", "meerjungfrau_02"},
         {"unterteil", "oberteil", "kopf", "flosse", "seitenflosse_1", "seitenflosse_2", "schmuck"},
         {},
         7},
        {"elfe",
         "game_elfen",
         "koepfe",
         {"elfe_01", "elfe_02"},
         {"schuh_1", "schuh_2", "unterteil", "oberteil", "kopf", "schmuck"},
         {"fluegel"},
         7},
        {"einhorn", "game_einhorn", "decken", {"einhorn_01", "einhorn_02"}, {"decken", "sattel"}, {}, 10},
        {"hippokampus", "game_hippo", "decken", {"hippo_01", "hippo_02"}, {"decken", "sattel"}, {}, 10},
    };
    // The cases look kinds up by type and would not notice an additional one, so the number of
    // kinds is fixed first.
    ASSERT_EQ(kinds().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Kind& k = kind(c.type);
        // Compares addresses: looking up by screen and by type must lead to the same entry, not to
        // two equal ones.
        EXPECT_EQ(kindByScreen(c.screen), &k);
        EXPECT_EQ(k.firstCategory, c.first);
        EXPECT_EQ(k.variants, c.variants);
        EXPECT_EQ(k.layering, c.layering);
        EXPECT_EQ(k.behindFigure, c.behind);
        EXPECT_EQ(k.slots.size(), c.slots);
        // Every slot a category fills is an outfit slot of the kind, and no two categories share one.
        std::set<std::string> taken;
        // The set starts empty for each kind, so einhorn and hippokampus may both have a slot
        // called decken. By the slot lists in the next test, einhorn fills 1 + 4 + 1 + 4 = 10
        // slots and meerjungfrau 1 + 1 + 1 + 1 + 2 + 1 = 7, which are the counts expected above.
        for (const auto& cat : k.categories)
            for (const auto& slot : cat.slots) {
                EXPECT_NE(std::find(k.slots.begin(), k.slots.end(), slot), k.slots.end()) << slot;
                // insert returns false in second when the name was already there, which means two
                // categories, or one category twice, claim the slot.
                EXPECT_TRUE(taken.insert(slot).second) << slot;
            }
    }
}

TEST(CharacterKinds, CategoryButtonsFactorsAndSlots) {
    struct Case {
        std::string type, id;
        // Pages count from 0 and positions from 1. The order check at the end merges them into
        // page * 10 + position, so page 0, position 4 gives 4 and page 1, position 1 gives 11;
        // this needs positions below 10.
        int page, position;
        std::string off, on;
        double phone, tablet;
        // Compared in order: the first slot is for the item itself and the later ones are for its
        // copies.
        std::vector<std::string> slots;
    };
    const std::string b = "images/";
    // Six rows each for meerjungfrau and elfe, four each for einhorn and hippokampus, 20 in all. A
    // new category needs a row here, or the total below no longer agrees.
    const std::vector<Case> cases{
        {"meerjungfrau",
         "koepfe",
         0,
         1,
         b + "model_button_kopf_off.png",
         b + "model_button_kopf.png",
         1.5,
         0.7,
         {"kopf"}},
        {"meerjungfrau",
         "oberteile",
         0,
         2,
         b + "button_oberteil_lila_off.png",
         b + "button_oberteil_lila_on.png",
         0.7,
         0.45,
         {"oberteil"}},
        {"meerjungfrau",
         "unterteile",
         0,
         3,
         b + "button_fischschwanz_lila_off.png",
         b + "button_fischschwanz_lila_on.png",
         1,
         0.9,
         {"unterteil"}},
        {"meerjungfrau",
         "flossen",
         0,
         4,
         b + "button_schwanzflosse_lila_off.png",
         b + "button_schwanzflosse_lila_on.png",
         1,
         0.8,
         {"flosse"}},
        {"meerjungfrau",
         "seitenflossen",
         1,
         1,
         b + "button_flossen_lila_off.png",
         b + "button_flossen_lila_on.png",
         0.9,
         0.6,
         {"seitenflosse_1", "seitenflosse_2"}},
        {"meerjungfrau",
         "schmuck",
         1,
         2,
         b + "model_button_schmuck_off.png",
         b + "model_button_schmuck.png",
         0.5,
         0.3,
         {"schmuck"}},
        {"elfe", "koepfe", 0, 1, b + "model_button_kopf_off.png", b + "model_button_kopf.png", 1.2, 0.7, {"kopf"}},
        {"elfe",
         "oberteile",
         0,
         2,
         b + "button_oberteil_lila_off.png",
         b + "button_oberteil_lila_on.png",
         0.85,
         0.5,
         {"oberteil"}},
        {"elfe", "unterteile", 0, 3, b + "hose_button.png", b + "hose_button_aktiv.png", 1, 0.7, {"unterteil"}},
        {"elfe",
         "schuhe",
         0,
         4,
         b + "schuh_button.png",
         b + "schuh_button_aktiv.png",
         1.1,
         0.9,
         {"schuh_1", "schuh_2"}},
        {"elfe",
         "fluegel",
         1,
         1,
         b + "button_fluegel_lila_off.png",
         b + "button_fluegel_lila_on.png",
         0.8,
         0.5,
         {"fluegel"}},
        {"elfe",
         "schmuck",
         1,
         2,
         b + "model_button_schmuck_off.png",
         b + "model_button_schmuck.png",
         0.45,
         0.25,
         {"schmuck"}},
        {"einhorn", "decken", 0, 1, b + "decke_button.png", b + "decke_button_aktiv.png", 0.9, 0.6, {"decken"}},
        {"einhorn",
         "bandagen",
         0,
         2,
         b + "bandage_button.png",
         b + "bandage_button_aktiv.png",
         0.7,
         0.7,
         {"bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4"}},
        {"einhorn", "sattel", 0, 3, b + "sattel_button.png", b + "sattel_button_aktiv.png", 0.9, 0.6, {"sattel"}},
        {"einhorn",
         "schmuck",
         0,
         4,
         b + "model_button_schmuck_off.png",
         b + "model_button_schmuck.png",
         0.8,
         0.6,
         {"schmuck_1", "schmuck_2", "schmuck_3", "schmuck_4"}},
        {"hippokampus", "decken", 0, 1, b + "decke_button.png", b + "decke_button_aktiv.png", 0.9, 0.6, {"decken"}},
        {"hippokampus",
         "bandagen",
         0,
         2,
         b + "bandage_button.png",
         b + "bandage_button_aktiv.png",
         0.7,
         0.7,
         {"bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4"}},
        {"hippokampus", "sattel", 0, 3, b + "sattel_button.png", b + "sattel_button_aktiv.png", 0.9, 0.6, {"sattel"}},
        {"hippokampus",
         "schmuck",
         0,
         4,
         b + "model_button_schmuck_off.png",
         b + "model_button_schmuck.png",
         0.6,
         0.6,
         {"schmuck_1", "schmuck_2", "schmuck_3", "schmuck_4"}},
    };
    size_t counted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.id);
        const Category* cat = kind(c.type).category(c.id);
        // Must stop the test on failure, because the lines below read through the pointer.
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->page, c.page);
        EXPECT_EQ(cat->position, c.position);
        EXPECT_EQ(cat->offImage, c.off);
        EXPECT_EQ(cat->onImage, c.on);
        EXPECT_DOUBLE_EQ(cat->phoneFactor, c.phone);
        EXPECT_DOUBLE_EQ(cat->tabletFactor, c.tablet);
        EXPECT_EQ(cat->slots, c.slots);
        ++counted;
    }
    // The rows can only find what they name, so the categories of all kinds are summed separately:
    // 6 + 6 + 4 + 4 must equal the 20 rows counted.
    size_t total = 0;
    for (const auto& k : kinds()) total += k.categories.size();
    EXPECT_EQ(total, counted) << "a kind has a category the table above does not know";
    // Buttons are listed in page, then position order.
    for (const auto& k : kinds())
        for (size_t i = 1; i < k.categories.size(); ++i)
            EXPECT_LT(k.categories[i - 1].page * 10 + k.categories[i - 1].position,
                      k.categories[i].page * 10 + k.categories[i].position)
                << k.type;
}

// Both ends are included: numbered(1, 8, 3) gives the eight keys elfen_001 to elfen_008.
std::vector<std::string> numbered(int from, int to, int width) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        // Pads with zeros to width digits: 35 at width 3 gets 3 - 2 = 1 zero and becomes
        // elfen_035. The number may not have more digits than width, since the subtraction is
        // unsigned and would wrap round to a huge count.
        keys.push_back("elfen_" + std::string(static_cast<size_t>(width) - n.size(), '0') + n);
    }
    return keys;
}

// Appends the lists in the order given, which matters because the result is compared with the rule
// keys position by position.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(CharacterKinds, RuleKeysInTableOrderEachWithACatalogImage) {
    // Shared by meerjungfrau and elfe. The numbering has a gap: there is no elfen_102 between 101
    // and 103.
    const auto heads = std::vector<std::string>{"elfen_098", "elfen_099", "elfen_100", "elfen_101", "elfen_103",
                                                "elfen_104", "elfen_105", "elfen_106", "elfen_107"};
    // 8 + 8 + 4 = 20 keys. The elfe uses them as they are, while the meerjungfrau has its two
    // crowns in front, which makes 22.
    const auto jewels =
        join({numbered(1, 8, 3), numbered(35, 42, 3), {"elfen_088", "elfen_089", "elfen_090", "elfen_178"}});
    const auto blankets = std::vector<std::string>{"Decke_blau_kurz", "Decke_blau", "Decke_lila_kurz", "Decke_rot"};
    const auto saddles =
        std::vector<std::string>{"Sattel_Einhorn_1", "Sattel_Einhorn_2", "Sattel_Hippo_1", "Sattel_Hippo_2"};
    // Keys are written without their extension here; the loop adds it before comparing.
    struct Case {
        std::string type, category;
        std::vector<std::string> keys;
    };
    // The two bandagen rows hold the same four keys in different orders: Bandage_Hippo_2Mal is
    // second for einhorn and last for hippokampus. That is why they are written out twice, unlike
    // the blankets and saddles that both kinds share.
    const std::vector<Case> cases{
        {"meerjungfrau", "koepfe", heads},
        {"meerjungfrau",
         "oberteile",
         {"model_sticker_040", "model_sticker_041", "Oberteil1", "Oberteil2", "Oberteil3", "Oberteil4"}},
        {"meerjungfrau", "unterteile", {"Unterteil1", "Unterteil2", "Unterteil3", "Unterteil4"}},
        {"meerjungfrau", "flossen", {"elfen_163", "Schwanz1", "Schwanz2", "Schwanz3"}},
        {"meerjungfrau",
         "seitenflossen",
         {"Seitenflosse1_2Mal_kontern", "Seitenflosse2_2Mal_kontern", "Seitenflosse3_2Mal_kontern2",
          "Seitenflosse4_2Mal_kontern3"}},
        {"meerjungfrau", "schmuck", join({{"Krone1", "Krone2"}, jewels})},
        {"elfe", "koepfe", heads},
        {"elfe", "fluegel", {"fluegel_doppel_01", "fluegel_doppel_02", "fluegel_doppel_03", "fluegel_doppel_04"}},
        {"elfe", "oberteile", {"elfen_130", "elfen_134", "elfen_138"}},
        {"elfe", "unterteile", {"elfen_129", "elfen_133", "elfen_137", "elfen_139"}},
        {"elfe", "schuhe", {"elfen_131", "elfen_135", "elfen_142"}},
        {"elfe", "schmuck", jewels},
        {"einhorn", "decken", blankets},
        {"einhorn",
         "bandagen",
         {"4_Mal_Bandage_Einhorn", "Bandage_Hippo_2Mal", "Bandage_Einhorn_schwarz_4_Mal",
          "Bandage_Einhorn_Weiß_4_Mal"}},
        {"einhorn", "sattel", saddles},
        {"einhorn",
         "schmuck",
         {"Einhorn_schwarz", "Einhorn", "Halsschmuck_Einhorn1", "Halsschmuck_Einhorn2",
          "Puschel_fuer_Pferde_Knoechel_weiss", "Puschel_fuer_Pferde_Knoechel_schwarz", "Schweif_Maehne_schwarz",
          "Schweif_Maehne_weiss"}},
        {"hippokampus", "decken", blankets},
        {"hippokampus",
         "bandagen",
         {"4_Mal_Bandage_Einhorn", "Bandage_Einhorn_schwarz_4_Mal", "Bandage_Einhorn_Weiß_4_Mal",
          "Bandage_Hippo_2Mal"}},
        {"hippokampus", "sattel", saddles},
        {"hippokampus", "schmuck", {"Einhorn_schwarz", "Einhorn", "Halsschmuck_Einhorn1", "Halsschmuck_Einhorn2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.category);
        const Kind& k = kind(c.type);
        const Category* cat = k.category(c.category);
        ASSERT_NE(cat, nullptr);
        std::vector<std::string> ruleKeys;
        // Collected in table order, because the first matching rule wins and moving a rule can
        // change which one an item gets.
        for (const auto& r : cat->rules) ruleKeys.push_back(r.key);
        std::vector<std::string> expected;
        // The extension is part of the key and keeps short names apart: Decke_blau.png does not
        // occur inside Decke_blau_kurz.png, whereas a bare Decke_blau would.
        for (const auto& key : c.keys) expected.push_back(key + ".png");
        EXPECT_EQ(ruleKeys, expected);
        // at throws for a category without a catalogue list, so a missing list fails the test here
        // instead of passing as an empty one.
        const auto& list = k.catalog.at(c.category);
        for (const auto& key : expected) {
            // Compares whole file names, not parts of them, so Einhorn.png is not satisfied by a
            // longer name that merely ends that way. A path without a slash would count as its own
            // file name, since npos + 1 wraps to 0.
            const bool listed =
                std::any_of(list.begin(), list.end(), [&](const std::string& p) { return fileName(p) == key; });
            EXPECT_TRUE(listed) << key << " has no catalog image";
        }
    }
}

TEST(CharacterKinds, EveryCatalogItemFindsTheRuleOfItsOwnName) {
    // First match wins, so a key that occurs inside another item's path would steal it.
    for (const auto& k : kinds()) {
        // Catalogue ids are unique map keys and each must be found as a category below. With equal
        // sizes, no category can then be left without a catalogue list.
        EXPECT_EQ(k.catalog.size(), k.categories.size()) << k.type;
        for (const auto& [id, paths] : k.catalog) {
            const Category* cat = k.category(id);
            ASSERT_NE(cat, nullptr) << k.type << " " << id;
            for (const auto& path : paths) {
                // rfind with start position 0 can only match at the very beginning, so this is a
                // prefix test that does not search the rest of the path.
                ASSERT_EQ(path.rfind("images/", 0), 0u) << path;
                const PlacementRule* rule = cat->ruleFor(path);
                ASSERT_NE(rule, nullptr) << path;
                // Finding some rule is not enough. The key must equal the item's full file name,
                // which exposes a rule that matched only because its key occurs elsewhere in the
                // path.
                EXPECT_EQ(rule->key, fileName(path));
            }
        }
    }
    // Compares addresses again: each named accessor and its kind must share one catalogue object,
    // so the two cannot drift apart.
    EXPECT_EQ(&MEERJUNGFRAUEN_ITEM_PATHS(), &kind("meerjungfrau").catalog);
    EXPECT_EQ(&ELFEN_ITEM_PATHS(), &kind("elfe").catalog);
    EXPECT_EQ(&EINHORN_ITEM_PATHS(), &kind("einhorn").catalog);
    EXPECT_EQ(&HIPPOKAMPUS_ITEM_PATHS(), &kind("hippokampus").catalog);
}

/// One placement as the test expects it; NAN leaves a column unchecked.
struct Expect {
    double dx, dy, rotation, factor;
    // Both flags default to false, so rows give them only where needed: {44.5, 346, 0, 1, true}
    // sets mirrored, and {170, 210, 4, 0.35, false, true} sets mirrorOnArrival alone.
    bool mirrored = false, mirrorOnArrival = false;
};

// A failure is reported at a line in this helper, so callers need a SCOPED_TRACE to tell which
// rule and figure it belongs to.
void expectPlacement(const Placement& p, const Expect& e) {
    EXPECT_NEAR(p.dx, e.dx, 1e-9);
    EXPECT_NEAR(p.dy, e.dy, 1e-9);
    EXPECT_NEAR(p.rotation, e.rotation, 1e-9);
    EXPECT_NEAR(p.factor, e.factor, 1e-9);
    EXPECT_EQ(p.mirrored, e.mirrored);
    EXPECT_EQ(p.mirrorOnArrival, e.mirrorOnArrival);
}

TEST(CharacterKinds, ToldRuleValuesAreExact) {
    // item is where the picture itself goes; copies are its further placements in slot order, and
    // stay empty for items worn once.
    struct Case {
        std::string type, category, key, variant;
        Expect item;
        std::vector<Expect> copies;
    };
    // Where a key is listed for both figures, the rows show how far the figures differ:
    // Oberteil3.png sits at dy -198 on meerjungfrau_01 and at -196 on meerjungfrau_02, with the
    // same factor. Values must therefore be changed for each figure separately.
    const std::vector<Case> cases{
        {"meerjungfrau", "koepfe", "elfen_105.png", "meerjungfrau_01", {22, -280, 0, 1.1}, {}},
        {"meerjungfrau", "koepfe", "elfen_107.png", "meerjungfrau_02", {118, -510, 0, 1}, {}},
        {"meerjungfrau", "oberteile", "Oberteil3.png", "meerjungfrau_01", {50, -198, 0, 0.495}, {}},
        {"meerjungfrau", "oberteile", "Oberteil3.png", "meerjungfrau_02", {50, -196, 0, 0.495}, {}},
        {"meerjungfrau", "oberteile", "Oberteil4.png", "meerjungfrau_02", {50, -196, 0, 0.5}, {}},
        {"meerjungfrau", "unterteile", "Unterteil1.png", "meerjungfrau_02", {15, 174, 0, 0.95}, {}},
        {"meerjungfrau", "unterteile", "Unterteil2.png", "meerjungfrau_02", {15, 174, 0, 1}, {}},
        {"meerjungfrau", "unterteile", "Unterteil4.png", "meerjungfrau_01", {15, 176, 0, 0.975}, {}},
        {"meerjungfrau", "unterteile", "Unterteil4.png", "meerjungfrau_02", {15, 172, 0, 0.975}, {}},
        {"meerjungfrau", "flossen", "elfen_163.png", "meerjungfrau_02", {-160, 375, -12, 1.15}, {}},
        {"meerjungfrau",
         "seitenflossen",
         "Seitenflosse1_2Mal_kontern.png",
         "meerjungfrau_01",
         {-18, 140, 0, 0.58},
         {{158, 140, -13, 0.78, true}}},
        {"meerjungfrau",
         "seitenflossen",
         "Seitenflosse1_2Mal_kontern.png",
         "meerjungfrau_02",
         {-16, 140, 0, 0.58},
         {{156, 140, -13, 0.78, true}}},
        {"meerjungfrau",
         "seitenflossen",
         "Seitenflosse4_2Mal_kontern3.png",
         "meerjungfrau_02",
         {-30, 140, -5, 0.5},
         {{165, 140, -5, 0.5, true}}},
        {"meerjungfrau", "schmuck", "Krone1.png", "meerjungfrau_01", {49, -440, 0, 0.52}, {}},
        {"meerjungfrau", "schmuck", "elfen_001.png", "meerjungfrau_02", {-130, -40, -70, 0.85}, {}},
        {"meerjungfrau", "schmuck", "elfen_089.png", "meerjungfrau_01", {52, -288, -90, 1.15}, {}},
        {"elfe", "koepfe", "elfen_103.png", "elfe_01", {14, -312, 0, 1.05}, {}},
        {"elfe", "koepfe", "elfen_103.png", "elfe_02", {10, -316, 0, 1.05}, {}},
        {"elfe", "koepfe", "elfen_106.png", "elfe_02", {20, -299, 0, 1.05}, {}},
        {"elfe", "koepfe", "elfen_107.png", "elfe_02", {75, -514, 0, 1}, {}},
        {"elfe", "fluegel", "fluegel_doppel_03.png", "elfe_02", {10, -205, 0, 1}, {}},
        {"elfe", "oberteile", "elfen_134.png", "elfe_01", {14, -155, 0, 1.055}, {}},
        {"elfe", "unterteile", "elfen_133.png", "elfe_01", {38, 128, 0, 1}, {}},
        {"elfe", "unterteile", "elfen_133.png", "elfe_02", {38, 125, 0, 1}, {}},
        {"elfe", "schuhe", "elfen_131.png", "elfe_01", {-31, 354, 0, 1}, {{49, 354, 0, 1, true}}},
        {"elfe", "schuhe", "elfen_131.png", "elfe_02", {-35, 346, 0, 1}, {{44.5, 346, 0, 1, true}}},
        {"elfe", "schuhe", "elfen_135.png", "elfe_02", {-35, 344, 0, 1.05}, {{44.5, 344, 0, 1.05, true}}},
        {"elfe", "schmuck", "elfen_001.png", "elfe_01", {-90, -112, -60, 1}, {}},
        {"elfe", "schmuck", "elfen_040.png", "elfe_02", {-85, -102, 45, 1.1}, {}},
        {"einhorn", "decken", "Decke_blau_kurz.png", "einhorn_02", {75, -90, -15, 0.5}, {}},
        {"einhorn", "decken", "Decke_blau.png", "einhorn_01", {100, -62, -3, 0.38}, {}},
        {"einhorn",
         "bandagen",
         "4_Mal_Bandage_Einhorn.png",
         "einhorn_01",
         {-65, 175, 8, 0.5},
         {{7, 185, 6, 0.5}, {99, 165, 8, 0.5}, {163, 165, 3, 0.5}}},
        {"einhorn", "sattel", "Sattel_Einhorn_1.png", "einhorn_01", {80, -70, 0, 0.36}, {}},
        {"einhorn", "sattel", "Sattel_Einhorn_1.png", "einhorn_02", {76, -74, 0, 0.36}, {}},
        {"einhorn", "schmuck", "Einhorn.png", "einhorn_02", {-208, -252, -60, 1.825}, {}},
        {"einhorn",
         "schmuck",
         "Puschel_fuer_Pferde_Knoechel_weiss.png",
         "einhorn_01",
         {-72, 220, 2, 0.35},
         {{10, 230, 4, 0.35, true}, {93, 205, 2, 0.35}, {170, 210, 4, 0.35, false, true}}},
        {"einhorn", "schmuck", "Schweif_Maehne_weiss.png", "einhorn_01", {-35, -80, 0, 0.2}, {}},
        {"hippokampus", "decken", "Decke_blau_kurz.png", "hippo_01", {60, -100, -15, 0.45}, {}},
        {"hippokampus", "decken", "Decke_blau_kurz.png", "hippo_02", {60, -120, -12, 0.45}, {}},
        {"hippokampus", "decken", "Decke_blau.png", "hippo_01", {75, -74, -10, 0.4}, {}},
        {"hippokampus", "decken", "Decke_blau.png", "hippo_02", {75, -95, -10, 0.4}, {}},
        {"hippokampus",
         "bandagen",
         "4_Mal_Bandage_Einhorn.png",
         "hippo_01",
         {-153, 10, 15, 0.67},
         {{-102, 10, 18, 0.76}}},
        {"hippokampus",
         "bandagen",
         "4_Mal_Bandage_Einhorn.png",
         "hippo_02",
         {-160, 0, 15, 0.67},
         {{-105, 2, 18, 0.71}}},
        {"hippokampus", "sattel", "Sattel_Hippo_2.png", "hippo_01", {40, -92, -3, 0.355}, {}},
        {"hippokampus", "sattel", "Sattel_Hippo_2.png", "hippo_02", {40, -110, -3, 0.365}, {}},
        {"hippokampus", "schmuck", "Halsschmuck_Einhorn1.png", "hippo_01", {-65, -105, 230, 0.82}, {}},
        {"hippokampus", "schmuck", "Halsschmuck_Einhorn1.png", "hippo_02", {-66, -130, 230, 0.835}, {}},
        {"hippokampus", "schmuck", "Einhorn.png", "hippo_01", {-195, -240, -60, 1.825}, {}},
        {"hippokampus", "schmuck", "Einhorn.png", "hippo_02", {-200, -255, -60, 1.825}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.key + " " + c.variant);
        const Category* cat = kind(c.type).category(c.category);
        ASSERT_NE(cat, nullptr);
        // The folder x is made up: the rule has to be found by the file name at the end of the
        // path.
        const PlacementRule* rule = cat->ruleFor("images/x/" + c.key);
        ASSERT_NE(rule, nullptr);
        const RuleValues& v = rule->forVariant(c.variant);
        expectPlacement(v.item, c.item);
        // Has to hold before the loop, which indexes both lists by the expected count.
        ASSERT_EQ(v.copies.size(), c.copies.size());
        // Order counts here. For 4_Mal_Bandage_Einhorn.png on einhorn_01 the copies must come at
        // dx 7, 99 and 163, after the item itself at -65.
        for (size_t i = 0; i < c.copies.size(); ++i) expectPlacement(v.copies[i], c.copies[i]);
    }
}

TEST(CharacterKinds, CopiesFillTheCategorysFurtherSlots) {
    // Every rule's copies fit into the slots after the first, and the pair and four-leg
    // categories give every item its copies.
    for (const auto& k : kinds())
        for (const auto& cat : k.categories)
            for (const auto& rule : cat.rules)
                for (const auto& v : k.variants) {
                    // Asked for each figure, because a rule holds separate values per variant and
                    // could give one of them fewer copies.
                    const size_t copies = rule.forVariant(v).copies.size();
                    // Strictly less, because the item itself takes the first slot: four bandagen
                    // slots leave room for three copies, two shoe slots for one.
                    EXPECT_LT(copies, cat.slots.size()) << k.type << " " << rule.key;
                    const bool pairs = cat.id == "seitenflossen" || cat.id == "schuhe";
                    if (pairs) {
                        EXPECT_EQ(copies, 1u) << rule.key;
                    }
                    if (cat.id == "bandagen") {
                        // Both kinds have four bandagen slots, but a hippokampus rule fills just
                        // two of them, with the item and one copy.
                        EXPECT_EQ(copies, k.type == "einhorn" ? 3u : 1u) << rule.key;
                    }
                    // These categories have a single slot, which the item takes, so nothing is
                    // left for a copy.
                    if (cat.id == "decken" || cat.id == "sattel" || cat.id == "koepfe") {
                        EXPECT_EQ(copies, 0u) << rule.key;
                    }
                }
}

// Copy patterns are looked up apart from rules, so an item can have copies and still get null from
// ruleFor. Since the test above demands a rule for every catalogued path, these two paths cannot
// be catalogue entries.
TEST(CharacterKinds, HippocampusPompomsCarryCopiesButNoRule) {
    const Category* jewels = kind("hippokampus").category("schmuck");
    ASSERT_NE(jewels, nullptr);
    // Spelled with umlauts and sharp s, unlike the unicorn's keys with fuer and weiss, and with a
    // different word order in each name. The loop variable is a std::string so that it can be
    // appended to the path.
    for (const std::string name : {"Puschel_für_Knöchel_Pferde_weiß.png", "Puschel_für_Pferde_Knöchel_schwarz.png"}) {
        const std::string path = "images/game_tidewisp/items/hippokampus/schmuck/" + name;
        EXPECT_EQ(jewels->ruleFor(path), nullptr) << name;
        const CopyPattern* pattern = jewels->copyPatternFor(path);
        ASSERT_NE(pattern, nullptr) << name;
        // Three copies and the item itself make the four slots of schmuck.
        ASSERT_EQ(pattern->copies.size(), 3u);
        // Each copy is checked by one value and its flags: the first is mirrored, the second has
        // neither flag, the third is mirrored on arrival. The unicorn's Puschel rule above sets
        // its flags in the same sequence.
        EXPECT_DOUBLE_EQ(pattern->copies[0].dx, 90);
        EXPECT_TRUE(pattern->copies[0].mirrored);
        EXPECT_DOUBLE_EQ(pattern->copies[1].dy, -15);
        EXPECT_FALSE(pattern->copies[1].mirrored || pattern->copies[1].mirrorOnArrival);
        EXPECT_DOUBLE_EQ(pattern->copies[2].rotation, 2);
        EXPECT_TRUE(pattern->copies[2].mirrorOnArrival);
    }
    // Ordinary hippocampus jewellery brings no copies.
    EXPECT_EQ(jewels->copyPatternFor("images/game_tidewisp/items/hippokampus/schmuck/Einhorn.png"), nullptr);
    // Unicorn bandages all bring the four-leg pattern, even one without a rule.
    const Category* bandages = kind("einhorn").category("bandagen");
    // This path holds none of the rule keys listed for bandagen, so the pattern cannot depend on a
    // rule being found.
    ASSERT_NE(bandages->copyPatternFor("images/other/bandage.png"), nullptr);
    EXPECT_EQ(bandages->copyPatternFor("images/other/bandage.png")->copies.size(), 3u);
}

TEST(StickerLists, ElfEntryExactAndOthersOfTheSameForm) {
    const auto& all = TIDEWISP_ADDITIONALS();
    ASSERT_EQ(all.size(), 4u);
    // The entries are not named like the kinds throughout: elfen and meerjungfrauen stand here for
    // the types elfe and meerjungfrau, while einhorn and hippokampus are the same in both.
    const auto& elf = all.at("elfen");
    // friends fills the list freundinnen; the other two folders together fill the list other.
    const std::string f = "images/game_tidewisp/additionals/friends/", o = "images/game_tidewisp/additionals/other/",
                      t = "images/game_tidewisp/additionals/tiere/";
    std::vector<std::string> friends, other;
    for (const auto* n : {"025", "026", "027", "047", "049", "053"}) friends.push_back(f + "elfen_" + n + ".png");
    // The 12 stickers of the other folder come first and the 25 of the tiere folder after them,
    // which gives the 37 expected below. Swapping the two loops would fail the comparison, as it
    // includes the order.
    for (const auto* n : {"013", "014", "015", "016", "032", "033", "075", "076", "111", "112", "113", "114"})
        other.push_back(o + "elfen_" + n + ".png");
    for (const auto* n : {"011", "012", "017", "018", "020", "021", "022", "023", "028", "029", "030", "031", "043",
                          "044", "045", "046", "050", "054", "055", "056", "057", "058", "059", "060", "091"})
        other.push_back(t + "elfen_" + n + ".png");
    EXPECT_EQ(elf.freundinnen, friends);
    EXPECT_EQ(elf.other, other);
    EXPECT_EQ(elf.other.size(), 37u);
    // Only the form is held for these three: the number of stickers within a range and the folders
    // they come from. Stickers can be exchanged without touching the test as long as the counts
    // stay within 6 to 10 and 20 to 40.
    for (const auto* entry : {"meerjungfrauen", "einhorn", "hippokampus"}) {
        SCOPED_TRACE(entry);
        const auto& s = all.at(entry);
        EXPECT_GE(s.freundinnen.size(), 6u);
        EXPECT_LE(s.freundinnen.size(), 10u);
        EXPECT_GE(s.other.size(), 20u);
        EXPECT_LE(s.other.size(), 40u);
        for (const auto& p : s.freundinnen) EXPECT_EQ(p.rfind(f, 0), 0u) << p;
        for (const auto& p : s.other) EXPECT_TRUE(p.rfind(o, 0) == 0 || p.rfind(t, 0) == 0) << p;
        // A set drops repeats, so equal sizes mean that no sticker is listed twice.
        EXPECT_EQ(std::set<std::string>(s.other.begin(), s.other.end()).size(), s.other.size());
    }
}

}  // namespace
