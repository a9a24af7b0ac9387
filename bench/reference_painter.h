/*
 * Walks a display tree from the stage down, carrying the accumulated transform and opacity to the
 * leaves, paints them on an oversized Cairo surface and averages each k × k block into one RGB
 * pixel. hideWhatTheReferenceCannotDraw has to run first: the walk skips unknown kinds silently,
 * does not look at masks, and follows sprite and image textures without a null check. Metrics,
 * factor and time are fixed when a painter is built. Converted textures are kept by address, so a
 * texture has to stay alive and unchanged while the painter is in use.
 */
#pragma once
// The reference for the quality measure: the display tree's pictures drawn with Cairo
// (its best filter, picture borders clipped exactly) at k × k times the device pixels and
// box-filtered down (pictures copied 1:1 onto whole device pixels are sampled texel for
// texel, which gives the picture itself). Pictures and plain rectangles only; objects of other kinds and
// masked objects are hidden by the caller in every rendering compared.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/raster/quad_filtered.h"
#include "engine/render/texture.h"

namespace bench {

/// An opaque frame as 8-bit RGB, w × h.
struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

/// True when the reference painter can draw `n` itself (its subtree aside).
inline bool referenceDraws(const eng::Node& n) {
    if (n.mask) return false;
    if (dynamic_cast<const eng::Group*>(&n)) return true;
    if (const auto* s = dynamic_cast<const eng::Sprite*>(&n)) return s->sheet != nullptr;
    if (const auto* i = dynamic_cast<const eng::Image*>(&n)) return i->texture != nullptr;
    return dynamic_cast<const eng::Rect*>(&n) != nullptr;
}

/// Hides every visible object the reference cannot draw; returns them, to show again.
inline std::vector<eng::Node*> hideWhatTheReferenceCannotDraw(eng::Node& n) {
    std::vector<eng::Node*> hidden;
    // A node that is already hidden stays out of the list, otherwise showing the list again would
    // reveal it.
    if (!n.visible) return hidden;
    if (!referenceDraws(n)) {
        // Hiding a node hides its subtree, so the children are neither visited nor listed. The
        // list holds raw pointers: the tree has to stay alive until they are shown again.
        n.visible = false;
        hidden.push_back(&n);
        return hidden;
    }
    if (auto* g = dynamic_cast<eng::Group*>(&n))
        for (const eng::NodePtr& c : g->children()) {
            auto more = hideWhatTheReferenceCannotDraw(*c);
            hidden.insert(hidden.end(), more.begin(), more.end());
        }
    return hidden;
}

class ReferencePainter {
public:
    // factor has to be at least 1, because boxDown divides by its square. Memory grows with that
    // square too: 2048 × 1536 at factor 4 takes 8192 × 6144 pixels of 4 bytes, about 201 MB.
    ReferencePainter(const eng::Display& display, int factor, double nowMs)
        : m_(display.metrics()), k_(factor), now_(nowMs) {}
    ~ReferencePainter() {
        for (auto& [texture, surface] : pictures_) cairo_surface_destroy(surface);
    }
    // The painter owns the surfaces in pictures_; a copy would destroy them a second time.
    ReferencePainter(const ReferencePainter&) = delete;
    ReferencePainter& operator=(const ReferencePainter&) = delete;

    /// The whole stage of `display`, drawn at k × k and averaged down to device pixels.
    Frame paint(eng::Display& display) {
        const int W = m_.pixelWidth * k_, H = m_.pixelHeight * k_;
        cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(big);
        const eng::Color& bg = display.background;
        // The opaque background keeps the alpha of the whole surface at 255, so boxDown can read
        // premultiplied colours as plain ones.
        cairo_set_source_rgb(cr, bg.r, bg.g, bg.b);
        cairo_paint(cr);
        draw(cr, display.stage(), eng::Affine{}, 1);
        cairo_destroy(cr);
        // Pending drawing has to reach the pixel memory before boxDown reads it directly.
        cairo_surface_flush(big);
        Frame f = boxDown(big);
        cairo_surface_destroy(big);
        return f;
    }

private:
    // Content -> reference pixels.
    eng::Affine toPixel() const {
        // Content x lands at (x - screenOriginX) * s, so the screen's origin falls on pixel 0.
        // There is scale and shift but no turn, which lets clipTo convert x and y separately.
        double s = m_.pixelsPerUnit * k_;
        return {s, 0, 0, s, -m_.screenOriginX * s, -m_.screenOriginY * s};
    }

