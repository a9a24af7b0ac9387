// The elf's wardrobe: heads, wings, tops, skirts and trousers, shoes and jewellery.
#include "app/data/tables/kind_rows.h"

namespace app::data::rows {

namespace {

// The elf's first figure; elfRows measures body parts on this one, while kSecond appears where a
// row needs separate numbers for the other figure.
const char* const kFirst = "elfe_01";
const char* const kSecond = "elfe_02";

// Each box gives left, top, right and bottom around the centre of the row's part, y down, so a
// negative top reaches above it. kTutu ends at -60 and therefore lies wholly above the centre of
// the legs.
constexpr Box kHair{-102, -86, 102, 222};
// Used for elfen_107.png alone: compared with kHair it reaches 94 pixels higher and 63 further
// right, but ends at the same bottom.
constexpr Box kHairWithHat{-108, -180, 165, 222};
constexpr Box kWings{-178, -165, 178, 165};
constexpr Box kTop{-76, -104, 76, 100};
constexpr Box kTrousers{-82, -192, 82, 204};
constexpr Box kTutu{-92, -218, 92, -60};
constexpr Box kLongSkirt{-98, -231, 98, 192};
constexpr Box kShorts{-82, -218, 82, -10};
constexpr Box kShoe{-48, -34, 40, 26};
constexpr Box kBracelet{-26, -26, 26, 26};
// The hand sits near the lower right of this box, since held things reach 78 left and 100 up but
// only 40 right and down.
constexpr Box kHeldInHand{-78, -100, 40, 40};
constexpr Box kNecklace{-50, -20, 50, 66};

// Two kinds of numbers are mixed here. row() takes small offsets from the part on f, such as 64
// below the head's centre, while given() takes a whole placement measured from the image centre,
// such as 312 above it. Both separate placements for the second figure are shifted by (-4, -4).
CategoryRows koepfe(const FigureAnatomy& f) {
    const Part h = Part::Head;
    return {category("koepfe", 0, 1, "images/model_button_kopf_off.png", "images/model_button_kopf.png", 1.2, 0.7,
                     {"kopf"}),
            {row(f, "elfen_098.png", h, kHair, 0, 64, 0, 1.1), row(f, "elfen_099.png", h, kHair, 0, 70, 0, 1.0),
             row(f, "elfen_100.png", h, kHair, -2, 56, 0, 1.1), row(f, "elfen_101.png", h, kHair, 2, 80, 0, 1.05),
             withVariant(given("elfen_103.png", h, kHair, at(14, -312, 0, 1.05)), kSecond, at(10, -316, 0, 1.05)),
             row(f, "elfen_104.png", h, kHair, 0, 66, 0, 1.0), row(f, "elfen_105.png", h, kHair, 0, 60, 0, 1.1),
             withVariant(given("elfen_106.png", h, kHair, at(24, -295, 0, 1.05)), kSecond, at(20, -299, 0, 1.05)),
             given("elfen_107.png", h, kHairWithHat, at(75, -514))}};
}

CategoryRows fluegel(const FigureAnatomy& f) {
    const Part w = Part::Wings;
    return {category("fluegel", 1, 1, "images/button_fluegel_lila_off.png", "images/button_fluegel_lila_on.png", 0.8,
                     0.5, {"fluegel"}),
            {row(f, "fluegel_doppel_01.png", w, kWings, 0, 5, 0, 0.95),
             row(f, "fluegel_doppel_02.png", w, kWings, 0, -5, 0, 1.05),
             given("fluegel_doppel_03.png", w, kWings, at(10, -205, 0, 1)),
             row(f, "fluegel_doppel_04.png", w, kWings, 2, 0, 0, 1)}};
}

CategoryRows oberteile(const FigureAnatomy& f) {
    const Part t = Part::Torso;
    return {category("oberteile", 0, 2, "images/button_oberteil_lila_off.png", "images/button_oberteil_lila_on.png",
                     0.85, 0.5, {"oberteil"}),
            {row(f, "elfen_130.png", t, kTop, 0, 5, 0, 1.0), given("elfen_134.png", t, kTop, at(14, -155, 0, 1.055)),
             row(f, "elfen_138.png", t, kTop, 0, -3, 0, 1.05)}};
}

CategoryRows unterteile(const FigureAnatomy& f) {
    const Part l = Part::Legs;
    // The trousers sit 3 units higher on the second figure (128 becomes 125).
    return {
        category("unterteile", 0, 3, "images/hose_button.png", "images/hose_button_aktiv.png", 1, 0.7, {"unterteil"}),
        {row(f, "elfen_129.png", l, kTutu, 0, -125, 0, 1.0),
         withVariant(given("elfen_133.png", l, kTrousers, at(38, 128, 0, 1)), kSecond, at(38, 125, 0, 1)),
         row(f, "elfen_137.png", l, kLongSkirt, 0, 0, 0, 0.95), row(f, "elfen_139.png", l, kShorts, 0, -100, 0, 1.0)}};
}

/// A shoe on the left foot; its mirrored copy on the right foot 80 units further right.
/// The second elf stands higher on her toes: every shoe moves by (-4, -8) and its copy lies
/// 79.5 units from it.
Row shoe(std::string key, Placement item) {
    // The copy takes its turn and size from the left shoe, so changing a shoe's factor resizes
    // both.
    const auto rightShoe = [](const Placement& left, double distance) {
        return mirroredBeside(left, distance, left.rotation, left.factor);
    };
    // Work on a copy, because item is still needed unchanged for the default placement. For
    // elfen_131.png, (-31, 354) becomes (-35, 346), and the right shoe is then derived from that
    // moved position.
    Placement second = item;
    second.dx -= 4;
    second.dy -= 8;
    return withVariant(Row{std::move(key), Part::FootL, kShoe, values(item, {rightShoe(item, 80)}), {}, {Part::FootR}},
                       kSecond, second, {rightShoe(second, 79.5)});
}

// Needs no anatomy, since every shoe has fixed numbers. There are two slots because each row
// places a left shoe and its copy.
CategoryRows schuhe() {
    CategoryRows c{category("schuhe", 0, 4, "images/schuh_button.png", "images/schuh_button_aktiv.png", 1.1, 0.9,
                            {"schuh_1", "schuh_2"}),
                   {shoe("elfen_131.png", at(-31, 354)), shoe("elfen_135.png", at(-31, 352, 0, 1.05)),
                    shoe("elfen_142.png", at(-30, 352, 0, 0.95))}};
    return c;
}

CategoryRows schmuck(const FigureAnatomy& f) {
    const Part hand = Part::HandL, neck = Part::Neck;
    std::vector<Row> r{given("elfen_001.png", hand, kBracelet, at(-90, -112, -60, 1))};
    // One turn per bracelet from 2 to 8, read at i - 2; a longer loop needs more entries.
    const double braceletTurn[] = {-56, -62, -58, -54, -60, -64, -56};
    // The remainders vary the bracelets slightly: i = 2 gives offset (1, 1) and factor 0.99, i = 3
    // gives (-1, -1) and 0.95. The file name has two fixed zeros, so i must stay a single digit.
    for (int i = 2; i <= 8; ++i)
        r.push_back(row(f, "elfen_00" + std::to_string(i) + ".png", hand, kBracelet, -1 + (i % 3), 1 - (i % 2) * 2,
                        braceletTurn[i - 2], 0.95 + 0.02 * (i % 3)));
    const double heldTurn[] = {-20, 15, -10, 25, -15, 10, -25, 20};
    for (int i = 35; i <= 42; ++i) {
        const std::string key = "elfen_0" + std::to_string(i) + ".png";
        // This item has its own placement and skips heldTurn[5]; that entry must stay so that 41
        // and 42 still read their own turns.
        if (i == 40)
            r.push_back(given(key, hand, kHeldInHand, at(-85, -102, 45, 1.1)));
        else
            r.push_back(row(f, key, hand, kHeldInHand, -16, -26, heldTurn[i - 35], 0.95 + 0.05 * (i % 3)));
    }
    r.push_back(row(f, "elfen_088.png", neck, kNecklace, 0, 16, 0, 1.0));
    // This necklace and the next are turned a quarter to the left, unlike the other two.
    r.push_back(row(f, "elfen_089.png", neck, kNecklace, 0, 18, -90, 1.1));
    r.push_back(row(f, "elfen_090.png", neck, kNecklace, 0, 18, -90, 1.05));
    r.push_back(row(f, "elfen_178.png", neck, kNecklace, 0, 20, 0, 0.9));
    return {category("schmuck", 1, 2, "images/model_button_schmuck_off.png", "images/model_button_schmuck.png", 0.45,
                     0.25, {"schmuck"}),
            r};
}

}  // namespace

// Builds the elf's kind and its categories. anatomyOf throws std::out_of_range if the first
// figure's id is missing from the anatomy table.
KindRows elfRows() {
    const FigureAnatomy& f = anatomyOf(kFirst);
    Kind k;
    k.screen = "game_elfen";
    k.type = "elfe";
    k.variants = {kFirst, kSecond};
    // These names must match the slot names given to the categories above. Each also belongs in
    // layering or, like the wings, in behindFigure.
    k.slots = {"kopf", "oberteil", "unterteil", "schuh_1", "schuh_2", "schmuck", "fluegel"};
    k.layering = {"schuh_1", "schuh_2", "unterteil", "oberteil", "kopf", "schmuck"};
    k.behindFigure = {"fluegel"};
    // Must be the id of one of the categories returned below.
    k.firstCategory = "koepfe";
    return {k, {koepfe(f), oberteile(f), unterteile(f), schuhe(), fluegel(f), schmuck(f)}};
}

}  // namespace app::data::rows
