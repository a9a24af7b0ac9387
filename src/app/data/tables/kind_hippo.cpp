// The hippocampus' wardrobe: blankets, bandages for its two front legs, saddles and
// jewellery. It rears up more as its second figure, so most of its rules differ by figure.
#include "app/data/tables/kind_rows.h"

namespace app::data::rows {

namespace {

const char* const kFirst = "hippo_01";
const char* const kSecond = "hippo_02";

constexpr Box kLongBlanket{-102, -44, 100, 100};
constexpr Box kShortBlanket{-88, -42, 86, 66};
constexpr Box kBandage{-22, -38, 22, 38};
constexpr Box kSaddle{-66, -56, 66, 76};
constexpr Box kHorn{-42, -46, 42, 46};
constexpr Box kNeckJewel{-48, -14, 60, 54};

/// Pompoms its kind knows but has no rules for (and so does not list; see hippoRows).
const std::vector<RelativeCopy> kPompomCopies{
    {90, 10, 0, true, false}, {165, -15, 0, false, false}, {242, -10, 2, false, true}};
const std::vector<std::string> kPompomKeys{"Puschel_für_Knöchel_Pferde_weiß.png",
                                           "Puschel_für_Pferde_Knöchel_schwarz.png"};

/// A blanket or saddle: the plain values fit every figure but the first, which has its own.
Row onBack(std::string key, Box box, double offX, double offY, double rotation, double rotationFirst, double factor,
           double factorFirst) {
    const FigureAnatomy &first = anatomyOf(kFirst), &second = anatomyOf(kSecond);
    return withVariant(given(std::move(key), Part::Back, box, onPart(second, Part::Back, offX, offY, rotation, factor)),
                       kFirst, onPart(first, Part::Back, offX, offY, rotationFirst, factorFirst));
}

/// A bandage on the near front leg and its copy on the far one, moved along for the second figure.
Row bandage(std::string key, Placement item, Placement copy) {
    const FigureAnatomy &first = anatomyOf(kFirst), &second = anatomyOf(kSecond);
    return withVariant(Row{std::move(key), Part::Leg1, kBandage, values(item, {copy}), {}, {Part::Leg2}}, kSecond,
                       followPart(item, first, second, Part::Leg1), {followPart(copy, first, second, Part::Leg2)});
}

/// Jewellery on the first figure's part, moved along for the second.
Row jewel(std::string key, Part part, Box box, Placement item) {
    return withVariant(given(std::move(key), part, box, item), kSecond,
                       followPart(item, anatomyOf(kFirst), anatomyOf(kSecond), part));
}

CategoryRows decken() {
    const Row blueShort = withVariant(given("Decke_blau_kurz.png", Part::Back, kShortBlanket, at(60, -120, -12, 0.45)),
                                      kFirst, at(60, -100, -15, 0.45));
    const Row blue = withVariant(given("Decke_blau.png", Part::Back, kLongBlanket, at(75, -95, -10, 0.4)), kFirst,
                                 at(75, -74, -10, 0.4));
    return {category("decken", 0, 1, "images/decke_button.png", "images/decke_button_aktiv.png", 0.9, 0.6, {"decken"}),
            {blueShort, blue, onBack("Decke_lila_kurz.png", kShortBlanket, 10, -4, -11, -14, 0.45, 0.45),
             onBack("Decke_rot.png", kLongBlanket, 22, 21, -9, -9, 0.4, 0.4)}};
}

CategoryRows bandagen() {
    const FigureAnatomy& f = anatomyOf(kFirst);
    const Row told = withVariant(Row{"4_Mal_Bandage_Einhorn.png",
                                     Part::Leg1,
                                     kBandage,
                                     values(at(-153, 10, 15, 0.67), {at(-102, 10, 18, 0.76)}),
                                     {},
                                     {Part::Leg2}},
                                 kSecond, at(-160, 0, 15, 0.67), {at(-105, 2, 18, 0.71)});
    auto item = [&](double f1) { return onPart(f, Part::Leg1, 0, 0, 15, f1); };
    auto copy = [&](double f2) { return onPart(f, Part::Leg2, 0, 0, 18, f2); };
    return {category("bandagen", 0, 2, "images/bandage_button.png", "images/bandage_button_aktiv.png", 0.7, 0.7,
                     {"bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4"}),
            {told, bandage("Bandage_Einhorn_schwarz_4_Mal.png", item(0.66), copy(0.75)),
             bandage("Bandage_Einhorn_Weiß_4_Mal.png", item(0.68), copy(0.77)),
             bandage("Bandage_Hippo_2Mal.png", item(0.66), copy(0.74))}};
}

CategoryRows sattel() {
    const Row told = withVariant(given("Sattel_Hippo_2.png", Part::Back, kSaddle, at(40, -110, -3, 0.365)), kFirst,
                                 at(40, -92, -3, 0.355));
    return {
        category("sattel", 0, 3, "images/sattel_button.png", "images/sattel_button_aktiv.png", 0.9, 0.6, {"sattel"}),
        {onBack("Sattel_Einhorn_1.png", kSaddle, -10, 3, -2, -2, 0.36, 0.35),
         onBack("Sattel_Einhorn_2.png", kSaddle, -11, 2, -3, -3, 0.37, 0.36),
         onBack("Sattel_Hippo_1.png", kSaddle, -12, 2, -3, -3, 0.37, 0.36), told}};
}

CategoryRows schmuck() {
    const FigureAnatomy& f = anatomyOf(kFirst);
    const Row collar =
        withVariant(given("Halsschmuck_Einhorn1.png", Part::HorseNeck, kNeckJewel, at(-65, -105, 230, 0.82)), kSecond,
                    at(-66, -130, 230, 0.835));
    const Row horn = withVariant(given("Einhorn.png", Part::Horn, kHorn, at(-195, -240, -60, 1.825)), kSecond,
                                 at(-200, -255, -60, 1.825));
    return {
        category("schmuck", 0, 4, "images/model_button_schmuck_off.png", "images/model_button_schmuck.png", 0.6, 0.6,
                 {"schmuck_1", "schmuck_2", "schmuck_3", "schmuck_4"}, {{kPompomKeys, kPompomCopies}}),
        {jewel("Einhorn_schwarz.png", Part::Horn, kHorn, at(-194, -239, -60, 1.8)), horn, collar,
         jewel("Halsschmuck_Einhorn2.png", Part::HorseNeck, kNeckJewel, onPart(f, Part::HorseNeck, -1, 2, 225, 0.8))}};
}

}  // namespace

// The hippocampus has only front legs, so the two ankle pompoms it knows (four each) have
// no place on it: they keep their copy pattern but have no rule and are not listed.
KindRows hippoRows() {
    Kind k;
    k.screen = "game_hippo";
    k.type = "hippokampus";
    k.variants = {kFirst, kSecond};
    k.slots = {"decken", "bandagen_1", "bandagen_2", "bandagen_3", "bandagen_4",
               "sattel", "schmuck_1",  "schmuck_2",  "schmuck_3",  "schmuck_4"};
    k.layering = {"decken", "sattel"};
    k.firstCategory = "decken";
    return {k, {decken(), bandagen(), sattel(), schmuck()}};
}

}  // namespace app::data::rows
