// The controls: round badge buttons with pictograms (off and highlighted on pictures),
// the side-menu tiles, the big game button, arrows and the thumbnail shadow.
#include <cmath>
#include <string>

#include "fonts.h"
#include "world/icons.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;

// Variant scales: a 160 px button is shown 40 units wide, so 120 px serve up to 3 pixels
// a unit and the plain 160 px beyond (171 px at 4.267).
const std::vector<double> kButtonVariants{0.75, 1.0};

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A round badge filling a 160 × 160 design: soft shadow, white rim, gradient disc and
// the icon; `on` gives the highlighted look (gold rim, pink disc, halo, twinkles).
void badge(cairo_t* cr, icons::Icon icon, bool on) {
    const double c = 80, r = 70;
    glow(cr, c, c + 4, 80, withAlpha(pal::lilacDeep, 0.28));
    if (on) glow(cr, c, c, 80, withAlpha(pal::goldPale, 0.9));
    circle(cr, c, c, r);
    setColor(cr, on ? pal::gold : pal::white);
    cairo_fill_preserve(cr);
    setColor(cr, on ? pal::goldDeep : pal::lilacDeep);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, c, c, r - 9);
    const Color top = on ? pal::pink : pal::lilac, bottom = on ? pal::pinkDeep : shade(pal::lilac, 0.82);
    fillShaded(cr, c - r, c + r, top, bottom);
    cairo_save(cr);  // gloss
    cairo_translate(cr, c, c - 34);
    cairo_scale(cr, 42, 18);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(pal::white, 0.28));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c + 2);
    cairo_scale(cr, 44, 44);
    icon(cr);
    cairo_restore(cr);
    if (on) {
        setColor(cr, pal::white);
        twinklePath(cr, 132, 30, 14);
        twinklePath(cr, 24, 124, 9);
        cairo_fill(cr);
    }
}

DrawFn badgeDrawing(icons::Icon icon, bool on) {
    return [icon, on](cairo_t* cr, double w, double h) {
        cairo_scale(cr, w / 160, h / 160);
        badge(cr, icon, on);
    };
}

// A button's badge with a soft red cross on its corner: what the button makes (a photo,
// the figure's snapshot) could not be kept.
DrawFn notKeptDrawing(icons::Icon icon) {
    return [icon](cairo_t* cr, double w, double h) {
        cairo_scale(cr, w / 160, h / 160);
        badge(cr, icon, false);
        const double cx = 122, cy = 122, r = 30;
        circle(cr, cx, cy, r);
        fillOutlined(cr, Color{0.96, 0.47, 0.52}, pal::white, 6);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 12, cy - 12);
        cairo_line_to(cr, cx + 12, cy + 12);
        cairo_move_to(cr, cx + 12, cy - 12);
        cairo_line_to(cr, cx - 12, cy + 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    };
}

void addButton(Manifest& m, const std::string& path, icons::Icon icon, bool on = false) {
    m.pictures.push_back({path, 160, 160, badgeDrawing(icon, on), kButtonVariants, "buttons"});
}

void addPair(Manifest& m, const std::string& off, const std::string& on, icons::Icon icon) {
    m.pictures.push_back({off, 160, 160, badgeDrawing(icon, false), kButtonVariants, "wardrobe buttons"});
    m.pictures.push_back({on, 160, 160, badgeDrawing(icon, true), kButtonVariants, "wardrobe buttons"});
}

// Side-menu tile: a rounded square with the icon and the page's name for the parents.
DrawFn tileDrawing(icons::Icon icon, const char* label, bool on) {
    return [icon, label, on](cairo_t* cr, double w, double h) {
        cairo_scale(cr, w / 225, h / 225);
        roundedRect(cr, 10, 12, 205, 205, 40);
        setColor(cr, withAlpha(pal::lilacDeep, 0.25));
        cairo_fill(cr);
        roundedRect(cr, 8, 6, 209, 205, 40);
        fillOutlined(cr, on ? pal::gold : pal::white, on ? pal::goldDeep : pal::lilacDeep, 4);
        roundedRect(cr, 18, 16, 189, 185, 32);
        setColor(cr, on ? pal::pink : pal::lilac);
        cairo_fill(cr);
        cairo_save(cr);
        // Without a label the picture alone fills the tile.
        cairo_translate(cr, 112.5, label ? 88 : 108.5);
        cairo_scale(cr, label ? 54 : 72, label ? 54 : 72);
        icon(cr);
        cairo_restore(cr);
        if (!label) return;
        useFont(cr, Face::Bold, 27);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, label, &ext);
        const double x = 112.5 - ext.width / 2 - ext.x_bearing, y = 178;
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, label);
        setColor(cr, shade(pal::lilacDeep, 0.7));
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
    };
}

