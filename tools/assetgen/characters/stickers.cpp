/*
 * Supplies the sticker pictures by name from one table of design sizes and drawing functions. On
 * first use stickers() lets makeStickers() bind the critters and the dressed figures to their
 * names; keptInside() then renders each once on a scratch surface and wraps a drawing that comes
 * too near an edge in a shrinking transform. After that the table stays unchanged. drawSticker(),
 * stickerSize() and addStickers() reduce a path to its stem and look that up; an unknown name
 * gives false, std::out_of_range and std::logic_error respectively.
 */
#include "characters/stickers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "app/data/tables/kinds.h"
#include "app/data/tables/wardrobe_fit.h"
#include "characters/critters.h"
#include "characters/dressed.h"
#include "characters/figures.h"
#include "characters/items.h"
#include "raster.h"

namespace assetgen::characters {

namespace {

using namespace paint;
namespace c = critters;
using Draw = std::function<void(cairo_t*, double, double)>;

// The size is in design units and also sets the picture's proportions; draw receives the size to
// fill as arguments, which drawSticker() takes from its caller and not from here.
struct Sticker {
    double width, height;
    Draw draw;
};

/// A little friend: one of the figures in a look of its own, dressed in a few items.
struct Friend {
    // Selects the anatomy that gives the picture its size; the look is chosen separately, so the
    // two have to be kept in step.
    std::string figure;  ///< the kind's first figure, whose anatomy the items fit
    Look look;
    std::vector<std::string> items;  ///< catalog paths, drawn in this order over the figure
};

// Builds a catalog path from its parts without checking that the item exists; key carries its file
// extension.
std::string item(const std::string& type, const std::string& category, const std::string& key) {
    return "images/game_tidewisp/items/" + type + "/" + category + "/" + key;
}

// Room above the figure, as a share of its height: a tall hat and its veil rise above
// the figure's own box and would be cut flat at the picture's top edge.
constexpr double kFriendHeadroom = 0.12;

void drawFriend(cairo_t* cr, const Friend& fr, double w, double h) {
    // h includes the headroom, so the share is taken back out of it: h = 616 gives top = 616 *
    // 0.12 / 1.12 = 66 and leaves 550 for the figure, of which 66 is 12 %. It must match the
    // factor in friendSticker(), or the figure's proportions would change.
    const double top = h * kFriendHeadroom / (1 + kFriendHeadroom);
    drawDressedInto(cr, app::data::anatomyOf(fr.figure), fr.look, fr.items, 0, top, w, h - top);
}

// Sizes the picture from the figure's anatomy plus the headroom. A figure of 400 × 1000 at scale
// 0.55 gives 220 × 616. The lambda captures fr by value because the table outlives the Friend,
// which the callers build as a temporary.
Sticker friendSticker(const Friend& fr, double scale) {
    const auto& f = app::data::anatomyOf(fr.figure);
    return {std::round(f.width * scale), std::round(f.height * (1 + kFriendHeadroom) * scale),
            [fr](cairo_t* cr, double w, double h) { drawFriend(cr, fr, w, h); }};
}

// Starts from the look of an existing figure and replaces only skin, hair and base colour with
// their shades; the rest of the look stays that of base.
Look lookWith(const std::string& base, unsigned skin, unsigned hair, unsigned baseColour) {
    Look l = lookOf(base);
    l.skin = rgb(skin);
    l.hair = rgb(hair);
    // Shades have to follow the new colours, or the base look's old ones would remain. Both 0.2
    // here and 0.15 below stay under the 0.25 from which darker() marks a colour as an outline, so
    // a fabric mask would treat them as cloth.
    l.hairShade = darker(l.hair, 0.2);
    l.base = rgb(baseColour);
    l.baseShade = darker(l.base, 0.15);
    return l;
}

// For drawings with equal sides; 300 units unless a smaller picture is asked for.
Sticker square(Draw d, double size = 300) { return {size, size, std::move(d)}; }

// Builds the raw table, before any shrinking. A key must equal what stem() makes of the catalog
// path, so without folder and extension. Assignment through [] means that a key used twice would
// silently keep only the later drawing.
std::map<std::string, Sticker> makeStickers() {
    using namespace palette;
    // The type folders of the item paths, as item() expects them.
    const std::string m = "meerjungfrau", e = "elfe", u = "einhorn", hp = "hippokampus";
    // The figure's name is given twice on purpose: once for the anatomy and once for the base
    // look, and both must name the same figure. The tail colour travels as the look's base colour.
    auto mer = [&](unsigned skinC, unsigned hairC, unsigned tailC, std::vector<std::string> items) {
        return friendSticker({"meerjungfrau_01", lookWith("meerjungfrau_01", skinC, hairC, tailC), std::move(items)},
                             0.55);
    };
    // As mer, but here the base colour is that of the suit.
    auto elf = [&](unsigned skinC, unsigned hairC, unsigned suitC, std::vector<std::string> items) {
        return friendSticker({"elfe_01", lookWith("elfe_01", skinC, hairC, suitC), std::move(items)}, 0.55);
    };
    // The coat takes the place of the skin and the mane that of the hair; the base colour is the
    // same for all foals, so they differ only in coat, mane and items.
    auto foal = [&](unsigned coat, unsigned mane, std::vector<std::string> items) {
        return friendSticker({"einhorn_01", lookWith("einhorn_01", coat, mane, 0xf2e8fb), std::move(items)}, 0.55);
    };
    // Coat, mane and tail go in as skin, hair and base colour. The figure is called hippo_01,
    // while its items lie under the type hippokampus.
    auto seaPony = [&](unsigned coat, unsigned mane, unsigned tail, std::vector<std::string> items) {
        return friendSticker({"hippo_01", lookWith("hippo_01", coat, mane, tail), std::move(items)}, 0.55);
    };
    std::map<std::string, Sticker> s;
    // Elf friends.
    s["elfen_025"] = elf(0xffe0cf, 0xf59ac0, 0xfbd9e7,
                         {item(e, "fluegel", "fluegel_doppel_01.png"), item(e, "unterteile", "elfen_129.png"),
                          item(e, "oberteile", "elfen_134.png"), item(e, "schuhe", "elfen_135.png"),
                          item(e, "koepfe", "elfen_098.png")});
    // The lists keep one order: fluegel, unterteile, oberteile, schuhe, koepfe, schmuck. As later
    // items go over earlier ones, a new entry belongs at its category's place; a category may be
    // left out, as schuhe is here.
    s["elfen_026"] = elf(0xf2c4a4, 0x7fdcd6, 0xd4f2dc,
                         {item(e, "fluegel", "fluegel_doppel_02.png"), item(e, "unterteile", "elfen_137.png"),
                          item(e, "oberteile", "elfen_130.png"), item(e, "koepfe", "elfen_099.png")});
    s["elfen_027"] = elf(0xffe0cf, 0xf6d47a, 0xe6dcf5,
                         {item(e, "fluegel", "fluegel_doppel_03.png"), item(e, "unterteile", "elfen_133.png"),
                          item(e, "oberteile", "elfen_138.png"), item(e, "schuhe", "elfen_142.png"),
                          item(e, "koepfe", "elfen_107.png")});
    s["elfen_047"] = elf(0xe0a984, 0xa8e6bf, 0xfbd9e7,
                         {item(e, "fluegel", "fluegel_doppel_04.png"), item(e, "unterteile", "elfen_129.png"),
                          item(e, "oberteile", "elfen_130.png"), item(e, "schuhe", "elfen_131.png"),
                          item(e, "koepfe", "elfen_105.png"), item(e, "schmuck", "elfen_037.png")});
    s["elfen_049"] = elf(0xffe0cf, 0x9a5f45, 0xd4f2dc,
                         {item(e, "fluegel", "fluegel_doppel_02.png"), item(e, "unterteile", "elfen_139.png"),
                          item(e, "oberteile", "elfen_138.png"), item(e, "schuhe", "elfen_131.png"),
                          item(e, "koepfe", "elfen_104.png")});
    s["elfen_053"] = elf(0xf2c4a4, 0xf7c3d8, 0xfff4e6,
                         {item(e, "fluegel", "fluegel_doppel_03.png"), item(e, "unterteile", "elfen_137.png"),
                          item(e, "oberteile", "elfen_134.png"), item(e, "koepfe", "elfen_101.png"),
                          item(e, "schmuck", "elfen_035.png")});
    // Elf things.
    s["elfen_013"] = square(c::mushroom);
    // A critter whose signature is just (cr, w, h) goes in directly; those with colours or other
    // options need a lambda that fixes them.
    s["elfen_014"] = square(c::acorn);
    // The lambdas capture nothing, since the palette colours are constants at namespace scope.
    // blume_rosa further down has the same arguments, so a change to one of the two does not reach
    // the other.
    s["elfen_015"] = square([](cairo_t* cr, double w, double h) { c::bloom(cr, w, h, palette::pink, false); });
    s["elfen_016"] = square([](cairo_t* cr, double w, double h) { c::bloom(cr, w, h, palette::lilac, true); });
    s["elfen_032"] = square(c::lantern);
    s["elfen_033"] = square(c::wand);
    s["elfen_075"] = square([](cairo_t* cr, double w, double h) { c::crystal(cr, w, h, palette::lilac); });
    s["elfen_076"] = square(c::dewdrop);
    s["elfen_111"] = square(c::bigStar);
    s["elfen_112"] = square(c::bigHeart);
    s["elfen_113"] = square(c::moon);
    // Wide or tall drawings give their own size instead of going through square(). regenbogen
    // repeats this size and drawing.
    s["elfen_114"] = {340, 220, c::rainbow};
    // Elf animals (those on the landing picture share its sizes).
    s["elfen_011"] = {288, 325,
                      [](cairo_t* cr, double w, double h) { c::butterfly(cr, w, h, palette::pink, palette::lilac); }};
    s["elfen_012"] = square([](cairo_t* cr, double w, double h) { c::bug(cr, w, h, palette::gold, true, false); });
    // The same ladybird arguments serve marienkaefer below.
    s["elfen_017"] = square([](cairo_t* cr, double w, double h) { c::bug(cr, w, h, palette::red, false, false); });
    s["elfen_018"] = {320, 200, c::caterpillar};
    s["elfen_020"] = square(c::hedgehog);
    s["elfen_021"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xf4ecf8), palette::pink, 2, 1); });
    // Drawn with the same arguments as eichhoernchen; likewise elfen_021 above matches hase.
    s["elfen_022"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xe8a070), palette::cream, 3, 2); });
    s["elfen_023"] = square(c::owl);
    s["elfen_028"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xf59a5a), palette::white, 3, 5); });
    s["elfen_029"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xd9a47e), palette::cream, 4, 1); });
    s["elfen_030"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xc9c4d8), palette::pink, 1, 3); });
    s["elfen_031"] = square(c::dragonfly);
    // Drawn for its own proportions; keptInside() measures at exactly this size, so a change here
    // can also change whether and how much the drawing is shrunk.
    s["elfen_043"] = {232, 220, c::frog};
    s["elfen_044"] =
        square([](cairo_t* cr, double w, double h) { c::bird(cr, w, h, palette::sky, palette::navy, false, false); });
    s["elfen_045"] =
        square([](cairo_t* cr, double w, double h) { c::bird(cr, w, h, rgb(0xfbe38a), palette::gold, false, false); });
    s["elfen_046"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xf3c9a0), palette::white, 3, 4); });
    s["elfen_050"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xe6cfa8), palette::cream, 4, 3); });
    s["elfen_054"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, palette::white, palette::peach, 4, 1); });
    // The same bird as kueken, while elfen_045 above differs from it only in the body colour.
    s["elfen_055"] =
        square([](cairo_t* cr, double w, double h) { c::bird(cr, w, h, rgb(0xfff0a0), palette::gold, false, false); });
    s["elfen_056"] = {232, 171, [](cairo_t* cr, double w, double h) { c::snail(cr, w, h, palette::lilac); }};
    s["elfen_057"] = {300, 240, [](cairo_t* cr, double w, double h) { c::tortoise(cr, w, h, rgb(0x9ed59a), false); }};
    s["elfen_058"] = {320, 260, [](cairo_t* cr, double w, double h) {
                          c::bird(cr, w, h, palette::white, palette::silver, false, true);
                      }};
    s["elfen_059"] = square(c::bat);
    // A critter gets the full picture size, so these odd numbers set both the resolution and the
    // proportions of the bird.
    s["elfen_060"] = {383, 401, [](cairo_t* cr, double w, double h) {
                          c::bird(cr, w, h, palette::pink, palette::rose, true, false);
                      }};
    s["elfen_091"] = square([](cairo_t* cr, double w, double h) { c::bug(cr, w, h, palette::mint, false, true); });
    // Mermaid friends, things and sea animals.
    s["nixe_perla"] = mer(0xffe0cf, 0xf59ac0, 0xcdf1ee,
                          {item(m, "unterteile", "Unterteil1.png"), item(m, "flossen", "Schwanz1.png"),
                           item(m, "oberteile", "model_sticker_040.png"), item(m, "koepfe", "elfen_098.png")});
    s["nixe_koralla"] = mer(
        0xf2c4a4, 0xe2669b, 0xf7a8cc,
        {item(m, "unterteile", "Unterteil2.png"), item(m, "flossen", "elfen_163.png"),
         item(m, "oberteile", "Oberteil3.png"), item(m, "koepfe", "elfen_106.png"), item(m, "schmuck", "Krone1.png")});
    // The mermaids' lists run unterteile, flossen, seitenflossen, oberteile, koepfe, schmuck; the
    // side fins have to come before the top that covers them.
    s["nixe_marina"] = mer(0xe0a984, 0x7fdcd6, 0xc8a2e8,
                           {item(m, "unterteile", "Unterteil4.png"), item(m, "flossen", "Schwanz2.png"),
                            item(m, "seitenflossen", "Seitenflosse1_2Mal_kontern.png"),
                            item(m, "oberteile", "model_sticker_041.png"), item(m, "koepfe", "elfen_099.png")});
    s["nixe_luna"] = mer(0xffe0cf, 0xc8a2e8, 0xa9d4f5,
                         {item(m, "unterteile", "Unterteil3.png"), item(m, "flossen", "Schwanz3.png"),
                          item(m, "oberteile", "Oberteil1.png"), item(m, "koepfe", "elfen_100.png"),
                          item(m, "schmuck", "elfen_088.png")});
    s["kleiner_krake"] = square([](cairo_t* cr, double w, double h) { c::octopus(cr, w, h, palette::pink); });
    s["krabbe_kiki"] = {320, 260, [](cairo_t* cr, double w, double h) { c::crab(cr, w, h, rgb(0xf59a8a)); }};
    // The same tortoise function as elfen_057, with the last argument true here and for
    // schildkroete.
    s["schildkroete_tilda"] = {
        320, 260, [](cairo_t* cr, double w, double h) { c::tortoise(cr, w, h, palette::turquoise, true); }};
    s["delfin_dori"] = {340, 260, [](cairo_t* cr, double w, double h) { c::whale(cr, w, h, palette::sky, true); }};
    s["muschel_rosa"] = square([](cairo_t* cr, double w, double h) { c::shell(cr, w, h, palette::pink); });
    s["muschel_lila"] = square([](cairo_t* cr, double w, double h) { c::shell(cr, w, h, palette::lilac); });
    // perle_gross has the same size and arguments, so the two pictures come out alike despite the
    // names.
    s["perle"] = square([](cairo_t* cr, double w, double h) { c::pearls(cr, w, h, false); });
    s["perlenkette"] = square([](cairo_t* cr, double w, double h) { c::pearls(cr, w, h, true); });
    s["schatztruhe"] = square(c::chest);
    s["seestern_gold"] = square([](cairo_t* cr, double w, double h) { c::starfish(cr, w, h, palette::gold); });
    s["koralle_pink"] = square([](cairo_t* cr, double w, double h) { c::coral(cr, w, h, palette::pink); });
    s["koralle_tuerkis"] = square([](cairo_t* cr, double w, double h) { c::coral(cr, w, h, palette::turquoise); });
    s["seegras"] = {220, 320, c::seaweed};
    s["anker"] = square([](cairo_t* cr, double w, double h) { c::anchor(cr, w, h, palette::silver); });
    s["flaschenpost"] = square(c::bottle);
    s["krone_meer"] = square([](cairo_t* cr, double w, double h) { c::crown(cr, w, h, palette::gold, true); });
    s["muschel_spiegel"] = {220, 320, c::mirror};
    s["kamm_muschel"] = square([](cairo_t* cr, double w, double h) { c::shell(cr, w, h, palette::peach); });
    s["fisch_rosa"] = {
        320, 240, [](cairo_t* cr, double w, double h) { c::fish(cr, w, h, palette::pink, palette::lilac, false); }};
    s["fisch_tuerkis"] = {
        320, 240, [](cairo_t* cr, double w, double h) { c::fish(cr, w, h, palette::turquoise, palette::sky, false); }};
    s["kugelfisch"] = square(c::puffer);
    s["qualle"] = {260, 320, [](cairo_t* cr, double w, double h) { c::jelly(cr, w, h, palette::pink); }};
    s["seepferdchen"] = {240, 320, [](cairo_t* cr, double w, double h) { c::seahorse(cr, w, h, palette::gold); }};
    s["meeresschnecke"] = {300, 220, [](cairo_t* cr, double w, double h) { c::snail(cr, w, h, palette::turquoise); }};
    // krabbe_rot is the same crab in the same red and size.
    s["krebs"] = {320, 260, [](cairo_t* cr, double w, double h) { c::crab(cr, w, h, palette::red); }};
    s["wal"] = {360, 260, [](cairo_t* cr, double w, double h) { c::whale(cr, w, h, palette::sky, false); }};
    s["rochen"] = square(c::ray);
    s["oktopus"] = square([](cairo_t* cr, double w, double h) { c::octopus(cr, w, h, palette::lilac); });
    // Unicorn friends, things and animals.
    s["fohlen_stern"] = foal(0xfffaff, 0xf6d47a, {item(u, "decken", "Decke_lila_kurz.png")});
    s["fohlen_wolke"] = foal(0xe9e2f6, 0xa9d4f5, {item(u, "schmuck", "Halsschmuck_Einhorn2.png")});
    // The fairies among the unicorn stickers are built from the elf figure and elf items. This one
    // wears what elfen_047 does, less its shoes and jewellery.
    s["fee_blume"] = elf(0xffe0cf, 0xf59ac0, 0xd4f2dc,
                         {item(e, "fluegel", "fluegel_doppel_04.png"), item(e, "unterteile", "elfen_129.png"),
                          item(e, "oberteile", "elfen_130.png"), item(e, "koepfe", "elfen_105.png")});
    s["fee_mond"] = elf(0xe0a984, 0xc8a2e8, 0xe6dcf5,
                        {item(e, "fluegel", "fluegel_doppel_02.png"), item(e, "unterteile", "elfen_137.png"),
                         item(e, "oberteile", "elfen_138.png"), item(e, "koepfe", "elfen_103.png"),
                         item(e, "schmuck", "elfen_039.png")});
    s["pony_regenbogen"] = foal(0xfff4e6, 0xf7a8cc, {item(u, "sattel", "Sattel_Einhorn_2.png")});
    s["einhorn_baby"] = foal(0xfffaff, 0xc8a2e8, {item(u, "schmuck", "Einhorn.png")});
    // Two items: the blanket goes on first, then the one from schmuck.
    s["pegasus_klein"] = foal(
        0xf2f6ff, 0x7fdcd6, {item(u, "decken", "Decke_blau_kurz.png"), item(u, "schmuck", "Schweif_Maehne_weiss.png")});
    s["regenbogen"] = {340, 220, c::rainbow};
    s["wolke"] = {320, 220, c::cloud};
    s["stern_gold"] = square(c::bigStar);
    s["herz"] = square(c::bigHeart);
    s["mond"] = square(c::moon);
    s["blume_rosa"] = square([](cairo_t* cr, double w, double h) { c::bloom(cr, w, h, palette::pink, false); });
    s["blume_lila"] = square([](cairo_t* cr, double w, double h) { c::bloom(cr, w, h, palette::lilac, false); });
    s["tulpe"] = square([](cairo_t* cr, double w, double h) { c::bloom(cr, w, h, palette::rose, true); });
    s["pilz"] = square(c::mushroom);
    s["apfel"] = square(c::apple);
    s["karotte"] = {220, 320, c::carrot};
    s["hufeisen"] = square(c::horseshoe);
    s["schleife"] = square(c::ribbon);
    s["kristall"] = square([](cairo_t* cr, double w, double h) { c::crystal(cr, w, h, palette::turquoise); });
    s["lutscher"] = {240, 320, c::lollipop};
    s["hase"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xf4ecf8), palette::pink, 2, 1); });
    s["vogel"] =
        square([](cairo_t* cr, double w, double h) { c::bird(cr, w, h, palette::lilac, palette::plum, true, false); });
    s["schmetterling_rosa"] =
        square([](cairo_t* cr, double w, double h) { c::butterfly(cr, w, h, palette::pink, palette::peach); });
    s["igel"] = square(c::hedgehog);
    s["eichhoernchen"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xe8a070), palette::cream, 3, 2); });
    s["maus"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, palette::silver, palette::pink, 1, 3); });
    s["kaetzchen"] =
        square([](cairo_t* cr, double w, double h) { c::mammal(cr, w, h, rgb(0xf6c89a), palette::white, 3, 4); });
    s["marienkaefer"] = square([](cairo_t* cr, double w, double h) { c::bug(cr, w, h, palette::red, false, false); });
    s["kueken"] =
        square([](cairo_t* cr, double w, double h) { c::bird(cr, w, h, rgb(0xfff0a0), palette::gold, false, false); });
    // Hippocampus friends, things and sea animals.
    s["hippo_baby"] = seaPony(0xa6e6df, 0xf7a8cc, 0xc8a2e8, {});
    // A mermaid among the hippocampus stickers, so her items come from the mermaid folders. The
    // entry before her passes an empty item list, which leaves the figure undressed.
    s["nixe_welle"] = mer(0xf2c4a4, 0x8aa6f0, 0xcdf1ee,
                          {item(m, "unterteile", "Unterteil1.png"), item(m, "flossen", "Schwanz1.png"),
                           item(m, "oberteile", "Oberteil4.png"), item(m, "koepfe", "elfen_103.png")});
    // Wears an item from the hippokampus folder; the unicorns have one of the same file name under
    // einhorn, so the type decides which is meant.
    s["meerpony"] = seaPony(0xf5c3dc, 0xf4cf6b, 0x7fdcd6, {item(hp, "decken", "Decke_lila_kurz.png")});
    s["robbe_klein"] = {320, 260, [](cairo_t* cr, double w, double h) { c::seal(cr, w, h, palette::silver, false); }};
    s["otter"] = {320, 260, [](cairo_t* cr, double w, double h) { c::seal(cr, w, h, rgb(0xc9a07a), true); }};
    s["delfin_junior"] = {340, 260, [](cairo_t* cr, double w, double h) { c::whale(cr, w, h, palette::lilac, true); }};
    s["pinguin"] = {240, 320, c::penguin};
    s["muschel_gold"] = square([](cairo_t* cr, double w, double h) { c::shell(cr, w, h, palette::gold); });
    s["perle_gross"] = square([](cairo_t* cr, double w, double h) { c::pearls(cr, w, h, false); });
    s["koralle_gelb"] = square([](cairo_t* cr, double w, double h) { c::coral(cr, w, h, palette::gold); });
    s["seestern_rosa"] = square([](cairo_t* cr, double w, double h) { c::starfish(cr, w, h, palette::pink); });
    s["schatzkarte"] = square(c::map);
    s["tiara_perlen"] = square([](cairo_t* cr, double w, double h) { c::crown(cr, w, h, palette::silver, true); });
    s["seerose"] = square(c::lily);
    s["sanddollar"] = square(c::sandDollar);
    // The drawing of schatztruhe at 240 instead of 300 units; rochen_klein does the same with
    // rochen.
    s["schatzkiste_klein"] = square(c::chest, 240);
    s["anker_gold"] = square([](cairo_t* cr, double w, double h) { c::anchor(cr, w, h, palette::gold); });
    s["blasen"] = square(c::bubbles);
    s["fisch_gelb"] = {
        320, 240, [](cairo_t* cr, double w, double h) { c::fish(cr, w, h, palette::gold, palette::peach, false); }};
    s["fisch_lila"] = {
        320, 240, [](cairo_t* cr, double w, double h) { c::fish(cr, w, h, palette::lilac, palette::pink, false); }};
    s["seepferdchen_klein"] = {240, 320, [](cairo_t* cr, double w, double h) { c::seahorse(cr, w, h, palette::pink); }};
    s["qualle_lila"] = {260, 320, [](cairo_t* cr, double w, double h) { c::jelly(cr, w, h, palette::lilac); }};
    s["krabbe_rot"] = {320, 260, [](cairo_t* cr, double w, double h) { c::crab(cr, w, h, palette::red); }};
    s["schildkroete"] = {320, 260, [](cairo_t* cr, double w, double h) { c::tortoise(cr, w, h, palette::leaf, true); }};
    s["seeigel"] = square(c::urchin);
    s["clownfisch"] = {320, 240,
                       [](cairo_t* cr, double w, double h) { c::fish(cr, w, h, rgb(0xffa860), palette::white, true); }};
    s["seekuh"] = {360, 240, c::manatee};
    s["wal_baby"] = {340, 250, [](cairo_t* cr, double w, double h) { c::whale(cr, w, h, palette::turquoise, false); }};
    s["rochen_klein"] = square(c::ray, 240);
    return s;
}

