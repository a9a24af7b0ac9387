// The maker's logo animation, 124 frames at 25 a second: a quill flies in and draws a
// beam of light, the name "Quillbeam" appears letter by letter, a little star on the
// beam winks at frame 100 (where the wink sound plays), then the picture fades out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fonts.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;
constexpr double W = 1024, H = 600;
constexpr int kFrames = 124;
// Both ends are included, so the eye stays closed for seven frames.
constexpr int kWinkFrom = 98, kWinkTo = 104;
const char* const kName = "Quillbeam";

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Fast at first, then slowing: half-way through, at 0.5, it already gives 0.75. Input must be
// clamped as `phase` does, since past 1 the curve falls again. `phase` also needs b greater than
// a, because it divides by their difference.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
// 0 before frame a, 1 after frame b, eased in between.
double phase(int frame, double a, double b) { return easeOut(clamp01((frame - a) / (b - a))); }

// The beam's path: a gentle wave under the name.
double beamX(double t) { return 190 + t * 640; }
// One and a quarter waves: the beam starts at height 410 and ends on a trough at 428, as y grows
// downwards. The quill and the star take their places from these two functions, so they follow any
// change to the path.
double beamY(double t) { return 410 + 18 * std::sin(t * 2 * kPi * 1.25); }

// Drawn in its own coordinates with the nib at the origin, so moving and turning it keeps the
// writing point on (tipX, tipY).
void quill(cairo_t* cr, double tipX, double tipY, double angle) {
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, angle);
    // The feather points up and back from its nib at the origin.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -30, -60, -40, -150, 0, -230);
    cairo_curve_to(cr, 40, -150, 34, -60, 0, 0);
    cairo_close_path(cr);
    fillOutlined(cr, pal::lilacPale, pal::lilacDeep, 3);
    // Six pairs of barbs, shorter towards the top: 22.5 to each side for the first, 15 for the
    // last. They gather in one path and are stroked together.
    for (int i = 1; i < 7; ++i) {
        const double y = -30 - i * 28;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -24 + i * 1.5, y - 18);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 24 - i * 1.5, y - 18);
    }
    setColor(cr, withAlpha(pal::lilac, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -226);
    setColor(cr, pal::lilacDeep);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);  // golden nib
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, -8, -26);
    cairo_line_to(cr, 8, -26);
    cairo_close_path(cr);
    fillOutlined(cr, pal::gold, pal::goldDeep, 2);
    cairo_restore(cr);
}