// A key of the parental gate's digit pad: a soft rounded square, blank (the app sets the
// digit on it); `on` is the pressed look.
void gateKey(cairo_t* cr, double w, double h, bool on) {
    cairo_scale(cr, w / 200, h / 200);
    roundedRect(cr, 12, 16, 176, 176, 44);
    setColor(cr, withAlpha(pal::lilacDeep, 0.25));
    cairo_fill(cr);
    roundedRect(cr, 10, 8, 180, 176, 44);
    fillOutlined(cr, on ? pal::gold : pal::white, on ? pal::goldDeep : pal::lilacDeep, 5);
    roundedRect(cr, 22, 20, 156, 152, 34);
    const Color top = on ? pal::pink : pal::lilacPale, bottom = on ? pal::pinkDeep : pal::lilac;
    fillShaded(cr, 20, 172, top, bottom);
    roundedRect(cr, 40, 28, 120, 40, 20);  // gloss
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_fill(cr);
}

// A wide rounded button of the parents' corner, blank (the app writes its words on it).
void pillButton(cairo_t* cr, double w, double h, bool on) {
    cairo_scale(cr, w / 480, h / 120);
    roundedRect(cr, 8, 12, 464, 104, 52);
    setColor(cr, withAlpha(pal::lilacDeep, 0.25));
    cairo_fill(cr);
    roundedRect(cr, 6, 6, 468, 104, 52);
    fillOutlined(cr, on ? pal::gold : pal::white, on ? pal::goldDeep : pal::lilacDeep, 4);
    roundedRect(cr, 16, 15, 448, 86, 43);
    const Color top = on ? pal::gold : pal::pink, bottom = on ? pal::goldDeep : pal::pinkDeep;
    fillShaded(cr, 15, 101, top, bottom);
    roundedRect(cr, 40, 20, 400, 26, 13);
    setColor(cr, withAlpha(pal::white, 0.3));
    cairo_fill(cr);
}

// The start menu's big game button: a pink badge with a gold rim, sea waves and a play
// sign, which says "start playing" to a child who cannot read.
void gameButton(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 256, h / 256);
    const double c = 128, r = 112;
    glow(cr, c, c + 6, 128, withAlpha(pal::lilacDeep, 0.3));
    circle(cr, c, c, r);
    fillOutlined(cr, pal::gold, pal::goldDeep, 6);
    cairo_save(cr);
    circle(cr, c, c, r - 14);
    cairo_clip(cr);
    verticalGradient(cr, 0, 0, 256, 256, {{0, pal::pinkPale}, {0.55, pal::pink}, {1, pal::lilac}});
    for (int i = 0; i < 2; ++i) {  // waves along the bottom
        const double y = 190 + i * 22;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        for (int k = 0; k < 8; ++k) cairo_rel_curve_to(cr, 10, -12, 22, -12, 32, 0);
        cairo_line_to(cr, 256, 256);
        cairo_line_to(cr, 0, 256);
        cairo_close_path(cr);
        setColor(cr, i ? pal::turquoise : pal::turquoisePale);
        cairo_fill(cr);
    }
    scatterSparkles(cr, 30, 30, 196, 120, 14, 9, pal::white, 41);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c + 6, c - 6);
    cairo_scale(cr, 70, 70);
    icons::play(cr);
    cairo_restore(cr);
    setColor(cr, pal::white);
    twinklePath(cr, 206, 46, 18);
    twinklePath(cr, 44, 70, 11);
    cairo_fill(cr);
}

