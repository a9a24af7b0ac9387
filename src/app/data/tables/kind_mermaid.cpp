// The mermaid's wardrobe: heads, tops, fish tails, tail fins, side fins and jewellery.
#include "app/data/tables/kind_rows.h"

namespace app::data::rows {

namespace {

// The mermaid's first figure; the builders that take an anatomy receive this one's, and kSecond
// marks placements that differ on the other figure.
const char* const kFirst = "meerjungfrau_01";
const char* const kSecond = "meerjungfrau_02";

// Content boxes, as offsets from the part's centre (figure pixels).
constexpr Box kHair{-110, -92, 120, 236};
// Used for elfen_107.png alone, whose content reaches 93 pixels higher and 55 further right than
// kHair allows.
constexpr Box kHairWithHat{-115, -185, 175, 236};
constexpr Box kTop{-78, -55, 78, 92};
// Uneven on purpose of shape: the tail curves to the lower left, so the box reaches 160 left of
// the part's centre but 142 right.
constexpr Box kFishTail{-160, -294, 142, 232};
constexpr Box kTailFin{-75, -72, 75, 72};
constexpr Box kSideFin{-46, -50, 30, 50};
constexpr Box kCrown{-48, -40, 48, 26};
constexpr Box kBracelet{-26, -26, 26, 26};
constexpr Box kHeldInHand{-78, -100, 40, 40};
constexpr Box kNecklace{-54, -22, 54, 72};

// Several images also serve the elf, but the numbers are tuned separately: elfen_098.png sits 66
// below the head's centre here and 64 there. Changing one kind leaves the other as it is.
CategoryRows koepfe(const FigureAnatomy& f) {
    const Part h = Part::Head;
    return {category("koepfe", 0, 1, "images/model_button_kopf_off.png", "images/model_button_kopf.png", 1.5, 0.7,
                     {"kopf"}),
            {row(f, "elfen_098.png", h, kHair, 0, 66, 0, 1.1), row(f, "elfen_099.png", h, kHair, 0, 78, 0, 1.0),
             row(f, "elfen_100.png", h, kHair, -4, 60, 0, 1.1), row(f, "elfen_101.png", h, kHair, 4, 88, 0, 1.05),
             row(f, "elfen_103.png", h, kHair, 0, 52, 0, 1.1), row(f, "elfen_104.png", h, kHair, 0, 74, 0, 1.0),
             given("elfen_105.png", h, kHair, at(22, -280, 0, 1.1)), row(f, "elfen_106.png", h, kHair, 0, 64, 0, 1.05),
             given("elfen_107.png", h, kHairWithHat, at(118, -510))}};
}

// The factors are near 0.5 here, while the elf's tops use about 1. Oberteil3 and Oberteil4 sit 2
// units lower on the second figure, because y grows downwards (-198 becomes -196).
CategoryRows oberteile(const FigureAnatomy& f) {
    const Part c = Part::Chest;
    return {
        category("oberteile", 0, 2, "images/button_oberteil_lila_off.png", "images/button_oberteil_lila_on.png", 0.7,
                 0.45, {"oberteil"}),
        {row(f, "model_sticker_040.png", c, kTop, 0, 4, 0, 0.5), row(f, "model_sticker_041.png", c, kTop, 0, 0, 0, 0.5),
         row(f, "Oberteil1.png", c, kTop, 0, 2, 0, 0.5), row(f, "Oberteil2.png", c, kTop, 0, 0, 0, 0.48),
         withVariant(given("Oberteil3.png", c, kTop, at(50, -198, 0, 0.495)), kSecond, at(50, -196, 0, 0.495)),
         withVariant(given("Oberteil4.png", c, kTop, at(50, -198, 0, 0.5)), kSecond, at(50, -196, 0, 0.5))}};
}

// All placements are fixed numbers from the image centre, so no anatomy is passed in. Where the
// second figure has its own value, the tail sits 4 units higher, for example 178 becomes 174;
// Unterteil3.png uses 176 on both.
CategoryRows unterteile() {
    const Part t = Part::Tail;
    return {
        category("unterteile", 0, 3, "images/button_fischschwanz_lila_off.png",
                 "images/button_fischschwanz_lila_on.png", 1, 0.9, {"unterteil"}),
        {withVariant(given("Unterteil1.png", t, kFishTail, at(15, 178, 0, 0.95)), kSecond, at(15, 174, 0, 0.95)),
         withVariant(given("Unterteil2.png", t, kFishTail, at(15, 178, 0, 1)), kSecond, at(15, 174, 0, 1)),
         given("Unterteil3.png", t, kFishTail, at(15, 176, 0, 0.975)),
         withVariant(given("Unterteil4.png", t, kFishTail, at(15, 176, 0, 0.975)), kSecond, at(15, 172, 0, 0.975))}};
}

// The four fins share nearly one spot, within a unit of (-160, 376), and have no separate values
// for the second figure. If the tail's end moves in the anatomy table, these numbers must be
// adjusted by hand.
CategoryRows flossen() {
    const Part fin = Part::TailFin;
    return {category("flossen", 0, 4, "images/button_schwanzflosse_lila_off.png",
                     "images/button_schwanzflosse_lila_on.png", 1, 0.8, {"flosse"}),
            {given("elfen_163.png", fin, kTailFin, at(-160, 375, -12, 1.15)),
             given("Schwanz1.png", fin, kTailFin, at(-160, 377, -12, 1.0)),
             given("Schwanz2.png", fin, kTailFin, at(-161, 376, -12, 1.1)),
             given("Schwanz3.png", fin, kTailFin, at(-159, 377, -10, 1.0))}};
}

/// A side fin: the item on the tail's left, its mirrored copy on the right at `distance`.
Row sideFin(std::string key, Placement item, double distance, double copyRotation, double copyFactor) {
    // The copy's turn and factor are passed in separately, unlike the elf's shoes, which reuse the
    // item's. The first fin, for instance, has factor 0.58 on the left and 0.78 on the right. The
    // part lists pair the item with SideFinL and its copy with SideFinR.
    Row r{std::move(key),
          Part::SideFinL,
          kSideFin,
          values(item, {mirroredBeside(item, distance, copyRotation, copyFactor)}),
          {},
          {Part::SideFinR}};
    return r;
}

CategoryRows seitenflossen() {
    // Named because it is used twice: as the second figure's placement and as the base its
    // mirrored copy is measured from.
    const Placement second = at(-16, 140, 0, 0.58);
    // On the second figure both fins move 2 units inwards: the left goes from -18 to -16, and the
    // distance shrinks from 176 to 172, taking the right from 158 to 156.
    const Row first = withVariant(sideFin("Seitenflosse1_2Mal_kontern.png", at(-18, 140, 0, 0.58), 176, -13, 0.78),
                                  kSecond, second, {mirroredBeside(second, 172, -13, 0.78)});
    // Two slots, one for the item and one for its copy. The last three rows use the same values on
    // both figures.
    return {category("seitenflossen", 1, 1, "images/button_flossen_lila_off.png", "images/button_flossen_lila_on.png",
                     0.9, 0.6, {"seitenflosse_1", "seitenflosse_2"}),
            {first, sideFin("Seitenflosse2_2Mal_kontern.png", at(-20, 140, 0, 0.55), 180, -12, 0.74),
             sideFin("Seitenflosse3_2Mal_kontern2.png", at(-22, 141, -3, 0.6), 182, -10, 0.75),
             sideFin("Seitenflosse4_2Mal_kontern3.png", at(-30, 140, -5, 0.5), 195, -5, 0.5)}};
}

// Crowns, bracelets, held things and necklaces are gathered into one category with the single slot
// schmuck, though they sit on three different parts.
CategoryRows schmuck(const FigureAnatomy& f) {
    const Part hand = Part::HandL, neck = Part::Neck;
    std::vector<Row> r{given("Krone1.png", Part::CrownSpot, kCrown, at(49, -440, 0, 0.52)),
                       given("Krone2.png", Part::CrownSpot, kCrown, at(50, -438, 0, 0.5)),
                       given("elfen_001.png", hand, kBracelet, at(-130, -40, -70, 0.85))};
    // Bracelets on the left wrist, turned along the forearm.
    const double braceletTurn[] = {-66, -72, -68, -64, -70, -74, -66};
    // Starts at 2 because elfen_001.png has its fixed placement above. The remainders spread the
    // offsets and sizes: i = 2 gives (1, 1) and factor 0.84, i = 3 gives (-3, -1) and 0.86. The
    // turn is read at i - 2, so the range and the array must change together.
    for (int i = 2; i <= 8; ++i)
        r.push_back(row(f, "elfen_00" + std::to_string(i) + ".png", hand, kBracelet, -3 + (i % 3) * 2, 1 - (i % 2) * 2,
                        braceletTurn[i - 2], 0.8 + 0.02 * (i % 4)));
    // Things held in the left hand: wands, flowers, a shell, a mirror.
    const double heldTurn[] = {-20, 15, -10, 25, -15, 10, -25, 20};
    // Index i - 35 uses all eight turns. The factor cycles through 1.0, 0.9 and 0.95, starting
    // with 1.0 at 35.
    for (int i = 35; i <= 42; ++i)
        r.push_back(row(f, "elfen_0" + std::to_string(i) + ".png", hand, kHeldInHand, -18, -28, heldTurn[i - 35],
                        0.9 + 0.05 * (i % 3)));
    r.push_back(row(f, "elfen_088.png", neck, kNecklace, 2, 18, 0, 1.0));
    // Placed from the image centre rather than from the neck, so it does not follow a change to
    // the neck's region as its neighbours do.
    r.push_back(given("elfen_089.png", neck, kNecklace, at(52, -288, -90, 1.15)));
    r.push_back(row(f, "elfen_090.png", neck, kNecklace, 2, 20, -90, 1.1));
    r.push_back(row(f, "elfen_178.png", neck, kNecklace, 0, 22, 0, 0.9));
    return {category("schmuck", 1, 2, "images/model_button_schmuck_off.png", "images/model_button_schmuck.png", 0.5,
                     0.3, {"schmuck"}),
            r};
}

}  // namespace

// Builds the mermaid's kind and categories, and throws std::out_of_range if the first figure has
// no anatomy. Only the builders with rows measured from a body part receive f.
KindRows mermaidRows() {
    const FigureAnatomy& f = anatomyOf(kFirst);
    Kind k;
    k.screen = "game_meerjungfrau";
    k.type = "meerjungfrau";
    k.variants = {kFirst, kSecond};
    k.slots = {"kopf", "oberteil", "unterteil", "flosse", "seitenflosse_1", "seitenflosse_2", "schmuck"};
    // Holds every slot listed above, as nothing of the mermaid's is put in behindFigure. A new
    // slot has to be added to both lists.
    k.layering = {"unterteil", "oberteil", "kopf", "flosse", "seitenflosse_1", "seitenflosse_2", "schmuck"};
    k.firstCategory = "koepfe";
    return {k, {koepfe(f), oberteile(f), unterteile(), flossen(), seitenflossen(), schmuck(f)}};
}

}  // namespace app::data::rows
