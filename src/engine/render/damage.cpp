#include "engine/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/render/texture.h"

namespace eng {

namespace {

// Pixels added around an object's box: filtered edges and partly covered pixels reach
// a pixel or two past it.
constexpr int kMargin = 3;

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t v) {
        for (int k = 0; k < 8; ++k) h = (h ^ ((v >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    void add(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(const Color& c) { add(double(c.r)), add(double(c.g)), add(double(c.b)), add(double(c.a)); }
};

class Recorder {
public:
    Recorder(const PixelMapping& map, double nowMs, int w, int h, std::vector<DamagePainter::Entry>& out)
        : toPixel_(map.transform()), map_(map), now_(nowMs), w_(w), h_(h), out_(out) {}

    void node(const Node& n, const Affine& parent, double parentAlpha, const SDL_Rect& clip) {
        if (!n.visible) return;
        const double alpha = parentAlpha * n.alpha;
        if (alpha <= 0 || clip.w <= 0 || clip.h <= 0) return;
        const Affine toContent = parent * n.localTransform();
        if (const auto* g = dynamic_cast<const Group*>(&n)) {
            SDL_Rect inner = clip;
            if (dynamic_cast<const Container*>(g))
                inner = intersectRects(clip, pixelRect(boxOf(toContent, g->localBounds()), map_));
            for (const NodePtr& c : g->children()) node(*c, toContent, alpha, inner);
            return;
        }
        Hash h;
        h.add(static_cast<uint64_t>(n.type()));
        for (double v :
             {toContent.a, toContent.b, toContent.c, toContent.d, toContent.tx, toContent.ty, alpha, n.width, n.height})
            h.add(v);
        for (int v : {clip.x, clip.y, clip.w, clip.h}) h.add(static_cast<uint64_t>(v));
        if (n.mask) {
            h.add(n.mask->texture ? n.mask->texture->serial() : 0);
            for (double v : {n.mask->x, n.mask->y, n.mask->rotation, n.mask->xScale, n.mask->yScale}) h.add(v);
        }
        double reach = 0;  // content units a stroke reaches past the object's own bounds
        bool text = false;
        if (const auto* i = dynamic_cast<const Image*>(&n)) {
            h.add(i->texture ? i->texture->serial() : 0);
        } else if (const auto* s = dynamic_cast<const Sprite*>(&n)) {
            h.add(s->sheet ? s->sheet->serial() : 0);
            h.add(static_cast<uint64_t>(s->frameAt(now_))), h.add(static_cast<uint64_t>(s->frameWidth));
            h.add(static_cast<uint64_t>(s->frameHeight));
        } else if (const auto* t = dynamic_cast<const Text*>(&n)) {
            text = true;
            h.add(static_cast<uint64_t>(std::hash<std::string>{}(t->text)));
            h.add(static_cast<uint64_t>(std::hash<std::string>{}(t->fontFile)));
            h.add(t->fontSize), h.add(t->color), h.add(static_cast<uint64_t>(t->align));
        } else if (const auto* r = dynamic_cast<const Rect*>(&n)) {
            h.add(r->fill), h.add(r->stroke), h.add(r->strokeWidth);
            reach = r->strokeWidth / 2;
        } else if (const auto* c = dynamic_cast<const Circle*>(&n)) {
            h.add(c->radius), h.add(c->fill), h.add(c->stroke), h.add(c->strokeWidth);
            reach = c->strokeWidth / 2;
        } else if (const auto* l = dynamic_cast<const Line*>(&n)) {
            h.add(l->stroke), h.add(l->strokeWidth);
            for (const Point& p : l->points) h.add(p.x), h.add(p.y);
            reach = l->strokeWidth / 2;
        }
        Bounds local = n.localBounds();
        if (!local.empty)
            local = {local.xMin - reach, local.yMin - reach, local.xMax + reach, local.yMax + reach, false};
        SDL_Rect area = pixelRect(boxOf(toContent, local), map_);
        area = {area.x - kMargin, area.y - kMargin, area.w + 2 * kMargin, area.h + 2 * kMargin};
        area = intersectRects(intersectRects(area, clip), {0, 0, w_, h_});
        out_.push_back({h.h, area, text, &n});
    }

private:
    static Bounds boxOf(const Affine& toContent, const Bounds& local) {
        Bounds box;
        if (local.empty) return box;
        for (Point p : {Point{local.xMin, local.yMin}, Point{local.xMax, local.yMin}, Point{local.xMin, local.yMax},
                        Point{local.xMax, local.yMax}})
            box.add(toContent.apply(p));
        return box;
    }

    Affine toPixel_;
    PixelMapping map_;
    double now_;
    int w_, h_;
    std::vector<DamagePainter::Entry>& out_;
};

int64_t areaOf(const SDL_Rect& a) { return int64_t{a.w} * a.h; }

SDL_Rect boundingBox(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The regions to paint again, apart or overlapping a little: a region is merged with
// another when the box around both has no more pixels than the two have together (an
// object moved a little: where it was and where it is).
class Regions {
public:
    void add(SDL_Rect a) {
        if (a.w <= 0 || a.h <= 0) return;
        for (size_t i = 0; i < list_.size();) {
            const SDL_Rect box = boundingBox(a, list_[i]);
            if (areaOf(box) <= areaOf(a) + areaOf(list_[i])) {
                a = box;  // and looked at against the others again
                list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        list_.push_back(a);
    }
    const std::vector<SDL_Rect>& list() const { return list_; }
    int64_t pixels() const {
        int64_t n = 0;
        for (const SDL_Rect& r : list_) n += areaOf(r);
        return n;
    }

private:
    std::vector<SDL_Rect> list_;
};

// Past this many regions, or as many pixels as the frame has, the whole frame is painted.
constexpr size_t kMostRegions = 32;

// Frames whose lowest changed entry sets how deep the layer reaches: an entry below the
// layer that changes every few frames (glittering sparkles) keeps it above the sparkles
// rather than making it anew each time.
constexpr size_t kLowestsKept = 30;

}  // namespace

std::vector<SDL_Rect> DamagePainter::paint(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, Display& display,
                                           double nowMs, SDL_Surface* target) {
    const ContentMetrics& m = display.metrics();
    const SDL_Rect whole{0, 0, target->w, target->h};
    std::vector<Entry> now;
    now.reserve(entries_.size());
    const PixelMapping map{m.pixelsPerUnit, m.screenOriginX, m.screenOriginY, 0, 0};
    Recorder(map, nowMs, target->w, target->h, now).node(display.stage(), Affine{}, 1, whole);
    Hash frame;
    for (double v : {m.pixelsPerUnit, m.screenOriginX, m.screenOriginY}) frame.add(v);
    frame.add(static_cast<uint64_t>(target->w)), frame.add(static_cast<uint64_t>(target->h));
    frame.add(display.background);
    frame.add(static_cast<uint64_t>(caches.sampling));

    Regions changed;
    const bool sameList = !entries_.empty() && now.size() == entries_.size() && frame.h == frameLook_;
    bool all = !sameList;
    size_t lowest = SIZE_MAX;  // the lowest entry that changed
    for (size_t i = 0; sameList && i < now.size(); ++i) {
        if (now[i].look == entries_[i].look) continue;
        lowest = std::min(lowest, i);
        all = all || now[i].text || entries_[i].text;
        changed.add(entries_[i].area);
        changed.add(now[i].area);
    }
    all = all || changed.list().size() > kMostRegions || changed.pixels() >= areaOf(whole);

    // The layer holds while the entries in it look as they did.
    bool layerHolds = !layerLooks_.empty() && layerFrame_ == frame.h && now.size() >= layerLooks_.size();
    for (size_t i = 0; layerHolds && i < layerLooks_.size(); ++i) layerHolds = now[i].look == layerLooks_[i];
    if (!layerHolds) layerLooks_.clear();
    // The layer's depth: the lowest entry that changed in the last frames that changed
    // anything (the list keeping its order).
    if (!sameList) lowests_.clear();
    if (lowest != SIZE_MAX) {
        if (lowests_.size() == kLowestsKept) lowests_.erase(lowests_.begin());
        lowests_.push_back(lowest);
    }
    const size_t depth = lowests_.empty() ? 0 : *std::min_element(lowests_.begin(), lowests_.end());
    // Made once two frames agree, and made deeper once that many kept clear of it.
    const bool making = depth > 0 && ((!layerHolds && lowests_.size() >= 2) ||
                                      (layerHolds && lowests_.size() == kLowestsKept && depth > layerLooks_.size()));
    if (making) {
        layerLooks_.clear();
        for (size_t i = 0; i < depth; ++i) layerLooks_.push_back(now[i].look);
        layerFrame_ = frame.h;
        layer_.resize(size_t(target->w) * size_t(target->h));
        all = true;  // the layer is made on the way of a whole frame
    }
    std::vector<const Node*> below;
    below.reserve(layerLooks_.size());
    for (size_t i = 0; i < layerLooks_.size(); ++i) below.push_back(now[i].node);
    std::sort(below.begin(), below.end());
    StageLayer layer{layer_, below, making};

    entries_ = std::move(now);
    frameLook_ = frame.h;
    std::vector<SDL_Rect> regions = all ? std::vector<SDL_Rect>{whole} : changed.list();
    usedLayer_ = !regions.empty() && !layerLooks_.empty();
    if (!regions.empty())
        paintStage(r, gpu, caches, display, nowMs, whole, target, cacheBandRows(target), &regions,
                   layerLooks_.empty() ? nullptr : &layer);
    return regions;
}

}  // namespace eng