// A tall chevron pointing right, for "more" and "go on".
void forwardArrow(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 150, h / 245);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 30);
    cairo_line_to(cr, 118, 122.5);
    cairo_line_to(cr, 34, 215);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::goldDeep);
    cairo_set_line_width(cr, 52);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 38);
    cairo_stroke_preserve(cr);
    setColor(cr, withAlpha(pal::white, 0.55));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// The drag hint on the wardrobe's edge: a curved arrow pointing left, to the figure.
void swipeArrow(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 500, h / 281);
    cairo_new_path(cr);
    cairo_move_to(cr, 450, 200);
    cairo_curve_to(cr, 380, 60, 220, 50, 130, 130);
    auto body = [&](Color c, double width) {
        setColor(cr, c);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    };
    body(pal::lilacDeep, 62);
    body(pal::white, 46);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 196);
    cairo_line_to(cr, 92, 58);
    cairo_line_to(cr, 196, 170);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::white, pal::lilacDeep, 8);
    setColor(cr, pal::pink);
    for (int i = 0; i < 4; ++i) {
        const double t = 0.2 + i * 0.2;
        const double x = 450 * (1 - t) * (1 - t) * (1 - t) + 3 * 380 * t * (1 - t) * (1 - t) +
                         3 * 220 * t * t * (1 - t) + 130 * t * t * t;
        const double y = 200 * (1 - t) * (1 - t) * (1 - t) + 3 * 60 * t * (1 - t) * (1 - t) + 3 * 50 * t * t * (1 - t) +
                         130 * t * t * t;
        circle(cr, x, y, 9);
        cairo_fill(cr);
    }
}

// Soft shadow under a thumbnail: a dark rounded rectangle whose edge fades out.
void thumbnailShadow(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 149, h / 111);
    for (int i = 0; i < 12; ++i) {
        const double inset = 1 + i * 0.9;
        roundedRect(cr, inset, inset, 149 - 2 * inset, 111 - 2 * inset, 14);
        setColor(cr, {0.18, 0.1, 0.3, 0.045});
        cairo_fill(cr);
    }
}

}  // namespace

