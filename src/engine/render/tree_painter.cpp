/*
 * Paints a display tree into a renderer, multiplying transforms and alpha on the way down and
 * handing each leaf to the routine for its kind. paintStage drives it: for each band it limits
 * painting with paintOnly, lays the ground by fill or by copying a kept layer, then draws the
 * tree. Leaves end either as triangles queued on the SDL renderer or as pixels written straight
 * into the direct surface, so the queue is flushed before each direct write to keep paint order.
 * All routes rely on the clip state that setClip leaves behind, which must be set before a leaf is
 * drawn.
 */
#include "engine/render/tree_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/raster/quad_filtered.h"
#include "engine/render/raster/quad_raster.h"
#include "engine/render/raster/rect_fill.h"

namespace eng {

namespace {

// Clamping comes before scaling, so out-of-range colours saturate instead of wrapping in 8 bits.
// Halves round up: 0.5 gives 127.5 and so 128.
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Color sdlColor(const Color& c, double alpha) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

SDL_Vertex vertex(const Affine& toPixel, Point local, SDL_Color color, SDL_FPoint uv = {0, 0}) {
    Point p = toPixel.apply(local);
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, uv};
}

// Two triangles sharing the diagonal from corner 0 to corner 2. The four corners must therefore be
// given in order around the quad, as drawQuad and drawLine do.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

Bounds centredBox(double w, double h) { return {-w / 2, -h / 2, w / 2, h / 2, false}; }

// Pixels per local unit along the transform (its mean scale), for choosing curve detail.
double pixelScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

}  // namespace

