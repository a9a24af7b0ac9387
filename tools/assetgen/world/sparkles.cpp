// The glitter sheet and the scene masks. A sparkle is the glitter seen through a mask:
// white lets it through, black hides it, so each mask has the shape of the feature it
// makes glitter (and matches how the scenes draw those features).
#include <cmath>
#include <functional>

#include "raster.h"
#include "world/scenery.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMask = 256;

// Draws `shape` in white on black at 256 × 256, softens its edge by `blur` pixels and
// paints the result into the (scaled) context.
void softMask(cairo_t* cr, const std::function<void(cairo_t*)>& shape, int blur) {
    const int n = static_cast<int>(kMask);
    Surface layer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n));
    cairo_t* lc = cairo_create(layer.get());
    cairo_set_source_rgb(lc, 0, 0, 0);
    cairo_paint(lc);
    cairo_set_source_rgb(lc, 1, 1, 1);
    shape(lc);
    cairo_destroy(lc);
    cairo_surface_flush(layer.get());
    // Two box-blur passes per axis on the grey value: a soft, nearly Gaussian edge.
    const int stride = cairo_image_surface_get_stride(layer.get()) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer.get()));
    std::vector<double> grey(static_cast<size_t>(n) * n), tmp(grey.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) grey[y * n + x] = (px[y * stride + x] >> 8) & 0xFF;
    auto pass = [&](bool horizontal) {
        for (int a = 0; a < n; ++a) {
            double sum = 0;
            int count = 0;
            for (int b = -blur; b < n + blur; ++b) {
                const int add = b + blur, remove = b - blur - 1;
                if (add >= 0 && add < n) sum += horizontal ? grey[a * n + add] : grey[add * n + a], ++count;
                if (remove >= 0 && remove < n) sum -= horizontal ? grey[a * n + remove] : grey[remove * n + a], --count;
                if (b >= 0 && b < n) (horizontal ? tmp[a * n + b] : tmp[b * n + a]) = count ? sum / count : 0;
            }
        }
        grey.swap(tmp);
    };
    for (int i = 0; i < 2 && blur > 0; ++i) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint32_t v = static_cast<uint32_t>(std::lround(std::clamp(grey[y * n + x], 0.0, 255.0)));
            px[y * stride + x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    cairo_surface_mark_dirty(layer.get());
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint(cr);
}

DrawFn mask(std::function<void(cairo_t*)> shape, int blur = 6) {
    return [shape = std::move(shape), blur](cairo_t* cr, double w, double h) {
        cairo_scale(cr, w / kMask, h / kMask);
        softMask(cr, shape, blur);
    };
}

void disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void circleShape(cairo_t* cr) {
    disc(cr, 128, 128, 100);
    cairo_fill(cr);
}

void squareShape(cairo_t* cr) {
    roundedRect(cr, 53, 53, 150, 150, 16);
    cairo_fill(cr);
}

