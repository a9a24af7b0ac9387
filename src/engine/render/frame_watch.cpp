/*
 * Flattens what the stage would show into a list of 64-bit words and compares it with the list
 * kept from the last change. FrameWatch::changed fills next_ through a Recorder, which walks the
 * tree in child order, and swaps it into record_ only when the two differ. The words carry no
 * labels, so their order and the counts written ahead of lists are what give them meaning.
 */
#include "engine/render/frame_watch.h"

#include <cstring>
#include <functional>

#include "engine/display/node.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

class Recorder {
public:
    Recorder(std::vector<uint64_t>& out, double nowMs) : out_(out), now_(nowMs) {}

    void node(const Node& n) {
        // Written as !(alpha > 0) so that a NaN alpha is skipped as well.
        if (!n.visible || !(n.alpha > 0)) return;  // draws nothing, below it included
        put(static_cast<uint64_t>(n.type()));
        put(n.x), put(n.y), put(n.xScale), put(n.yScale), put(n.rotation), put(n.alpha);
        put(n.width), put(n.height);
        mask(n.mask.get());
        // The painter's own dispatch: widgets derive from these kinds.
        if (const auto* g = dynamic_cast<const Group*>(&n)) {
            put(static_cast<uint64_t>(dynamic_cast<const Container*>(g) != nullptr));
            // The count goes ahead of the children so that the nesting shows in the record: a node
            // moved out of a group to become its next sibling changes it even if every other word
            // stays the same.
            put(static_cast<uint64_t>(g->numChildren()));
            for (const NodePtr& c : g->children()) node(*c);
        } else if (const auto* i = dynamic_cast<const Image*>(&n)) {
            picture(i->texture.get());
        } else if (const auto* s = dynamic_cast<const Sprite*>(&n)) {
            picture(s->sheet.get());
            put(static_cast<uint64_t>(s->frameWidth)), put(static_cast<uint64_t>(s->frameHeight));
            // The frame index is recorded, not the time, so a sprite changes the record only when
            // the clock reaches another frame.
            put(static_cast<uint64_t>(s->frameAt(now_)));
        } else if (const auto* t = dynamic_cast<const Text*>(&n)) {
            // Strings go in as one hash word each, however long they are.
            put(static_cast<uint64_t>(std::hash<std::string>{}(t->text)));
            put(static_cast<uint64_t>(std::hash<std::string>{}(t->fontFile)));
            put(t->fontSize), color(t->color), put(static_cast<uint64_t>(t->align));
        } else if (const auto* r = dynamic_cast<const Rect*>(&n)) {
            color(r->fill), color(r->stroke), put(r->strokeWidth);
        } else if (const auto* c = dynamic_cast<const Circle*>(&n)) {
            put(c->radius), color(c->fill), color(c->stroke), put(c->strokeWidth);
        } else if (const auto* l = dynamic_cast<const Line*>(&n)) {
            color(l->stroke), put(l->strokeWidth), put(static_cast<uint64_t>(l->points.size()));
            for (const Point& p : l->points) put(p.x), put(p.y);
        }
    }
    // Comparing bits also lets a NaN equal itself, so one in the tree does not make every frame
    // look changed.
    void put(double v) {
        uint64_t bits = 0;  // the exact value: -0 and 0 differ, as they may on the screen
        std::memcpy(&bits, &v, sizeof bits);
        out_.push_back(bits);
    }
    void put(uint64_t v) { out_.push_back(v); }
    void color(const Color& c) { put(c.r), put(c.g), put(c.b), put(c.a); }

private:
    void picture(const Texture* t) { put(t ? t->serial() : 0); }
    void mask(const Mask* m) {
        if (!m) {
            // The explicit type picks the integer overload; a plain 0 would be ambiguous between
            // the two.
            put(uint64_t{0});
            return;
        }
        picture(m->texture.get());
        put(m->x), put(m->y), put(m->rotation), put(m->xScale), put(m->yScale);
    }

    std::vector<uint64_t>& out_;
    double now_;
};

}  // namespace

bool FrameWatch::changed(Display& display, double nowMs) {
    next_.clear();
    Recorder r(next_, nowMs);
    const ContentMetrics& m = display.metrics();
    r.put(m.pixelsPerUnit), r.put(m.screenOriginX), r.put(m.screenOriginY);
    r.put(static_cast<uint64_t>(m.pixelWidth)), r.put(static_cast<uint64_t>(m.pixelHeight));
    r.color(display.background);
    r.node(display.stage());
    // The metrics and background are always recorded, so next_ is never empty here. An empty
    // record_, at the start or after forget(), therefore always counts as a change.
    if (next_ == record_) return false;
    // Swapping keeps both buffers' storage for reuse; the old record is cleared at the next call.
    std::swap(next_, record_);
    return true;
}

}  // namespace eng
