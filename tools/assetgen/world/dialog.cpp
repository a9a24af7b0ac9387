// The confirmation dialog: a soft cream panel with a lilac rim and a few twinkles, and two
// big round answers a child understands without reading — a white tick on green for yes,
// a white cross on pink for no.
#include <cmath>

#include "world/icons.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;

// The panel is laid out 320 × 210 units: its variants are for 3 and 4.27 pixels a unit.
constexpr double kPanelW = 320, kPanelH = 210;
const std::vector<double> kPanelVariants{3.0, 4.27};
// The answers are laid out 68 units wide; the plain file is drawn at 2 pixels a unit.
constexpr double kAnswerSize = 136;
const std::vector<double> kAnswerVariants{1.5, 2.14};

void panel(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / kPanelW, h / kPanelH);
    for (int i = 0; i < 6; ++i) {  // soft shadow beneath
        const double grow = 6 - i;
        roundedRect(cr, 4 - grow / 2, 7 - grow / 2, kPanelW - 8 + grow, kPanelH - 10 + grow, 24 + grow / 2);
        setColor(cr, withAlpha(pal::lilacDeep, 0.05));
        cairo_fill(cr);
    }
    roundedRect(cr, 4, 3, kPanelW - 8, kPanelH - 9, 22);
    fillOutlined(cr, pal::white, pal::lilacDeep, 3);
    cairo_save(cr);
    roundedRect(cr, 10, 9, kPanelW - 20, kPanelH - 21, 17);
    cairo_clip(cr);
    verticalGradient(cr, 0, 0, kPanelW, kPanelH, {{0, pal::pinkPale}, {0.45, pal::cream}, {1, pal::lilacPale}});
    cairo_restore(cr);
    roundedRect(cr, 10, 9, kPanelW - 20, kPanelH - 21, 17);
    setColor(cr, withAlpha(pal::pink, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setColor(cr, pal::gold);
    twinklePath(cr, 26, 26, 9);
    twinklePath(cr, kPanelW - 28, 30, 7);
    twinklePath(cr, kPanelW - 22, kPanelH - 30, 5);
    twinklePath(cr, 22, kPanelH - 26, 4);
    cairo_fill(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A round answer badge in a 136 × 136 design: shadow, white rim, gradient disc, gloss, sign.
DrawFn answer(icons::Icon sign, Color top, Color bottom, Color rim) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_scale(cr, w / kAnswerSize, h / kAnswerSize);
        const double c = kAnswerSize / 2, r = 60;
        glow(cr, c, c + 4, 68, withAlpha(pal::lilacDeep, 0.3));
        disc(cr, c, c, r);
        fillOutlined(cr, pal::white, rim, 3.5);
        disc(cr, c, c, r - 8);
        fillShaded(cr, c - r, c + r, top, bottom);
        cairo_save(cr);  // gloss
        cairo_translate(cr, c, c - 28);
        cairo_scale(cr, 34, 14);
        disc(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, withAlpha(pal::white, 0.3));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, c, c + 2);
        cairo_scale(cr, 40, 40);
        sign(cr);
        cairo_restore(cr);
    };
}

}  // namespace

void addDialog(Manifest& m) {
    m.pictures.push_back({"images/dialog/alert_panel.png", kPanelW, kPanelH, panel, kPanelVariants, "buttons"});
    m.pictures.push_back({"images/dialog/alert_yes.png", kAnswerSize, kAnswerSize,
                          answer(icons::check, pal::mint, pal::green, pal::greenDeep), kAnswerVariants, "buttons"});
    m.pictures.push_back({"images/dialog/alert_no.png", kAnswerSize, kAnswerSize,
                          answer(icons::cross, pal::pink, pal::pinkDeep, shade(pal::pinkDeep, 0.8)), kAnswerVariants,
                          "buttons"});
}

}  // namespace assetgen::world