void mountainShape(cairo_t* cr) {
    cairo_move_to(cr, 16, 230);
    cairo_curve_to(cr, 60, 150, 110, 50, 122, 32);
    cairo_curve_to(cr, 126, 26, 130, 26, 134, 32);
    cairo_curve_to(cr, 146, 50, 196, 150, 240, 230);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The same crescent as the scenes' moon: a disc cut by a disc shifted up and right.
void moonShape(cairo_t* cr) {
    const double r = 118;
    // Only inside the moon's disc: the cutting disc reaches beyond it at the upper right,
    // and an even-odd fill alone would light a sliver of sky there.
    cairo_save(cr);
    disc(cr, 128, 128, r);
    cairo_clip(cr);
    disc(cr, 128, 128, r);
    disc(cr, 128 + r * 0.38, 128 - r * 0.21, r * 0.85);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_restore(cr);
}

void coralShape(cairo_t* cr) { scenery::branchCoral(cr, 128, 244, 236, pal::white, 92); }
void fanCoralShape(cairo_t* cr) { scenery::fanCoral(cr, 128, 244, 226, pal::white); }

void castleLightShape(cairo_t* cr) {
    // An arched window.
    cairo_move_to(cr, 78, 210);
    cairo_line_to(cr, 78, 110);
    cairo_arc(cr, 128, 110, 50, kPi, 2 * kPi);
    cairo_line_to(cr, 178, 210);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void bubbleShape(cairo_t* cr) {
    disc(cr, 128, 128, 112);
    disc(cr, 128, 128, 88);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_arc(cr, 128, 128, 72, kPi * 1.1, kPi * 1.45);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void pylonShape(cairo_t* cr) {
    roundedRect(cr, 78, 14, 100, 22, 6);
    roundedRect(cr, 90, 30, 76, 196, 4);
    roundedRect(cr, 78, 222, 100, 22, 6);
    cairo_fill(cr);
}

void beam(cairo_t* cr, double topX, double bottomX, double topW, double bottomW) {
    cairo_move_to(cr, topX - topW / 2, -4);
    cairo_line_to(cr, topX + topW / 2, -4);
    cairo_line_to(cr, bottomX + bottomW / 2, 260);
    cairo_line_to(cr, bottomX - bottomW / 2, 260);
    cairo_close_path(cr);
}

void lightBeamShape(cairo_t* cr) {
    beam(cr, 128, 128, 56, 130);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.55, 0.55);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void lightBeamFanShape(cairo_t* cr) {
    for (int i = -1; i <= 1; ++i) beam(cr, 128 + i * 30, 128 + i * 80, 26, 56);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.5, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Four 250 × 250 frames of twinkling stars over the whole frame, so that any mask shows
// glitter; the same stars in each frame, each at its own phase of twinkling.
void glitterSheet(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 500, h / 500);
    struct Star {
        double x, y, size, phase;
        Color c;
    };
    constexpr int kStars = 46;
    std::vector<Star> field;
    field.reserve(kStars);
    Rng rng(301);
    const Color colours[] = {pal::white, pal::goldPale, pal::pinkPale, pal::turquoisePale};
    for (int i = 0; i < kStars; ++i)
        field.push_back({rng.uniform(8, 242), rng.uniform(8, 242), rng.uniform(8, 26), rng.uniform(0, 2 * kPi),
                         colours[rng.below(4)]});
    for (int frame = 0; frame < 4; ++frame) {
        // NOLINTNEXTLINE(bugprone-integer-division): the frame's row
        const double ox = (frame % 2) * 250, oy = (frame / 2) * 250;
        cairo_save(cr);
        cairo_rectangle(cr, ox, oy, 250, 250);
        cairo_clip(cr);
        for (const Star& s : field) {
            const double t = 0.5 + 0.5 * std::sin(s.phase + frame * kPi / 2);
            const double r = s.size * (0.25 + 0.75 * t);
            glow(cr, ox + s.x, oy + s.y, r * 1.4, withAlpha(s.c, 0.35 * t));
            twinklePath(cr, ox + s.x, oy + s.y, r);
            setColor(cr, withAlpha(s.c, 0.55 + 0.45 * t));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

}  // namespace

void addSparkleAssets(Manifest& m) {
    m.pictures.push_back({"images/landingpage/glitzer_sheet_500.png", 500, 500, glitterSheet, {}, "sparkles"});
    const std::string folder = "images/game_tidewisp/masks/";
    const std::pair<const char*, DrawFn> masks[] = {
        {"circle_mask.jpg", mask(circleShape, 14)},
        {"square_mask.jpg", mask(squareShape, 10)},
        {"mountain_mask.jpg", mask(mountainShape, 8)},
        {"moon_mask.jpg", mask(moonShape, 4)},
        {"korallen_mask.jpg", mask(coralShape, 5)},
        {"korallen_mask_2.jpg", mask(fanCoralShape, 5)},
        {"castle_lights_mask.jpg", mask(castleLightShape, 10)},
        {"bubble_mask.jpg", mask(bubbleShape, 4)},
        {"pylon_mask.jpg", mask(pylonShape, 5)},
        {"light_beam_mask.jpg", mask(lightBeamShape, 8)},
        {"light_beam_mask_2.jpg", mask(lightBeamFanShape, 6)},
    };
    for (const auto& [file, draw] : masks) m.pictures.push_back({folder + file, kMask, kMask, draw, {}, "sparkles"});
}

}  // namespace assetgen::world