SDL_Rect pixelRect(const Bounds& b, const PixelMapping& map) {
    if (b.empty) return {0, 0, 0, 0};
    Affine m = map.transform();
    // Two opposite corners are enough because a PixelMapping only scales and shifts. Each edge is
    // rounded on its own, so boxes sharing an edge share its pixel column: edges at 10.4 and 20.6
    // become x 10 and width 11.
    Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
    int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
    int x1 = static_cast<int>(std::lround(p1.x)), y1 = static_cast<int>(std::lround(p1.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect intersectRects(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // For rectangles that do not meet the difference is negative and is held at 0: spans 0..10 and
    // 20..30 give x0 20, x1 10 and width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TreePainter::TreePainter(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, PixelMapping map, double nowMs,
                         SDL_Surface* direct)
    : r_(r), gpu_(gpu), caches_(caches), map_(map), toPixel_(map.transform()), nowMs_(nowMs), direct_(direct) {
    // Shapes drawn without a texture take the renderer's draw blend mode, so it must be on
    // blending whenever the tree is drawn; fill changes it only for its own call.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void TreePainter::finish() { SDL_RenderFlush(r_); }

void TreePainter::paintOnly(const SDL_Rect& area) {
    only_ = area;
    clip_ = {0, 0, -1, -1};  // the renderer's clip is set anew
}

void TreePainter::fill(const SDL_Rect& area, SDL_Color c) {
    // Going through setClip updates drawn_, so the rectangle filled below is `area` already cut to
    // what paintOnly allows.
    setClip(area);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r_, &drawn_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Tests the bounding box against drawn_, the clip within the painted area, so its answer holds
// only after setClip has run for the current node. It may say false for a shape that misses, for
// example a slanted one whose box overlaps, but that costs only time.
bool TreePainter::outsideClip(const Point* points, int n) const {
    if (n <= 0) return true;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    // A pixel of margin: rasterisers round the box outwards.
    return x1 + 1 < drawn_.x || x0 - 1 > drawn_.x + drawn_.w || y1 + 1 < drawn_.y || y0 - 1 > drawn_.y + drawn_.h;
}

void TreePainter::setClip(const SDL_Rect& clip) {
    // Neighbouring leaves often share a clip, and this saves setting it again. The comparison
    // ignores only_, though drawn_ depends on it, which is why paintOnly resets clip_ to a
    // negative size that no drawable clip equals.
    if (SDL_RectEquals(&clip, &clip_)) return;
    clip_ = clip;
    drawn_ = intersectRects(clip, only_);
    SDL_RenderSetClipRect(r_, &drawn_);
}

void TreePainter::draw(const Node& node, const Affine& parentToContent, double parentAlpha, const SDL_Rect& clip) {
    if (!node.visible) return;
    double alpha = parentAlpha * node.alpha;
    // Alpha multiplies downwards, so a fully transparent node ends the walk for its whole subtree,
    // as does an empty clip.
    if (alpha <= 0 || clip.w <= 0 || clip.h <= 0) return;
    // The right-hand transform applies first: a point goes from the node's own units through
    // localTransform, then through everything above it.
    Affine toContent = parentToContent * node.localTransform();
    // Groups are handled before the leaf filter below, so the walk reaches the children whichever
    // leaves are selected.
    if (const auto* g = dynamic_cast<const Group*>(&node)) {
        drawGroup(*g, toContent, alpha, clip);
        return;
    }
    // A leaf is skipped when its presence in the list differs from what is wanted: with
    // drawLeaves_ true those absent are skipped, with false those present. The binary search needs
    // the list sorted by address.
    if (leaves_ && std::binary_search(leaves_->begin(), leaves_->end(), &node) != drawLeaves_) return;
    setClip(clip);
    if (const auto* img = dynamic_cast<const Image*>(&node)) {
        if (img->texture)
            drawPicture(node, img->texture, {0, 0, img->texture->width(), img->texture->height()}, 0, toContent, alpha);
    } else if (const auto* s = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*s, toContent, alpha);
    } else if (const auto* t = dynamic_cast<const Text*>(&node)) {
        drawText(*t, toContent, alpha);
    } else if (const auto* rect = dynamic_cast<const Rect*>(&node)) {
        drawRect(*rect, toContent, alpha);
    } else if (const auto* c = dynamic_cast<const Circle*>(&node)) {
        drawCircle(*c, toContent, alpha);
    } else if (const auto* l = dynamic_cast<const Line*>(&node)) {
        drawLine(*l, toContent, alpha);
    }
}

void TreePainter::drawSprite(const Sprite& s, const Affine& toContent, double alpha) {
    if (!s.sheet || s.frameWidth <= 0 || s.frameHeight <= 0) return;
    // Frames are numbered row by row from the sheet's top left.
    int columns = std::max(1, s.sheet->width() / s.frameWidth);
    // frameAt counts from 1 and this index from 0; anything below 1 shows the first frame. With a
    // sheet 256 wide and frames of 64 by 64 there are 4 columns, so frame 6 is index 5, in column
    // 1 and row 1, and src starts at (64, 64).
    int index = std::max(0, s.frameAt(nowMs_) - 1);
    PixelRect src{(index % columns) * s.frameWidth, (index / columns) * s.frameHeight, s.frameWidth, s.frameHeight};
    if (src.x + src.w > s.sheet->width() || src.y + src.h > s.sheet->height()) return;  // past the sheet
    // The frame number goes along for the masked picture lookup, where plain images pass 0.
    drawPicture(s, s.sheet, src, index + 1, toContent, alpha);
}

void TreePainter::drawGroup(const Group& g, const Affine& toContent, double alpha, const SDL_Rect& clip) {
    SDL_Rect inner = clip;
    // Only a Container narrows the clip; other groups pass theirs on unchanged. All four corners
    // are transformed because under rotation any of them may be the extreme one, and the clip is
    // the upright box around them.
    if (dynamic_cast<const Container*>(&g)) {
        Bounds box;
        Bounds local = g.localBounds();
        for (Point p : {Point{local.xMin, local.yMin}, Point{local.xMax, local.yMin}, Point{local.xMin, local.yMax},
                        Point{local.xMax, local.yMax}})
            box.add(toContent.apply(p));
        inner = intersectRects(clip, pixelRect(box, map_));
        // The painted area decides only whether the subtree can be skipped. The children get
        // `inner` without it, so their clip is the same in every band.
        const SDL_Rect drawn = intersectRects(inner, only_);
        if (drawn.w <= 0 || drawn.h <= 0) return;
    }
    for (const NodePtr& child : g.children()) draw(*child, toContent, alpha, inner);
}

void TreePainter::drawPicture(const Node& n, const TexturePtr& picture, PixelRect src, int frame,
                              const Affine& toContent, double alpha) {
    Bounds local = centredBox(n.width, n.height);
    // Marked even if the quad turns out to lie outside the clip, since that test comes later in
    // drawPictureQuad.
    if (picture) picture->markUsed();
    // A mask without a texture counts as no mask, and the picture is drawn whole.
    if (n.mask && n.mask->texture) {
        n.mask->texture->markUsed();
        // Outside the mask nothing shows, so a mask that cannot be applied hides the object.
        TexturePtr masked = caches_.masked.get(picture, frame, src, n.width, n.height, *n.mask);
        if (masked)
            drawPictureQuad(masked, {0, 0, masked->width(), masked->height()}, toPixel_ * toContent, local, alpha);
        return;
    }
    drawPictureQuad(picture, src, toPixel_ * toContent, local, alpha);
}

void TreePainter::drawPictureQuad(const TexturePtr& picture, PixelRect src, const Affine& toPixel, const Bounds& local,
                                  double alpha) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    const Point corners[4] = {toPixel.apply({local.xMin, local.yMin}), toPixel.apply({local.xMax, local.yMin}),
                              toPixel.apply({local.xMin, local.yMax}), toPixel.apply({local.xMax, local.yMax})};
    if (outsideClip(corners, 4)) return;  // most objects miss most bands
    if (direct_) {
        SDL_RenderFlush(r_);  // shapes queued before this picture land first
        // When the direct blend declines, the picture goes on to the texture route below, so a
        // false result must mean that nothing was drawn.
        if (blendDirect(*picture, src, toPixel, local, channel(alpha))) return;
    }
    SDL_Texture* tex = gpu_.get(picture);
    if (!tex) return;
    float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    // Texture coordinates are fractions of the whole picture: a source 64 wide at x 64 in a
    // picture 256 wide runs from 0.25 to 0.5. The white vertex colour leaves the picture's colours
    // alone, so only alpha changes it.
    drawQuad(tex, toPixel, local, {src.x / w, src.y / h}, {(src.x + src.w) / w, (src.y + src.h) / h},
             SDL_Color{255, 255, 255, channel(alpha)});
}

// Passes clip_ and only_ separately instead of their overlap drawn_: the clip belongs to the
// picture's placement, while only_ just limits which pixels are written.
bool TreePainter::blendDirect(const Texture& picture, PixelRect src, const Affine& toPixel, const Bounds& local,
                              uint8_t alpha) {
    // Pixel for pixel copies stay exact; everything scaled or turned is filtered.
    if (caches_.sampling == Sampling::Nearest || local.empty || local.width() <= 0 || local.height() <= 0 ||
        isExactCopy(pixelToTexel(src, toPixel, local)))
        return blendQuad(direct_, clip_, picture.surface(), src, toPixel, local, alpha, scratch_, QuadKernel::Fastest,
                         &only_);
    // The filtered route takes RGBA32 pictures only; false sends others to the SDL texture in
    // drawPictureQuad.
    if (!picture.surface() || picture.surface()->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    return blendQuadFiltered(direct_, clip_, picture.filterLevels(), src, toPixel, local, alpha, QuadKernel::Fastest,
                             &only_);
}

void TreePainter::drawText(const Text& t, const Affine& toContent, double alpha) {
    // The picture is made for the current pixels per unit, so its size is in pixels and is divided
    // back into local units below. At 2 pixels per unit a picture 120 wide is 60 units; in a box
    // 100 wide its left edge is at -50, -30 or -10 for left, centre or right.
    TexturePtr picture = caches_.texts.get(t, map_.pixelsPerUnit);
    if (!picture) return;
    // The set text keeps its pixel size; it sits at the top of its box, aligned across.
    double w = picture->width() / map_.pixelsPerUnit, h = picture->height() / map_.pixelsPerUnit;
    double left = -t.width / 2;
    if (t.align == TextAlign::Center) left = -w / 2;
    if (t.align == TextAlign::Right) left = t.width / 2 - w;
    double top = -t.height / 2;
    drawPictureQuad(picture, {0, 0, picture->width(), picture->height()}, toPixel_ * toContent,
                    {left, top, left + w, top + h, false}, alpha * t.color.a);
}

void TreePainter::drawRect(const Rect& r, const Affine& toContent, double alpha) {
    Affine m = toPixel_ * toContent;
    double w = r.width / 2, h = r.height / 2;
    const bool stroked = r.strokeWidth > 0 && r.stroke.a > 0;
    double s = r.strokeWidth / 2;
    // Level with the pixel grid and drawn in software: filled straight into the target
    // with its edges' coverage, the stroke as one frame; turned ones go to SDL as triangles.
    if (direct_ && m.b == 0 && m.c == 0) {
        bool done = true;
        if (r.fill.a > 0) done = fillLevel(m, centredBox(r.width, r.height), {}, sdlColor(r.fill, alpha));
        if (stroked && done)
            done = fillLevel(m, {-w - s, -h - s, w + s, h + s, false}, {-w + s, -h + s, w - s, h - s, false},
                             sdlColor(r.stroke, alpha));
        if (done) return;
    }
    if (r.fill.a > 0) drawQuad(nullptr, m, centredBox(r.width, r.height), {0, 0}, {0, 0}, sdlColor(r.fill, alpha));
    if (!stroked) return;
    // The stroke straddles the edge: four bands that do not overlap.
    SDL_Color c = sdlColor(r.stroke, alpha);
    // The top and bottom bands take the corners and the side bands fit between them, so a
    // translucent stroke is not blended twice there. For a 100 by 60 rectangle with stroke 4, the
    // top band spans y -32 to -28 and the sides -28 to 28.
    const Bounds bands[4] = {{-w - s, -h - s, w + s, -h + s, false},
                             {-w - s, h - s, w + s, h + s, false},
                             {-w - s, -h + s, -w + s, h - s, false},
                             {w - s, -h + s, w + s, h - s, false}};
    for (const Bounds& b : bands)
        if (b.xMax > b.xMin && b.yMax > b.yMin) drawQuad(nullptr, m, b, {0, 0}, {0, 0}, c);
}

bool TreePainter::fillLevel(const Affine& toPixel, const Bounds& outer, const Bounds& inner, SDL_Color color) {
    auto box = [&](const Bounds& b) {
        // An empty or inverted box becomes a default PixelBox; for `inner` this means that no hole
        // is cut.
        if (b.empty || !(b.xMax > b.xMin) || !(b.yMax > b.yMin)) return PixelBox{};
        const Point p = toPixel.apply({b.xMin, b.yMin}), q = toPixel.apply({b.xMax, b.yMax});
        // A negative scale swaps the corners, so they are put back in order here.
        return PixelBox{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    };
    const PixelBox o = box(outer);
    const Point corners[2] = {{o.x0, o.y0}, {o.x1, o.y1}};
    // Nothing to paint counts as done; returning false would make drawRect try the triangle route
    // for nothing.
    if (outsideClip(corners, 2)) return true;
    SDL_RenderFlush(r_);  // shapes queued before this one land first
    // Each pixel's cover is its own, whatever the clip: filled only where painted.
    return fillRect(direct_, drawn_, o, box(inner), color);
}

void TreePainter::drawCircle(const Circle& c, const Affine& toContent, double alpha) {
    Affine m = toPixel_ * toContent;
    // The segment count is taken from the stroke's outer edge, the longest outline drawn, and
    // serves fill and stroke alike.
    double outer = c.radius + (c.strokeWidth > 0 ? c.strokeWidth / 2 : 0);
    // Aims at about 3 pixels of outline a segment: radius 50 at scale 1 gives 314 / 3, so 104. At
    // least 24 keep small circles round, and 720 limits the work for huge ones.
    int segments = std::clamp(static_cast<int>(2 * M_PI * outer * pixelScale(m) / 3), 24, 720);
    auto at = [&](double radius, int i) {
        double a = 2 * M_PI * i / segments;
        return Point{radius * std::cos(a), radius * std::sin(a)};
    };
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (c.fill.a > 0 && c.radius > 0) {
        SDL_Color col = sdlColor(c.fill, alpha);
        v.push_back(vertex(m, {0, 0}, col));
        for (int i = 0; i < segments; ++i) {
            v.push_back(vertex(m, at(c.radius, i), col));
            // The fill is a fan around vertex 0, so rim point i is vertex 1 + i. The modulo joins
            // the last rim point to the first.
            idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
        }
        drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
    if (c.strokeWidth <= 0 || c.stroke.a <= 0) return;
    v.clear();
    idx.clear();
    SDL_Color col = sdlColor(c.stroke, alpha);
    // A stroke wider than the diameter would give a negative inner radius; at 0 the ring becomes a
    // full disc.
    double inner = std::max(0.0, c.radius - c.strokeWidth / 2);
    for (int i = 0; i < segments; ++i) {
        v.push_back(vertex(m, at(inner, i), col));
        v.push_back(vertex(m, at(outer, i), col));
        // Each step adds an inner vertex at 2i and an outer one at 2i + 1, so a and b are the
        // inner vertices of this step and the next, wrapping at the end. The two triangles fill
        // the piece of ring between them.
        int a = 2 * i, b = 2 * ((i + 1) % segments);
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void TreePainter::drawLine(const Line& l, const Affine& toContent, double alpha) {
    if (l.strokeWidth <= 0 || l.stroke.a <= 0 || l.points.size() < 2) return;
    Affine m = toPixel_ * toContent;
    SDL_Color col = sdlColor(l.stroke, alpha);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    double s = l.strokeWidth / 2;
    for (size_t i = 0; i + 1 < l.points.size(); ++i) {
        Point p = l.points[i], q = l.points[i + 1];
        double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        // Repeated points have no direction, and the division by len below needs one. The points
        // on either side still make their own segments.
        if (len <= 0) continue;
        // The segment's normal, scaled to half the stroke width. From (0, 0) to (10, 0) with
        // stroke 4 it is (0, 2), so the quad covers y -2 to 2.
        double nx = -dy / len * s, ny = dx / len * s;
        // Indices count from the start of the shared vertex list, so each quad's are shifted by
        // the vertices already there.
        int base = static_cast<int>(v.size());
        for (Point c : {Point{p.x + nx, p.y + ny}, Point{q.x + nx, q.y + ny}, Point{q.x - nx, q.y - ny},
                        Point{p.x - nx, p.y - ny}})
            v.push_back(vertex(m, c, col));
        for (int k : kQuadIndices) idx.push_back(base + k);
    }
    if (!v.empty()) drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void TreePainter::drawQuad(SDL_Texture* tex, const Affine& toPixel, Bounds local, SDL_FPoint uv0, SDL_FPoint uv1,
                           SDL_Color color) {
    SDL_Vertex v[4] = {vertex(toPixel, {local.xMin, local.yMin}, color, {uv0.x, uv0.y}),
                       vertex(toPixel, {local.xMax, local.yMin}, color, {uv1.x, uv0.y}),
                       vertex(toPixel, {local.xMax, local.yMax}, color, {uv1.x, uv1.y}),
                       vertex(toPixel, {local.xMin, local.yMax}, color, {uv0.x, uv1.y})};
    drawTriangles(v, 4, kQuadIndices, 6, tex);
}

void TreePainter::drawTriangles(const SDL_Vertex* v, int nv, const int* idx, int ni, SDL_Texture* tex) {
    // points_ is a member so that its memory is reused from one shape to the next.
    points_.resize(static_cast<size_t>(nv));
    for (int i = 0; i < nv; ++i) points_[static_cast<size_t>(i)] = {v[i].position.x, v[i].position.y};
    if (outsideClip(points_.data(), nv)) return;
    SDL_RenderGeometry(r_, tex, v, nv, idx, ni);
}

}  // namespace eng

namespace eng {

namespace {

// The rows of `band` copied between a layer (the target's width a row) and the target.
void copyRows(std::vector<uint32_t>& layer, SDL_Surface* target, const SDL_Rect& wanted, bool intoLayer) {
    // Cutting to the target keeps the row pointers below inside its pixels, whatever rectangle is
    // asked for.
    const SDL_Rect band = intersectRects(wanted, {0, 0, target->w, target->h});
    for (int y = band.y; y < band.y + band.h; ++y) {
        // The layer is packed at the target's width, while the target steps by its pitch in bytes,
        // which may be wider. At width 800, x 10 in row 3 is element 2410 of the layer.
        uint32_t* kept = layer.data() + size_t(y) * size_t(target->w) + size_t(band.x);
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + band.x;
        if (intoLayer)
            std::copy_n(row, band.w, kept);
        else
            std::copy_n(kept, band.w, row);
    }
}

}  // namespace

void paintStage(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, Display& display, double nowMs,
                const SDL_Rect& whole, SDL_Surface* direct, int bandRows, const std::vector<SDL_Rect>* parts,
                StageLayer* layer) {
    const ContentMetrics& m = display.metrics();
    // Colour kept premultiplied, as blending leaves it (see SurfaceTarget).
    const Color& bg = display.background;
    double a = std::clamp(static_cast<double>(bg.a), 0.0, 1.0);
    const SDL_Color background{channel(bg.r * a), channel(bg.g * a), channel(bg.b * a), channel(a)};
    TreePainter painter(r, gpu, caches, PixelMapping{m.pixelsPerUnit, m.screenOriginX, m.screenOriginY, 0, 0}, nowMs,
                        direct);
    // A layer works only with a direct target of exactly its size. Otherwise it is dropped and
    // everything is drawn as if none had been given.
    if (layer && (!direct || layer->pixels.size() != size_t(direct->w) * size_t(direct->h))) layer = nullptr;
    const std::vector<SDL_Rect> all{whole};
    for (const SDL_Rect& wanted : parts ? *parts : all) {
        const SDL_Rect part = intersectRects(wanted, whole);
        const int step = bandRows > 0 ? bandRows : std::max(1, part.h);
        for (int y = part.y; y < part.y + part.h && part.w > 0; y += step) {
            // The last band takes what is left: 100 rows in steps of 32 make bands of 32, 32, 32
            // and 4.
            const SDL_Rect band{part.x, y, part.w, std::min(step, part.y + part.h - y)};
            painter.paintOnly(band);
            if (layer && !layer->making) {
                painter.finish();  // what is queued lands before the copy
                // The copy brings the background along with the leaves below, so this branch needs
                // no fill.
                copyRows(layer->pixels, direct, band, false);
            } else {
                painter.fill(band, background);
                if (layer) {
                    // While the layer is made, the lower leaves are drawn alone and flushed, so
                    // the copy holds them and the ground but nothing from above. The pass after
                    // this adds the rest.
                    painter.drawLeaves(&layer->below, true);
                    painter.draw(display.stage(), Affine{}, 1, whole);
                    painter.finish();
                    copyRows(layer->pixels, direct, band, true);
                }
            }
            if (layer) painter.drawLeaves(&layer->below, false);
            // The clip handed down is `whole`, not the band; paintOnly has already limited the
            // pixels, and a clip that changed with the band could change how shapes are placed.
            // Without a layer no leaf list is set, so this one pass draws everything.
            painter.draw(display.stage(), Affine{}, 1, whole);
        }
    }
    painter.finish();
    // Removes the clip left by the last node, which would otherwise cut whatever is drawn with
    // this renderer next.
    SDL_RenderSetClipRect(r, nullptr);
}

int cacheBandRows(const SDL_Surface* target) {
    constexpr int kBandBytes = 1024 * 1024;
    constexpr int kFewestRows = 8;
    // paintStage takes 0 as no banding and paints each part in one go.
    if (!target || target->pitch <= 0) return 0;
    // A target 1920 pixels wide at 4 bytes each has a pitch of at least 7680, giving 136 rows. The
    // lower limit takes over once a row exceeds 128 KiB.
    return std::max(kFewestRows, kBandBytes / target->pitch);
}

}  // namespace eng
