/*
 * Fills the manifest with the landing page, world home and picker corner pictures, and holds the
 * painting code behind them. Registering draws nothing: each entry stores a drawing function that
 * takes a cairo context and a picture size. Small factories return such functions for a dressed
 * figure, a critter or a sticker in a box, and they can be stacked so that one picture holds a
 * prop and a figure. Masks and corner decorations are plain functions with the same signature. The
 * cairo context is the state they share, so moves and scalings sit inside a Saved scope and do not
 * leak into the next drawing.
 */
#include "characters/extras.h"

#include <cmath>
#include <numbers>
#include <tuple>
#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "characters/critters.h"
#include "characters/dressed.h"
#include "characters/figures.h"
#include "characters/stickers.h"

namespace assetgen::characters {

namespace {

using namespace paint;
namespace c = critters;
using app::data::anatomyOf;

// The key carries its file extension, so item("elfe", "schuhe", "elfen_135.png") gives
// images/game_tidewisp/items/elfe/schuhe/elfen_135.png. The result is handed to drawDressedInto as
// a catalog path, so it has to be spelled as the catalog spells it.
std::string item(const std::string& type, const std::string& category, const std::string& key) {
    return "images/game_tidewisp/items/" + type + "/" + category + "/" + key;
}

/// Draws a figure of its own look in its outfit into a box of the picture.
DrawFn dressed(const std::string& character, const std::vector<std::string>& items, double x, double y, double w,
               double h, bool mirrored = false) {
    // Captures by value because the name and the item list are usually temporaries that are gone
    // when the picture is drawn. The size passed at drawing time is ignored: the box is fixed
    // here, in the units of the size the picture is registered with.
    return [=](cairo_t* cr, double, double) {
        const auto& f = anatomyOf(character);
        drawDressedInto(cr, f, lookOf(character), items, x, y, w, h, mirrored);
    };
}

// Paints a first and b over it, both with the full picture size. Callers pass the prop first, so
// the figure covers it where their boxes overlap.
DrawFn both(const DrawFn& a, const DrawFn& b) {
    return [a, b](cairo_t* cr, double w, double h) {
        a(cr, w, h);
        b(cr, w, h);
    };
}

/// A critter drawing at a place of the picture.
DrawFn at(double x, double y, double w, double h, void (*draw)(cairo_t*, double, double)) {
    // The critter gets the size of its own box, not of the picture, and draws from a origin moved
    // to the box corner. Since draw is a plain function pointer, a lambda passed here must not
    // capture anything.
    return [=](cairo_t* cr, double, double) {
        Saved s(cr);
        cairo_translate(cr, x, y);
        draw(cr, w, h);
    };
}

// Works like at(), but for a sticker chosen by name. The name is copied into the closure, which
// outlives the caller's string.
DrawFn stickerAt(const std::string& name, double x, double y, double w, double h) {
    return [=](cairo_t* cr, double, double) {
        Saved s(cr);
        cairo_translate(cr, x, y);
        drawSticker(cr, name, w, h);
    };
}

// ---- Glitter masks: black, with the feature in soft white ---------------------------------

void softWhite(cairo_t* cr, const std::function<void()>& shape) {
    // Goes from the widest, darkest stroke to the solid fill, so each pass covers the inner part
    // of the one before and leaves a dim rim. At i = 5 the line is 30 wide with grey 0.2 * 0.6 =
    // 0.12; at i = 1 it is 6 wide with grey 0.504; at i = 0 the shape is filled with full white.
    // Strokes are centred on the outline, so the glow reaches 15 units beyond it. Running the loop
    // upwards would bury the white under the grey.
    for (int i = 5; i >= 0; --i) {
        // Filling and stroking both consume the current path, so the shape has to be built again
        // on every pass.
        shape();
        const double g = 1.0 - i * 0.16;
        cairo_set_source_rgb(cr, g * (i == 0 ? 1 : 0.6), g * (i == 0 ? 1 : 0.6), g * (i == 0 ? 1 : 0.6));
        cairo_set_line_width(cr, i * 6.0);
        if (i == 0)
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
}

// Covers the whole mask with opaque black first, so that everything outside the feature and its
// glow stays black.
void maskBackground(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

void wingsMask(cairo_t* cr, double w, double h) {
    maskBackground(cr, w, h);
    softWhite(cr, [&] {
        cairo_new_path(cr);
        // Mirrors one set of points about x = 125, the middle of the 250 wide mask: the upper
        // wing's tip at 125 + side * 105 falls on 20 and 230. The points are absolute, so a mask
        // registered at another size would need new ones.
        for (double side : {-1.0, 1.0}) {
            blob(cr, {{125, 120},
                      {125 + side * 55, 30},
                      {125 + side * 105, 45},
                      {125 + side * 95, 120},
                      {125 + side * 45, 135}});
            blob(cr, {{125, 130}, {125 + side * 80, 150}, {125 + side * 80, 215}, {125 + side * 30, 225}});
        }
    });
}

void tailMask(cairo_t* cr, double w, double h) {
    maskBackground(cr, w, h);
    softWhite(cr, [&] {
        cairo_new_path(cr);
        // The outline stays between x = 75 and 175 and y = 20 and 235, which leaves room inside
        // 250 × 250 for the 15 units of glow.
        blob(cr, {{95, 20}, {160, 20}, {170, 90}, {150, 170}, {175, 235}, {75, 235}, {100, 170}, {85, 90}});
    });
}

void hornMask(cairo_t* cr, double w, double h) {
    maskBackground(cr, w, h);
    softWhite(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 150);
        cairo_line_to(cr, 160, 95);
        cairo_line_to(cr, 100, 180);
        cairo_close_path(cr);
    });
}

// ---- Corner decorations -----------------------------------------------------------------

void shellsAndPearls(cairo_t* cr, double w, double) {
    // The layout below is in units of the registered width, so the scale is 1 at 455. One factor
    // for both axes keeps the shapes undistorted; the height plays no part.
    const double s = w / 455;
    Saved saved(cr);
    cairo_scale(cr, s, s);
    // The first entry is written out as std::tuple because it sets the element type for the bare
    // braces after it.
    for (auto [x, y, size, col] : {std::tuple{40.0, 200.0, 230.0, palette::pink},
                                   {230.0, 230.0, 200.0, palette::lilac},
                                   {140.0, 40.0, 200.0, palette::peach}}) {
        Saved one(cr);
        cairo_translate(cr, x, y);
        c::shell(cr, size, size, col);
    }
    {
        Saved one(cr);
        cairo_translate(cr, 250, 40);
        c::starfish(cr, 190, 190, palette::gold);
    }
    // The odd pearls sit 14 higher, giving a gentle zigzag: x runs from 80 to 350 while y
    // alternates between 430 and 416.
    for (int i = 0; i < 7; ++i) pearl(cr, 80 + i * 45, 430 - (i % 2) * 14, 14);
    for (int i = 0; i < 5; ++i) sparkle(cr, 40 + i * 95, 30 + (i % 2) * 40, 14, palette::white);
}

void coralsAndBubbles(cairo_t* cr, double w, double) {
    const double s = w / 454;
    Saved saved(cr);
    cairo_scale(cr, s, s);
    for (auto [x, size, col] :
         {std::tuple{0.0, 240.0, palette::pink}, {140.0, 290.0, palette::turquoise}, {245.0, 205.0, palette::lilac}}) {
        Saved one(cr);
        // Measures from the bottom edge so that corals of different sizes share one ground line:
        // size 290 starts at y = 169 and size 205 at y = 254, and both boxes end at 459.
        cairo_translate(cr, x, 459 - size);
        c::coral(cr, size, size, col);
    }
    {
        Saved one(cr);
        cairo_translate(cr, 120, 200);
        c::seaweed(cr, 160, 260);
    }
    {
        Saved one(cr);
        cairo_translate(cr, 290, 20);
        c::bubbles(cr, 140, 140);
    }
}

void toadstoolsAndFlowers(cairo_t* cr, double w, double) {
    const double s = w / 449;
    Saved saved(cr);
    cairo_scale(cr, s, s);
    // Drawn before the flowers and sparkles, which therefore lie on top wherever they meet the
    // caps.
    for (auto [x, y, size] : {std::tuple{20.0, 200.0, 250.0}, {230.0, 260.0, 200.0}}) {
        Saved one(cr);
        cairo_translate(cr, x, y);
        c::mushroom(cr, size, size);
    }
    for (auto [x, y, col] :
         {std::tuple{170.0, 60.0, palette::pink}, {300.0, 90.0, palette::lilac}, {40.0, 60.0, palette::peach}}) {
        Saved one(cr);
        cairo_translate(cr, x, y);
        c::bloom(cr, 150, 150, col, false);
    }
    for (int i = 0; i < 5; ++i) sparkle(cr, 30 + i * 95, 30 + (i % 2) * 20, 12, palette::gold);
}

void fernsAndFireflies(cairo_t* cr, double w, double) {
    const double s = w / 446;
    Saved saved(cr);
    cairo_scale(cr, s, s);
    for (int i = 0; i < 4; ++i) {
        Saved one(cr);
        // The boxes are 180 wide but only 85 apart, so neighbours overlap into a thicket; the last
        // one ends at 265 + 180 = 445, just inside the 446 width.
        cairo_translate(cr, 10 + i * 85, 170 + (i % 2) * 40);
        c::seaweed(cr, 180, 300);
    }
    for (auto [x, y] : {std::pair{60.0, 60.0}, {200.0, 20.0}, {320.0, 80.0}}) {
        Saved one(cr);
        cairo_translate(cr, x, y);
        c::bug(cr, 110, 110, palette::mint, false, true);
    }
    for (int i = 0; i < 3; ++i) {
        Saved one(cr);
        cairo_translate(cr, 40 + i * 140, 360);
        c::bloom(cr, 130, 130, palette::sky, true);
    }
}

// The landing figures and the world home's kind pictures are created at an explicit size
// and shown at up to about 1.5 device pixels per picture pixel (at their pulse's peak on
// the densest profile), so they get sharper variants; the small animals and the corner
// decorations show below their own size and need none.
const std::vector<double> kSharper{1.0, 1.5};

// The group comes before the variants here, unlike in the manifest entry, so that pictures without
// sharper variants can leave the last argument out.
void add(Manifest& m, std::string path, double w, double h, DrawFn draw, std::string group,
         std::vector<double> variants = {}) {
    m.pictures.push_back({std::move(path), w, h, std::move(draw), std::move(variants), std::move(group)});
}

}  // namespace

// Appends to the manifest without looking for existing paths, so a second call on the same
// manifest would add every picture again.
void addCharacterPictures(Manifest& m) {
    const std::string landing = "images/landingpage/", home = "images/tidewisp_home/",
                      picker = "images/game_tidewisp/select_char/";
    // These are the type folders of the item paths, not figure names: the hippokampus items are
    // worn by the figure hippo_01.
    const std::string mj = "meerjungfrau", e = "elfe", u = "einhorn", hp = "hippokampus";
    // Landing: the unicorn turned right with its golden horn (glitter C plays on it), the
    // winged elf (glitter B on her wings) and the mermaid by a shell (glitter A on her tail).
    add(
        m, landing + "elfen_182.png", 500, 545,
        [](cairo_t* cr, double w, double h) {
            const auto& f = anatomyOf("einhorn_01");
            drawDressedInto(cr, f, lookOf("einhorn_01"),
                            {item("einhorn", "schmuck", "Schweif_Maehne_weiss.png"),
                             item("einhorn", "decken", "Decke_lila_kurz.png")},
                            0, 0, w, h, true);
            // Repeats the centred, mirrored fit of the figure so that the horn lands on its head;
            // both must use the same box and the same mirroring. The last translate acts on a
            // point first. For a figure of 400 × 500, k would be min(1.25, 1.09) = 1.09, and its
            // left edge x = 0 would land at 250 + 1.09 * 200 = 468, on the right. Drawing after
            // the outfit keeps the horn on top.
            Saved s(cr);
            const double k = std::min(w / f.width, h / f.height);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, -k, k);
            cairo_translate(cr, -f.width / 2, -f.height / 2);
            detail::drawHornOn(cr, f, 1, palette::gold, true);
        },
        "landing", kSharper);
    add(m, landing + "elfen_048.png", 313, 600,
        dressed("elfe_01",
                {item(e, "fluegel", "fluegel_doppel_01.png"), item(e, "koepfe", "elfen_098.png"),
                 item(e, "oberteile", "elfen_134.png"), item(e, "unterteile", "elfen_129.png"),
                 item(e, "schuhe", "elfen_135.png"), item(e, "schmuck", "elfen_035.png")},
                0, 0, 313, 600),
        "landing", kSharper);
    // The pearls' box starts at x = 190 and the mermaid's ends at 232, so she overlaps them by 42.
    add(m, landing + "elfen_079.png", 400, 468,
        both(at(190, 250, 210, 210, [](cairo_t* cr, double w, double h) { c::pearls(cr, w, h, false); }),
             dressed("meerjungfrau_01",
                     {item(mj, "koepfe", "elfen_101.png"), item(mj, "oberteile", "Oberteil1.png"),
                      item(mj, "unterteile", "Unterteil4.png"), item(mj, "flossen", "elfen_163.png"),
                      item(mj, "seitenflossen", "Seitenflosse2_2Mal_kontern.png"), item(mj, "schmuck", "Krone1.png")},
                     -8, 0, 240, 468)),
        "landing", kSharper);
    // One name serves as both sticker name and file name, and the sticker fills its picture.
    for (auto [name, w, h] : {std::tuple{"elfen_060", 383.0, 401.0},
                              {"elfen_011", 288.0, 325.0},
                              {"elfen_056", 232.0, 171.0},
                              {"elfen_043", 232.0, 220.0}})
        add(m, landing + name + ".png", w, h, stickerAt(name, 0, 0, w, h), "landing");
    add(m, landing + "mask_elfen_079.png", 250, 250, tailMask, "masks");
    add(m, landing + "mask_elfen_048.png", 250, 250, wingsMask, "masks");
    add(m, landing + "mask_horn.png", 250, 250, hornMask, "masks");