    static void setMatrix(cairo_t* cr, const eng::Affine& a) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, a.a, a.b, a.c, a.d, a.tx, a.ty);
        cairo_set_matrix(cr, &m);
    }

    // Opacity is multiplied down the tree: a leaf under two groups of 0.5 is drawn at 0.25.
    // Children blend one by one, so overlapping children of a half-transparent group show through
    // each other.
    void draw(cairo_t* cr, const eng::Node& n, const eng::Affine& parent, double parentAlpha) {
        if (!n.visible) return;
        const double alpha = parentAlpha * n.alpha;
        if (alpha <= 0) return;
        const eng::Affine toContent = parent * n.localTransform();
        if (const auto* g = dynamic_cast<const eng::Group*>(&n)) {
            cairo_save(cr);
            if (dynamic_cast<const eng::Container*>(&n)) clipTo(cr, toContent, g->localBounds());
            for (const eng::NodePtr& c : g->children()) draw(cr, *c, toContent, alpha);
            cairo_restore(cr);
            return;
        }
        const eng::Bounds box{-n.width / 2, -n.height / 2, n.width / 2, n.height / 2, false};
        if (const auto* s = dynamic_cast<const eng::Sprite*>(&n)) {
            if (s->frameWidth <= 0 || s->frameHeight <= 0) return;
            // At least one column, or the remainder and division below would be by zero when a
            // frame is wider than the sheet.
            int columns = std::max(1, s->sheet->width() / s->frameWidth);
            // Frame numbers are taken as starting at 1, and 0 falls back to the first. With 4
            // columns, frame 6 has index 5: column 1, row 1.
            int index = std::max(0, s->frameAt(now_) - 1);
            picture(cr, *s->sheet, (index % columns) * s->frameWidth, (index / columns) * s->frameHeight, s->frameWidth,
                    s->frameHeight, toContent, box, alpha);
        } else if (const auto* i = dynamic_cast<const eng::Image*>(&n)) {
            picture(cr, *i->texture, 0, 0, i->texture->width(), i->texture->height(), toContent, box, alpha);
        } else if (const auto* r = dynamic_cast<const eng::Rect*>(&n)) {
            cairo_save(cr);
            setMatrix(cr, toPixel() * toContent);
            cairo_rectangle(cr, box.xMin, box.yMin, box.width(), box.height());
            cairo_set_source_rgba(cr, r->fill.r, r->fill.g, r->fill.b, r->fill.a * alpha);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }

    // Containers clip to their bounds on the screen, rounded to pixels as the painter does.
    void clipTo(cairo_t* cr, const eng::Affine& toContent, const eng::Bounds& local) {
        eng::Bounds box;
        for (eng::Point p : {eng::Point{local.xMin, local.yMin}, eng::Point{local.xMax, local.yMin},
                             eng::Point{local.xMin, local.yMax}, eng::Point{local.xMax, local.yMax}})
            box.add(toContent.apply(p));
        const eng::Affine px = toPixel();
        double s = k_;
        // Rounds in device pixels and scales back, so that no averaged block is cut in part. At
        // factor 4, an edge at 10 becomes 2.5, then 3, then 12.
        auto round = [&](double v, double scale, double shift) { return std::round((v * scale + shift) / s) * s; };
        double x0 = round(box.xMin, px.a, px.tx), x1 = round(box.xMax, px.a, px.tx);
        double y0 = round(box.yMin, px.d, px.ty), y1 = round(box.yMax, px.d, px.ty);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
        cairo_clip(cr);
    }

    void picture(cairo_t* cr, const eng::Texture& t, int sx, int sy, int sw, int sh, const eng::Affine& toContent,
                 const eng::Bounds& box, double alpha) {
        cairo_surface_t* src = surfaceOf(t);
        if (!src || sw <= 0 || sh <= 0 || box.width() <= 0 || box.height() <= 0) return;
        cairo_save(cr);
        setMatrix(cr, toPixel() * toContent);
        cairo_rectangle(cr, box.xMin, box.yMin, box.width(), box.height());
        cairo_clip(cr);
        // Moves the origin to the box's corner and makes one unit one texel; the source is then
        // shifted so that texel (sx, sy) sits on that corner.
        cairo_translate(cr, box.xMin, box.yMin);
        cairo_scale(cr, box.width() / sw, box.height() / sh);
        cairo_set_source_surface(cr, src, -sx, -sy);
        // A picture copied 1:1 onto whole device pixels is its own ideal rendering.
        const double unit = 1.0 / k_;
        // The test is made at device size, without the factor. With factor 4 an exact copy is
        // still enlarged here, but nearest sampling turns each texel into a 4 × 4 block that
        // averages back to it.
        const eng::Affine toDevice = eng::Affine::scale(unit, unit) * toPixel() * toContent;
        const bool exact = eng::isExactCopy(eng::pixelToTexel({sx, sy, sw, sh}, toDevice, box));
        cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BEST);
        // Repeats the edge texels outside the surface; otherwise the filter would mix transparency
        // into the picture's border.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // The texture's straight RGBA as Cairo's premultiplied native-endian ARGB.
    cairo_surface_t* surfaceOf(const eng::Texture& t) {
        auto it = pictures_.find(&t);
        if (it != pictures_.end()) return it->second;
        const SDL_Surface* s = t.surface();
        cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
        auto* out = cairo_image_surface_get_data(c);
        const int stride = cairo_image_surface_get_stride(c);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
                // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                auto pre = [&](int v) { return static_cast<uint32_t>((v * p[3] + 127) / 255); };
                reinterpret_cast<uint32_t*>(out + y * stride)[x] =
                    uint32_t{p[3]} << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
            }
        // Needed after writing pixels directly, so that Cairo does not go on using anything it
        // derived from the old ones.
        cairo_surface_mark_dirty(c);
        pictures_[&t] = c;
        return c;
    }

    Frame boxDown(cairo_surface_t* big) const {
        Frame f{m_.pixelWidth, m_.pixelHeight, std::vector<uint8_t>(size_t(m_.pixelWidth) * m_.pixelHeight * 3)};
        const auto* data = cairo_image_surface_get_data(big);
        const int stride = cairo_image_surface_get_stride(big);
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                unsigned sum[3] = {0, 0, 0};
                for (int j = 0; j < k_; ++j) {
                    const auto* row = reinterpret_cast<const uint32_t*>(data + (y * k_ + j) * stride) + x * k_;
                    for (int i = 0; i < k_; ++i)
                        for (int c = 0; c < 3; ++c) sum[c] += (row[i] >> (16 - 8 * c)) & 0xFF;
                }
                // Half the divisor rounds to nearest: at factor 4 a sum of 1000 gives 1008 / 16 =
                // 63.
                for (int c = 0; c < 3; ++c)
                    f.rgb[(size_t(y) * f.w + x) * 3 + c] = static_cast<uint8_t>((sum[c] + k_ * k_ / 2) / (k_ * k_));
            }
        return f;
    }

    eng::ContentMetrics m_;
    int k_;
    double now_;
    std::map<const eng::Texture*, cairo_surface_t*> pictures_;
};

}  // namespace bench
