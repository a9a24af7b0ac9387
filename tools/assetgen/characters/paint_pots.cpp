// The paint pots of the colour category, and the fabric mask of every wardrobe item.
#include "characters/paint_pots.h"

#include <cmath>
#include <numbers>

#include "app/data/tables/paint_pots.h"
#include "app/data/tables/wardrobe_fit.h"
#include "characters/items.h"
#include "characters/paint.h"

namespace assetgen::characters {

namespace {

using namespace paint;
constexpr double kPi = std::numbers::pi;

// The pot's paint surface: an ellipse filling the jar's rim.
void paintTop(cairo_t* cr) { ellipse(cr, 60, 44, 37, 13); }

// The label on the jar's front, where a colour pot shows its colour and a pattern pot its motif.
void label(cairo_t* cr) { ellipse(cr, 60, 82, 27, 19); }

void jar(cairo_t* cr) {
    cairo_move_to(cr, 22, 44);
    cairo_curve_to(cr, 22, 70, 24, 100, 34, 106);
    cairo_curve_to(cr, 50, 112, 70, 112, 86, 106);
    cairo_curve_to(cr, 96, 100, 98, 70, 98, 44);
    cairo_curve_to(cr, 80, 56, 40, 56, 22, 44);
    cairo_close_path(cr);
    fillShaded(cr, palette::cream, 44, 110, 3);
    gloss(cr, 34, 72, 5, 16, 0.6);
}

void motif(cairo_t* cr, int pattern, double x, double y, double r) {
    switch (pattern) {
        case app::data::kDots: ellipse(cr, x, y, r * 0.7, r * 0.7); break;
        case app::data::kStars: star(cr, x, y, r * 1.1); break;
        case app::data::kHearts: heart(cr, x, y, r); break;
        default: break;
    }
}

void drawPot(cairo_t* cr, const app::data::PaintPot& pot) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    jar(cr);
    if (const app::data::PaintColour* c = app::data::paintColour(pot.colour)) {
        paintTop(cr);
        fillOutlined(cr, rgb(c->rgb), 3);
        gloss(cr, 50, 40, 10, 3, 0.7);
        label(cr);
        fillOutlined(cr, rgb(c->rgb), 2.5);
        return;
    }
    if (pot.pattern == app::data::kNoPattern) {
        // As drawn: a swirl of the items' own colours, for "back as it was".
        const Colour swirl[] = {palette::pink, palette::gold, palette::mint, palette::sky, palette::lilac};
        for (int i = 0; i < 5; ++i) {
            Saved saved(cr);
            paintTop(cr);
            cairo_clip(cr);
            cairo_move_to(cr, 60, 44);
            cairo_arc(cr, 60, 44, 60, i * 2 * kPi / 5, (i + 1) * 2 * kPi / 5);
            cairo_close_path(cr);
            setColour(cr, swirl[i]);
            cairo_fill(cr);
        }
        paintTop(cr);
        setColour(cr, darker(palette::lilac, 0.45));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        label(cr);
        fillOutlined(cr, palette::white, 2.5);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, 47 + i * 6.5, 82 + (i % 2 ? 5 : -5), 5, 5);
            fillOutlined(cr, swirl[i], 1.5);
        }
        sparkle(cr, 86, 24, 9, palette::gold);
        return;
    }
    // A pattern pot: white paint, the motif on the jar's front.
    paintTop(cr);
    fillOutlined(cr, palette::white, 3);
    label(cr);
    fillOutlined(cr, palette::lilac, 2.5);
    if (pot.pattern == app::data::kStripes) {
        Saved saved(cr);
        label(cr);
        cairo_clip(cr);
        for (int i = -3; i < 6; ++i) {
            cairo_move_to(cr, 20 + i * 14, 104);
            cairo_line_to(cr, 50 + i * 14, 60);
        }
        setColour(cr, palette::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        return;
    }
    const double spots[][2] = {{48, 74}, {72, 74}, {60, 88}};
    for (const auto& s : spots) {
        motif(cr, pot.pattern, s[0], s[1], 6.5);
        fillOutlined(cr, palette::white, 1.2);
    }
}

}  // namespace

void addPaintPots(Manifest& m) {
    for (const auto& pot : app::data::paintPots()) {
        const app::data::PaintPot* p = &pot;  // the table lives for the whole run
        // Shown about 40 units tall in the list: enough pixels for a 4× screen.
        m.pictures.push_back({pot.picture,
                              app::data::kPotPicture,
                              app::data::kPotPicture,
                              [p](cairo_t* cr, double w, double h) {
                                  cairo_scale(cr, w / app::data::kPotPicture, h / app::data::kPotPicture);
                                  drawPot(cr, *p);
                              },
                              {},
                              "paint pots"});
    }
}

void addFabricMasks(Manifest& m) {
    for (const auto& fit : app::data::itemFits()) {
        const app::data::ItemPicture picture = app::data::itemPicture(fit);
        const app::data::ItemFit* f = &fit;
        Picture mask{app::data::fabricMaskPath(fit.path),
                     static_cast<double>(picture.width),
                     static_cast<double>(picture.height),
                     [f](cairo_t* cr, double, double) {
                         FabricMaskInk ink;
                         drawItemPicture(cr, *f);
                     },
                     {},
                     "fabric masks"};
        mask.grey = true;
        m.pictures.push_back(std::move(mask));
    }
}

}  // namespace assetgen::characters