// `upTo` is the drawn share of the path, from 0 to 1. At 0 it returns early, so no glow shows
// before the quill starts writing.
void beam(cairo_t* cr, double upTo) {
    if (upTo <= 0) return;
    cairo_new_path(cr);
    for (int i = 0; i <= 120; ++i) {
        const double t = upTo * i / 120;
        cairo_line_to(cr, beamX(t), beamY(t));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes one path three times, from wide and faint to narrow and opaque, which gives a soft
    // halo around a bright core. The order matters, as each pass lies on top of the last.
    for (auto [width, alpha] : {std::pair{34.0, 0.12}, std::pair{18.0, 0.3}, std::pair{8.0, 1.0}}) {
        setColor(cr, withAlpha(alpha < 1 ? pal::goldPale : Color{1, 0.97, 0.85}, alpha));
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
    }
    // The strokes kept the path, so it is cleared before the glow at the beam's tip is drawn.
    cairo_new_path(cr);
    glow(cr, beamX(upTo), beamY(upTo), 40, withAlpha(pal::goldPale, 0.8));
}

void name(cairo_t* cr, int frame) {
    useFont(cr, Face::Bold, 118);
    cairo_text_extents_t all;
    cairo_text_extents(cr, kName, &all);
    double x = W / 2 - all.x_advance / 2;
    const double baseline = 350;
    for (int i = 0; kName[i]; ++i) {
        const char letter[2] = {kName[i], 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, letter, &ext);
        // Letters start 4.5 frames apart and take 8 each, so neighbours overlap. The ninth runs
        // from frame 64 to 72.
        const double appear = phase(frame, 28 + i * 4.5, 36 + i * 4.5);
        if (appear > 0) {
            cairo_save(cr);
            const double cx = x + ext.x_advance / 2, cy = baseline - 40;
            cairo_translate(cr, cx, cy);
            // Grows from 0.6 to full size about a point 40 above the baseline; the translations
            // around it keep the letter in place.
            cairo_scale(cr, 0.6 + 0.4 * appear, 0.6 + 0.4 * appear);
            cairo_translate(cr, -cx, -cy);
            cairo_move_to(cr, x, baseline);
            cairo_text_path(cr, letter);
            setColor(cr, withAlpha(pal::lilacDeep, appear));
            cairo_set_line_width(cr, 10);
            // Outline first, then fill, so the fill covers the inner half of the stroke and the
            // letter keeps its shape.
            cairo_stroke_preserve(cr);
            // The first five letters, "Quill", are white and "beam" is pale gold; a changed name
            // needs a new split.
            setColor(cr, withAlpha(i < 5 ? pal::white : pal::goldPale, appear));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // Advances for letters still hidden too, so the visible ones never shift.
        x += ext.x_advance;
    }
}

// The little star at the end of the beam, with a face; one eye closes for the wink.
void winkStar(cairo_t* cr, int frame) {
    const double appear = phase(frame, 60, 70);
    if (appear <= 0) return;
    // The face is measured in r and grows with the star. At frame 65 `appear` is 0.75 and r about
    // 38.
    const double cx = beamX(1) + 20, cy = beamY(1) - 10, r = 46 * (0.3 + 0.7 * appear);
    glow(cr, cx, cy, r * 2.2, withAlpha(pal::goldPale, 0.5 * appear));
    starPath(cr, cx, cy, r, r * 0.55, 5, 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::gold, pal::goldDeep, 4);
    const bool winking = frame >= kWinkFrom && frame <= kWinkTo;
    setColor(cr, pal::brownDeep);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.09);
    if (winking) {
        cairo_new_path(cr);
        // Angles run clockwise on screen, so this arc is the lower part of the circle: a lid
        // curving downwards. The mouth uses the same trick.
        cairo_arc(cr, cx - r * 0.2, cy - r * 0.02, r * 0.11, 0.1 * kPi, 0.9 * kPi);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx - r * 0.2, cy - r * 0.02, r * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx + r * 0.2, cy - r * 0.02, r * 0.08, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.1, r * 0.2, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
}

// Where the quill's nib is: flying in, drawing the beam, then resting above its end.
void quillPose(int frame, double& x, double& y, double& angle) {
    // Every branch sets all three outputs, as the caller passes them uninitialised. The position
    // joins up between stages: the flight aims at the beam's start, and the last stage leaves from
    // its end.
    if (frame < 15) {
        const double t = phase(frame, 0, 15);
        x = -120 + (beamX(0) + 120) * t;
        y = 120 + (beamY(0) - 120) * t;
        angle = 0.9 - 0.5 * t;
    } else if (frame < 60) {
        // Linear, and the same formula as `drawn` in `drawFrame`, so the nib sits on the growing
        // tip: at frame 42 both are 0.6. Easing only one would pull them apart.
        const double t = (frame - 15) / 45.0;
        x = beamX(t);
        y = beamY(t);
        angle = 0.4 + 0.08 * std::sin(frame * 0.7);
    } else {
        const double t = phase(frame, 60, 78);
        x = beamX(1) + (880 - beamX(1)) * t;
        y = beamY(1) + (250 - beamY(1)) * t;
        angle = 0.4 + 0.2 * t;
    }
}

void drawFrame(cairo_t* cr, int frame) {
    verticalGradient(cr, 0, 0, W, H, {{0, {0.20, 0.15, 0.38}}, {1, {0.36, 0.22, 0.50}}});
    const double drawn = frame < 15 ? 0 : std::min(1.0, (frame - 15) / 45.0);
    beam(cr, drawn);
    name(cr, frame);
    if (frame >= 60) {  // twinkles around the finished logo
        // Seeded alike for every frame, so the twinkles keep their places and only their
        // brightness and size change. An extra draw inside the loop would move the ones after it.
        Rng rng(401);
        for (int i = 0; i < 14; ++i) {
            const double x = rng.uniform(150, 880), y = rng.uniform(150, 480), p = rng.uniform(0, 2 * kPi);
            const double t = 0.5 + 0.5 * std::sin(p + frame * 0.5);
            setColor(cr, withAlpha(pal::goldPale, 0.8 * t * phase(frame, 60, 70)));
            twinklePath(cr, x, y, 6 + 8 * t);
            cairo_fill(cr);
        }
    }
    winkStar(cr, frame);
    double qx, qy, qa;
    quillPose(frame, qx, qy, qa);
    quill(cr, qx, qy, qa);
    // Comes last so that it darkens everything. The final frame reaches 0.85 black, so a trace of
    // the picture remains.
    const double fade = phase(frame, 114, 124);
    if (fade > 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.85 * fade);
        cairo_paint(cr);
    }
}

}  // namespace

void addIntro(Manifest& m) {
    // One landscape size for every frame, shown cover-scaled at its own size.
    for (int frame = 1; frame <= kFrames; ++frame) {
        char path[40];
        std::snprintf(path, sizeof path, "quillbeam_intro/b%03d.png", frame);
        m.pictures.push_back({path,
                              W,
                              H,
                              [frame](cairo_t* cr, double w, double h) {
                                  cairo_scale(cr, w / W, h / H);
                                  drawFrame(cr, frame);
                              },
                              {},
                              "intro"});
    }
}

}  // namespace assetgen::world