    // World home: each kind large, in two looks for three of them.
    add(m, home + "elfen_s3_06.png", 364, 368,
        both(stickerAt("muschel_rosa", 200, 220, 150, 150),
             dressed("meerjungfrau_01",
                     {item(mj, "koepfe", "elfen_098.png"), item(mj, "oberteile", "model_sticker_040.png"),
                      item(mj, "unterteile", "Unterteil1.png"), item(mj, "flossen", "Schwanz1.png"),
                      item(mj, "schmuck", "Krone1.png")},
                     0, 0, 260, 368)),
        "home", kSharper);
    add(m, home + "elfen_s3_07.png", 364, 367,
        both(
            stickerAt("seestern_gold", 220, 230, 130, 130),
            dressed("meerjungfrau_02",
                    {item(mj, "koepfe", "elfen_106.png"), item(mj, "oberteile", "Oberteil3.png"),
                     item(mj, "unterteile", "Unterteil2.png"), item(mj, "flossen", "elfen_163.png"),
                     item(mj, "seitenflossen", "Seitenflosse1_2Mal_kontern.png"), item(mj, "schmuck", "elfen_089.png")},
                    0, 0, 260, 367)),
        "home", kSharper);
    add(m, home + "elfen_s3_05.png", 356, 396,
        both(stickerAt("elfen_013", 210, 250, 140, 140),
             dressed("elfe_01",
                     {item(e, "fluegel", "fluegel_doppel_03.png"), item(e, "koepfe", "elfen_103.png"),
                      item(e, "oberteile", "elfen_134.png"), item(e, "unterteile", "elfen_137.png"),
                      item(e, "schuhe", "elfen_131.png")},
                     0, 0, 250, 396)),
        "home", kSharper);
    add(m, home + "elfen_s3_01.png", 359, 378,
        both(stickerAt("elfen_015", 220, 240, 130, 130),
             dressed("elfe_02",
                     {item(e, "fluegel", "fluegel_doppel_04.png"), item(e, "koepfe", "elfen_100.png"),
                      item(e, "oberteile", "elfen_138.png"), item(e, "unterteile", "elfen_133.png"),
                      item(e, "schuhe", "elfen_142.png"), item(e, "schmuck", "elfen_040.png")},
                     0, 0, 250, 378)),
        "home", kSharper);
    add(m, home + "elfen_s3_03.png", 431, 364,
        dressed("einhorn_01",
                {item(u, "schmuck", "Einhorn.png"), item(u, "decken", "Decke_blau_kurz.png"),
                 item(u, "bandagen", "4_Mal_Bandage_Einhorn.png")},
                0, 0, 431, 364),
        "home", kSharper);
    // Items of one kind may come from different folders of the same type, and drawDressed does the
    // layering, so the order of the list need not follow it.
    add(m, home + "elfen_s3_04.png", 470, 392,
        dressed("einhorn_02",
                {item(u, "schmuck", "Einhorn.png"), item(u, "sattel", "Sattel_Einhorn_1.png"),
                 item(u, "schmuck", "Puschel_fuer_Pferde_Knoechel_weiss.png")},
                0, 0, 470, 392),
        "home", kSharper);
    add(m, home + "elfen_s3_02.png", 363, 436,
        dressed("hippo_01",
                {item(hp, "schmuck", "Einhorn.png"), item(hp, "decken", "Decke_blau.png"),
                 item(hp, "bandagen", "4_Mal_Bandage_Einhorn.png")},
                0, 0, 363, 436),
        "home", kSharper);

    // Picker corner decorations.
    add(m, picker + "elfen_s3_06.png", 455, 460, shellsAndPearls, "decorations");
    // The width 454 is also the divisor in coralsAndBubbles and 459 is its ground line, so a new
    // size here means changing both there. The other three decorations tie their width to their
    // divisor in the same way.
    add(m, picker + "elfen_s3_07.png", 454, 459, coralsAndBubbles, "decorations");
    add(m, picker + "elfen_s3_01.png", 449, 473, toadstoolsAndFlowers, "decorations");
    add(m, picker + "elfen_s3_05.png", 446, 495, fernsAndFireflies, "decorations");
}

}  // namespace assetgen::characters
