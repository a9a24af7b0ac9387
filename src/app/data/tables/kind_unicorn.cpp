// The unicorn's wardrobe: blankets, bandages for all four legs, saddles and jewellery.
#include "app/data/tables/kind_rows.h"

namespace app::data::rows {

namespace {

const char* const kFirst = "einhorn_01";
const char* const kSecond = "einhorn_02";

// Each box is left, top, right, bottom around the part's centre, with y growing downwards: this
// one is 240 wide and 162 high and reaches 50 above the centre and 112 below it.
constexpr Box kLongBlanket{-122, -50, 118, 112};
constexpr Box kShortBlanket{-102, -48, 100, 72};
constexpr Box kBandage{-24, -44, 24, 44};
constexpr Box kSaddle{-78, -64, 78, 82};
constexpr Box kHorn{-46, -52, 46, 52};
constexpr Box kNeckJewel{-48, -18, 72, 72};
constexpr Box kPompom{-26, -24, 26, 24};
constexpr Box kMane{-100, -152, 95, 138};

/// Every bandage brings three more, one for each of the other legs.
const std::vector<RelativeCopy> kBandageCopies{
    {72, 10, -2, false, false}, {164, -10, 0, false, false}, {228, -10, -5, false, false}};
/// The two ankle pompoms bring three more; the last one turns round when it arrives.
const std::vector<RelativeCopy> kPompomCopies{
    {82, 10, 2, true, false}, {165, -15, 0, false, false}, {242, -10, 2, false, true}};
// These must stay equal to the keys of the two pompom rows in schmuck, because they limit the
// pompom pattern to those items within a category that also holds horns, necklaces and manes.
const std::vector<std::string> kPompomKeys{"Puschel_fuer_Pferde_Knoechel_weiss.png",
                                           "Puschel_fuer_Pferde_Knoechel_schwarz.png"};

// Resolves the pattern at once, so the row carries finished placements. A bandage at (-65, 175)
// with rotation 8 and the first offset (72, 10, -2) gives a copy at (7, 185) with rotation 6 and
// the item's own factor 0.5. `copyParts` must list its parts in the order of the pattern, since
// the two are matched by position only.
Row withCopies(std::string key, Part part, Box box, Placement item, const std::vector<RelativeCopy>& pattern,
               std::vector<Part> copyParts) {
    return Row{std::move(key), part, box, values(item, resolve(item, pattern)), {}, std::move(copyParts)};
}

// All four placements are given by numbers and have no variant values, so both figures use the
// same ones.
CategoryRows decken() {
    const Part b = Part::Back;
    return {category("decken", 0, 1, "images/decke_button.png", "images/decke_button_aktiv.png", 0.9, 0.6, {"decken"}),
            {given("Decke_blau_kurz.png", b, kShortBlanket, at(75, -90, -15, 0.5)),
             given("Decke_blau.png", b, kLongBlanket, at(100, -62, -3, 0.38)),
             given("Decke_lila_kurz.png", b, kShortBlanket, at(77, -88, -12, 0.5)),
             given("Decke_rot.png", b, kLongBlanket, at(98, -63, -4, 0.4))}};
}

CategoryRows bandagen() {
    const Part leg = Part::Leg1;
    // The order matches kBandageCopies and the slots bandagen_2 to bandagen_4; the item itself
    // takes Leg1 and the first slot. Reordering one of the three lists alone would put a bandage's
    // copy on a different leg from the one its fit names.
    const std::vector<Part> others{Part::Leg2, Part::Leg3, Part::Leg4};
    return {
        category("bandagen", 0, 2, "images/bandage_button.png", "images/bandage_button_aktiv.png", 0.7, 0.7,
                 {"bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4"}, {{{}, kBandageCopies}}),
        {withCopies("4_Mal_Bandage_Einhorn.png", leg, kBandage, at(-65, 175, 8, 0.5), kBandageCopies, others),
         withCopies("Bandage_Hippo_2Mal.png", leg, kBandage, at(-65, 176, 8, 0.5), kBandageCopies, others),
         withCopies("Bandage_Einhorn_schwarz_4_Mal.png", leg, kBandage, at(-66, 175, 8, 0.5), kBandageCopies, others),
         withCopies("Bandage_Einhorn_Weiß_4_Mal.png", leg, kBandage, at(-65, 175, 8, 0.52), kBandageCopies, others)}};
}

// Shows the three ways a saddle gets its values: fixed numbers with a separate placement for the
// second figure, a position derived from the back's centre with only the factor changed for the
// second figure, and a derived position shared by both figures.
CategoryRows sattel(const FigureAnatomy& f) {
    const Part b = Part::Back;
    const Row first =
        withVariant(given("Sattel_Einhorn_1.png", b, kSaddle, at(80, -70, 0, 0.36)), kSecond, at(76, -74, 0, 0.36));
    Row second = row(f, "Sattel_Einhorn_2.png", b, kSaddle, 1, 12, 0, 0.36);
    // Copying the plain placement keeps the position worked out on the first figure, so the second
    // figure differs only in its factor, 0.39 instead of 0.36.
    Placement broader = second.plain.item;
    broader.factor = 0.39;
    second.variants[kSecond] = values(broader);
    return {
        category("sattel", 0, 3, "images/sattel_button.png", "images/sattel_button_aktiv.png", 0.9, 0.6, {"sattel"}),
        {first, second, row(f, "Sattel_Hippo_1.png", b, kSaddle, -1, 10, 0, 0.35),
         row(f, "Sattel_Hippo_2.png", b, kSaddle, 1, 8, -2, 0.37)}};
}

CategoryRows schmuck(const FigureAnatomy& f) {
    // One part for each of the three pompom copies, in pattern order. For an item at (-72, 220)
    // with rotation 2 they end at (10, 230), (93, 205) and (170, 210) with rotations 4, 2 and 4.
    // The other jewellery has no copies and fills just the first of the four slots.
    const std::vector<Part> fetlocks{Part::Fetlock2, Part::Fetlock3, Part::Fetlock4};
    return {category("schmuck", 0, 4, "images/model_button_schmuck_off.png", "images/model_button_schmuck.png", 0.8,
                     0.6, {"schmuck_1", "schmuck_2", "schmuck_3", "schmuck_4"}, {{kPompomKeys, kPompomCopies}}),
            {given("Einhorn_schwarz.png", Part::Horn, kHorn, at(-206, -250, -60, 1.8)),
             given("Einhorn.png", Part::Horn, kHorn, at(-208, -252, -60, 1.825)),
             row(f, "Halsschmuck_Einhorn1.png", Part::HorseNeck, kNeckJewel, 0, 0, 38, 0.8),
             row(f, "Halsschmuck_Einhorn2.png", Part::HorseNeck, kNeckJewel, 2, 4, 35, 0.82),
             withCopies("Puschel_fuer_Pferde_Knoechel_weiss.png", Part::Fetlock1, kPompom, at(-72, 220, 2, 0.35),
                        kPompomCopies, fetlocks),
             withCopies("Puschel_fuer_Pferde_Knoechel_schwarz.png", Part::Fetlock1, kPompom, at(-72, 220, 2, 0.35),
                        kPompomCopies, fetlocks),
             given("Schweif_Maehne_schwarz.png", Part::Mane, kMane, at(-35, -80, 0, 0.2)),
             given("Schweif_Maehne_weiss.png", Part::Mane, kMane, at(-35, -80, 0, 0.2))}};
}

}  // namespace

// Puts the unicorn's rows together; build and fits later read them. The categories follow their
// button positions 1 to 4, and that order carries over into the built kind.
KindRows unicornRows() {
    const FigureAnatomy& f = anatomyOf(kFirst);
    Kind k;
    k.screen = "game_einhorn";
    k.type = "einhorn";
    // kFirst has to stay in front: the derived saddle and necklace positions use its anatomy, and
    // fits places the boxes on the first variant.
    k.variants = {kFirst, kSecond};
    // These are the ten slots the four categories own, 1 + 4 + 1 + 4; a slot added to a category
    // belongs here as well.
    k.slots = {"decken", "bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4",
               "sattel", "schmuck_1",  "schmuck_2",  "schmuck_3",  "schmuck_4"};
    // The last one ends on top, so the saddle lies over the blanket.
    k.layering = {"decken", "sattel"};
    k.firstCategory = "decken";
    return {k, {decken(), bandagen(), sattel(f), schmuck(f)}};
}

}  // namespace app::data::rows