// Clear design units kept at every edge of a sticker picture.
constexpr double kStickerMargin = 4;

/// Where `draw` puts visible pixels when drawing a w × h picture, found on a scratch
/// picture with room all round; false when it draws nothing.
bool drawnBox(const Draw& draw, double w, double h, double box[4]) {
    // Half the longer side on all four sides: a 300 × 300 picture is measured on 600 × 600, so a
    // drawing may overshoot by 150 before the scratch surface itself cuts it off and the box comes
    // out too small.
    const int pad = static_cast<int>(std::ceil(std::max(w, h) / 2));
    const int sw = static_cast<int>(std::ceil(w)) + 2 * pad, sh = static_cast<int>(std::ceil(h)) + 2 * pad;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh));
    cairo_t* cr = cairo_create(surface.get());
    // Moves the picture's origin inwards, so that parts drawn at negative coordinates land on the
    // surface and are counted.
    cairo_translate(cr, pad, pad);
    draw(cr, w, h);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Starts inside out, so the first visible pixel sets all four sides; right stays -1 if there
    // is none.
    int left = sw, top = sh, right = -1, bottom = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            uint32_t px;
            // Rows are stride bytes apart, which may be more than 4 * sw. ARGB32 pixels are native
            // 32-bit values, so the shift below finds the alpha in the top byte on either byte
            // order; memcpy reads one without alignment or aliasing trouble.
            std::memcpy(&px, data + static_cast<ptrdiff_t>(y) * stride + 4 * x, 4);
            // Even an alpha of 1 out of 255 counts, so the faint antialiased rim belongs to the
            // box.
            if ((px >> 24) == 0) continue;
            left = std::min(left, x);
            // right and bottom are exclusive: pixel x covers the span from x to x + 1.
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    if (right < 0) return false;
    // Back to the picture's own coordinates, in the order left, top, right, bottom. With pad = 150
    // a leftmost pixel at 140 gives -10, that is 10 units beyond the edge.
    box[0] = left - pad;
    box[1] = top - pad;
    box[2] = right - pad;
    box[3] = bottom - pad;
    return true;
}