void addControls(Manifest& m) {
    addButton(m, "images/back_button.png", icons::arrowBack);
    addButton(m, "images/home_button.png", icons::house);
    addButton(m, "images/replay_button_160.png", icons::replay);
    addButton(m, "images/ok_button.png", icons::check);
    addButton(m, "images/undo_button.png", icons::undo);
    addButton(m, "images/start_again_button.png", icons::emptyHanger);
    addButton(m, "images/play_on_button.png", icons::play);
    addButton(m, "images/camera_button.png", icons::camera);
    addButton(m, "images/trash_160.png", icons::trash);
    m.pictures.push_back(
        {"images/photo_not_kept.png", 160, 160, notKeptDrawing(icons::camera), kButtonVariants, "signs"});
    m.pictures.push_back(
        {"images/snapshot_not_kept.png", 160, 160, notKeptDrawing(icons::check), kButtonVariants, "signs"});
    m.pictures.push_back(
        {"images/setting_not_kept.png", 160, 160, notKeptDrawing(icons::speakerOn), kButtonVariants, "signs"});
    addButton(m, "images/sound_button_aktiv_160.png", icons::speakerOn);
    addButton(m, "images/sound_button_inaktiv_160.png", icons::speakerOff);
    // 125 px shown 37.5 units wide: 160 px at 4.267 pixels a unit.
    m.pictures.push_back(
        {"images/menu_button.png", 125, 125, badgeDrawing(icons::menu, false), {0.9, 1.28}, "buttons"});
    // 320 px shown 40 units wide (home row and photo preview).
    m.pictures.push_back(
        {"images/gallerie.png", 320, 320, badgeDrawing(icons::gallery, false), {0.375, 0.535}, "buttons"});
    // Shown about 164 units wide, 180 at the top of its pulse.
    m.pictures.push_back({"images/tidewisp_button_256.png", 256, 256, gameButton, {2.1, 3.0}, "buttons"});
    // Tiles shown 225 × 0.4 = 90 units square.
    const std::vector<double> tiles{1.2, 1.71};
    // The labelled tiles in German, and in English ("_en") for every other interface.
    struct LabelledTile {
        const char* stem;
        icons::Icon icon;
        const char* german;
        const char* english;
    };
    for (const LabelledTile& t :
         {LabelledTile{"images/eltern/button/button_impressum_lila", icons::info, "Impressum", "Imprint"},
          LabelledTile{"images/eltern/button/button_datensch_lila", icons::shield, "Datenschutz", "Privacy"}})
        for (bool on : {false, true}) {
            const std::string state = on ? "_on" : "_off";
            m.pictures.push_back(
                {std::string(t.stem) + state + ".png", 225, 225, tileDrawing(t.icon, t.german, on), tiles, "buttons"});
            m.pictures.push_back({std::string(t.stem) + state + "_en.png", 225, 225, tileDrawing(t.icon, t.english, on),
                                  tiles, "buttons"});
        }
    m.pictures.push_back({"images/eltern/button/button_eltern_lila_off.png", 225, 225,
                          tileDrawing(icons::parentsLock, nullptr, false), tiles, "buttons"});
    m.pictures.push_back({"images/eltern/button/button_eltern_lila_on.png", 225, 225,
                          tileDrawing(icons::parentsLock, nullptr, true), tiles, "buttons"});
    addButton(m, "images/close_button.png", icons::cross);
    // Gate keys shown about 60 units square; corner buttons up to 170 × 42.5 units.
    for (bool on : {false, true}) {
        m.pictures.push_back({on ? "images/eltern/gate_key_on.png" : "images/eltern/gate_key.png",
                              200,
                              200,
                              [on](cairo_t* cr, double w, double h) { gateKey(cr, w, h, on); },
                              {1.3, 1.9},
                              "buttons"});
        m.pictures.push_back({on ? "images/eltern/pill_button_on.png" : "images/eltern/pill_button.png",
                              480,
                              120,
                              [on](cairo_t* cr, double w, double h) { pillButton(cr, w, h, on); },
                              {0.75, 1.5},
                              "buttons"});
    }
    // At most about 27 units tall (page arrows) and 22 (scene picker hint).
    m.pictures.push_back({"images/game/forward_arrow.png", 150, 245, forwardArrow, {0.33, 0.5}, "buttons"});
    // Shown 80 units wide.
    m.pictures.push_back({"images/swipe-arrow.png", 500, 281, swipeArrow, {0.5, 0.7}, "buttons"});
    // Up to 200 units wide under gallery cells; soft, so it needs no full sharpness.
    m.pictures.push_back({"images/game/scenes/scene_small/shadow.png", 149, 111, thumbnailShadow, {2, 3}, "buttons"});

    // Toolbar pairs and the wardrobe categories: off, then the highlighted on picture.
    addPair(m, "images/model_button_freundinnen_off.png", "images/model_button_freundinnen.png", icons::friends);
    addPair(m, "images/button_schatztruhe_lila_off.png", "images/button_schatztruhe_lila_on.png", icons::treasureChest);
    addPair(m, "images/model_button_kopf_off.png", "images/model_button_kopf.png", icons::head);
    addPair(m, "images/button_oberteil_lila_off.png", "images/button_oberteil_lila_on.png", icons::top);
    addPair(m, "images/button_fischschwanz_lila_off.png", "images/button_fischschwanz_lila_on.png", icons::fishTail);
    addPair(m, "images/button_schwanzflosse_lila_off.png", "images/button_schwanzflosse_lila_on.png", icons::tailFin);
    addPair(m, "images/button_flossen_lila_off.png", "images/button_flossen_lila_on.png", icons::sideFins);
    addPair(m, "images/model_button_schmuck_off.png", "images/model_button_schmuck.png", icons::jewel);
    addPair(m, "images/hose_button.png", "images/hose_button_aktiv.png", icons::trousers);
    addPair(m, "images/schuh_button.png", "images/schuh_button_aktiv.png", icons::shoe);
    addPair(m, "images/button_fluegel_lila_off.png", "images/button_fluegel_lila_on.png", icons::wings);
    addPair(m, "images/decke_button.png", "images/decke_button_aktiv.png", icons::blanket);
    addPair(m, "images/bandage_button.png", "images/bandage_button_aktiv.png", icons::bandage);
    addPair(m, "images/sattel_button.png", "images/sattel_button_aktiv.png", icons::saddle);
    addPair(m, "images/farben_button.png", "images/farben_button_aktiv.png", icons::paintPalette);
}

}  // namespace assetgen::world