/// A drawing that keeps clear of its picture's edges: one that would reach into the margin
/// (a moon's horn, a hedgehog's spines, a fairy's wing, a mermaid's hair) is shrunk about
/// the picture's centre just enough; any other is left as it is.
Sticker keptInside(Sticker sticker) {
    double box[4];
    const double w = sticker.width, h = sticker.height;
    // An empty drawing leaves box unset, so it must not be read; there is nothing to shrink
    // either.
    if (!drawnBox(sticker.draw, w, h, box)) return sticker;
    // From the centre, how far the drawing reaches on each side and how far it may.
    const double reach[4] = {w / 2 - box[0], h / 2 - box[1], box[2] - w / 2, box[3] - h / 2};
    const double room[4] = {w / 2 - kStickerMargin, h / 2 - kStickerMargin, w / 2 - kStickerMargin,
                            h / 2 - kStickerMargin};
    double k = 1;
    for (int i = 0; i < 4; ++i)
        if (reach[i] > room[i]) k = std::min(k, room[i] / reach[i]);
    // Drawings that fit keep their own function, without a wrapper or a changed size.
    if (k >= 1) return sticker;
    // Taken out first because sticker.draw is about to be replaced by the function that calls it.
    Draw inner = std::move(sticker.draw);
    sticker.draw = [inner, k](cairo_t* cr, double width, double height) {
        // Gives the caller its transform back after the shrunk drawing.
        Saved saved(cr);
        // The transform called last acts on a point first: move the centre to the origin, scale,
        // move it back. In the example above x = -10 becomes (-10 - 150) * 0.9125 + 150 = 4, just
        // the margin. Using the width and height passed in keeps the centre right at other sizes
        // too.
        cairo_translate(cr, width / 2, height / 2);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -width / 2, -height / 2);
        inner(cr, width, height);
    };
    return sticker;
}

// Applies the overload for a single sticker to the whole table. It renders each drawing once, so
// this is the costly part of building the table.
std::map<std::string, Sticker> keptInside(std::map<std::string, Sticker> all) {
    // The sticker is moved out into the call and the result assigned back to the same entry; the
    // keys stay untouched.
    for (auto& [name, sticker] : all) sticker = keptInside(std::move(sticker));
    return all;
}

const std::map<std::string, Sticker>& stickers() {
    // Built at the first call, once, and with thread-safe initialisation. As the map is constant
    // afterwards, references and iterators into it stay valid until the program ends.
    static const std::map<std::string, Sticker> all = keptInside(makeStickers());
    return all;
}

// The key of a path: both "a/b/elfen_025.png" and "elfen_025" give "elfen_025". Only a lower-case
// .png is removed; another extension stays and the lookup then fails.
std::string stem(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // The size test leaves a name that consists of ".png" alone as it is, instead of making it
    // empty.
    if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
    return name;
}

}  // namespace

// Draws at the caller's w and h, which may differ from stickerSize(). For an unknown name it
// returns false and leaves the context untouched, so the caller can try something else.
bool drawSticker(cairo_t* cr, const std::string& name, double w, double h) {
    const auto it = stickers().find(stem(name));
    if (it == stickers().end()) return false;
    it->second.draw(cr, w, h);
    return true;
}

StickerSize stickerSize(const std::string& name) {
    // at() throws std::out_of_range for an unknown name, so ask only for names that are in the
    // table.
    const Sticker& s = stickers().at(stem(name));
    return {s.width, s.height};
}

// Adds one picture for each distinct path in the catalog's lists, at the design size from the
// table. Table entries that no list mentions add nothing.
void addStickers(Manifest& m) {
    std::set<std::string> seen;
    for (const auto& [kind, lists] : app::data::TIDEWISP_ADDITIONALS())
        for (const auto* list : {&lists.freundinnen, &lists.other})
            for (const auto& path : *list) {
                // A path may stand in several lists but must give one picture. Whole paths are
                // compared, so the same file name in two folders gives two pictures from one
                // drawing.
                if (!seen.insert(path).second) continue;
                const auto it = stickers().find(stem(path));
                // Stops the run when a listed sticker has no drawing; a new catalog entry
                // therefore needs its key in makeStickers().
                if (it == stickers().end()) throw std::logic_error("no sticker drawing for " + path);
                // The drawing function is copied, so the manifest does not depend on the table; it
                // already includes any shrinking.
                m.pictures.push_back({path, it->second.width, it->second.height, it->second.draw, {}, "stickers"});
            }
}

}  // namespace assetgen::characters
