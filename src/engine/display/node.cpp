/*
 * Keeps the display tree's links and works out its geometry: transforms, bounds and hit areas,
 * plus the frame a sprite shows. Linking goes through insertAt and taking out a single child
 * through detach, which keep children_ and parent_ in step; insert, toFront and toBack build on
 * them. Bounds start from an object's localBounds and are carried by a matrix down the subtree
 * into the frame wanted. Nothing is cached, so a moved or hidden object counts at the next call.
 * Removal marks a whole subtree, and insertAt refuses marked objects.
 */
#include "engine/display/node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct TypeName {
    NodeType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {NodeType::Group, "group"}, {NodeType::Container, "container"}, {NodeType::Image, "image"},
    {NodeType::Rect, "rect"},   {NodeType::Circle, "circle"},       {NodeType::Line, "line"},
    {NodeType::Text, "text"},   {NodeType::Sprite, "sprite"},
};

// Takes all four corners because a rotation can make any of them the outermost: a 10 by 10 box
// turned by 45 degrees spans about 14.1 each way.
Bounds transformedBounds(const Bounds& local, const Affine& m) {
    Bounds out;
    if (local.empty) return out;
    out.add(m.apply({local.xMin, local.yMin}));
    out.add(m.apply({local.xMax, local.yMin}));
    out.add(m.apply({local.xMin, local.yMax}));
    out.add(m.apply({local.xMax, local.yMax}));
    return out;
}

// Axis-aligned bounds of `n` and everything below it, where `m` maps n's local frame
// into the frame the bounds are wanted in. Containers count as their clip rectangle.
Bounds subtreeBounds(const Node& n, const Affine& m) {
    const auto* group = dynamic_cast<const Group*>(&n);
    if (!group || dynamic_cast<const Container*>(&n)) return transformedBounds(n.localBounds(), m);
    Bounds out;
    // A hidden child drops out with its whole subtree. The flag of the starting object itself is
    // not looked at, so a hidden object still has bounds.
    for (const NodePtr& c : group->children())
        if (c->visible) out.add(subtreeBounds(*c, m * c->localTransform()));
    return out;
}

}  // namespace

const char* nodeTypeName(NodeType t) {
    for (const TypeName& e : kTypeNames)
        if (e.type == t) return e.name;
    return "node";
}

// ---- Node ----

void Node::removeSelf() {
    if (removed_) return;
    NodePtr keep;  // the parent's reference may be the last one
    if (parent_) keep = parent_->detach(this);
    markRemoved();
}

void Node::markRemoved() {
    removed_ = true;
    onTouch = nullptr;  // handlers often capture their object: drop the cycles
    onTap = nullptr;
    onWheel = nullptr;
    // lifeToken() hands out weak pointers to this token, so they expire now even if the object
    // itself is still held elsewhere.
    token_.reset();
}

void Node::toFront() {
    if (!parent_) return;
    // detach clears parent_, so the parent is remembered first.
    Group* p = parent_;
    p->insert(p->detach(this));
}

void Node::toBack() {
    if (!parent_) return;
    Group* p = parent_;
    p->insertAt(0, p->detach(this));
}

Affine Node::localTransform() const {
    // The rightmost factor applies first: scaling acts along the object's own axes, then it turns,
    // then it moves, so x and y are neither scaled nor rotated.
    return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
}

Affine Node::contentTransform() const {
    Affine m = localTransform();
    for (const Group* p = parent_; p; p = p->parent()) m = p->localTransform() * m;
    return m;
}

Bounds Node::contentBounds() const { return subtreeBounds(*this, contentTransform()); }

// Applies the margins first, then grows about the new middle. Bounds 0..20 both ways with a left
// margin of 10 and a side of 44 become -10..20 by 0..20, middle (5, 10), and finally -17..27 by
// -12..32.
Bounds Node::hitBounds(double fallbackSide) const {
    Bounds b = contentBounds();
    if (b.empty) return b;
    b = {b.xMin - hitMargins.left, b.yMin - hitMargins.top, b.xMax + hitMargins.right, b.yMax + hitMargins.bottom,
         false};
    // Negative margins can cross over; the box then shrinks to the midpoint. From 0..10, left -8
    // and right -6 give 8 and 4, so both edges become 6.
    if (b.xMax < b.xMin) b.xMin = b.xMax = (b.xMin + b.xMax) / 2;
    if (b.yMax < b.yMin) b.yMin = b.yMax = (b.yMin + b.yMax) / 2;
    // A negative minHitSide is taken as it is and ends at the next check, so the fallback is not
    // used.
    const double side = minHitSide != 0 ? minHitSide : fallbackSide;
    if (side <= 0) return b;
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    const double halfW = std::max(b.width(), side) / 2, halfH = std::max(b.height(), side) / 2;
    return {cx - halfW, cy - halfH, cx + halfW, cy + halfH, false};
}

Bounds Node::localBounds() const { return {-width / 2, -height / 2, width / 2, height / 2, false}; }

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent())
        if (n->removed_ || !n->visible || n->alpha <= 0) return false;
    return true;
}

double Node::worldAlpha() const {
    double a = 1;
    for (const Node* n = this; n; n = n->parent()) a *= n->alpha;
    return a;
}

// ---- Group ----

Group::~Group() {
    // parent_ is a raw pointer and would dangle in a child held elsewhere. Such a child is not
    // marked removed and can be inserted again.
    for (const NodePtr& c : children_) c->parent_ = nullptr;
}

void Group::insert(NodePtr child) {
    if (!child) return;
    // With children a, b, top, inserting a again must give b, a, top. Counting before the detach
    // would yield index 2, which lies past top once a is out.
    if (child->parent_ == this) detach(child.get());  // its own place must not shift the top
    // Computed on its own line, since child may already be moved from while the call's arguments
    // are evaluated.
    const size_t at = topIndex(child.get());
    insertAt(at, std::move(child));
}

// Where "on top" is for `inserted`: just beneath the child kept on top, else the end.
size_t Group::topIndex(const Node* inserted) const {
    const NodePtr top = onTop_.lock();
    if (!top || top.get() == inserted) return children_.size();
    const int at = indexOf(top.get());
    return at < 0 ? children_.size() : static_cast<size_t>(at);
}

void Group::insertAt(size_t index, NodePtr child) {
    if (!child || child->removed_ || removed_) return;  // removed objects never come back
    for (const Node* n = this; n; n = n->parent())
        if (n == child.get()) return;  // would make a cycle
    if (child->parent_) child->parent_->detach(child.get());
    // Clamped after the detach, which may have shortened this very list: moving one of three
    // children to index 3 puts it at 2, the new end.
    index = std::min(index, children_.size());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// The returned pointer may be the last reference, so dropping it destroys the child. Null means it
// was not a child here.
NodePtr Group::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    NodePtr out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

int Group::indexOf(const Node* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

Bounds Group::contentBounds() const { return subtreeBounds(*this, contentTransform()); }

Bounds Group::localBounds() const {
    Bounds out;
    for (const NodePtr& c : children_)
        if (c->visible) out.add(subtreeBounds(*c, c->localTransform()));
    return out;
}

void Group::markRemoved() {
    Node::markRemoved();
    // Free the subtree now; anything still holding a child sees it removed and parentless.
    std::vector<NodePtr> children = std::move(children_);
    children_.clear();
    for (const NodePtr& c : children) {
        c->parent_ = nullptr;
        c->markRemoved();
    }
}

// ---- Container ----

// NOLINTNEXTLINE(bugprone-parent-virtual-call): a container's own box, not a group's union of its children
Bounds Container::localBounds() const { return Node::localBounds(); }

Bounds Container::contentBounds() const { return clipBounds(); }

Bounds Container::clipBounds() const { return transformedBounds(localBounds(), contentTransform()); }

// ---- Line ----

Bounds Line::localBounds() const {
    Bounds out;
    out.add(Point{0, 0});
    for (const Point& p : points) out.add(p);
    double half = strokeWidth / 2;
    return {out.xMin - half, out.yMin - half, out.xMax + half, out.yMax + half, false};
}

// ---- Sprite ----

namespace {
// An unknown name falls back to the first sequence; null means there are none.
const SpriteSequence* findSequence(const Sprite& s) {
    for (const SpriteSequence& q : s.sequences)
        if (q.name == s.sequence) return &q;
    return s.sequences.empty() ? nullptr : &s.sequences.front();
}
}  // namespace

void Sprite::setSequence(const std::string& name) {
    sequence = name;
    playing = false;
    stoppedIndex = 0;
}

// Position within the sequence's frames at `nowMs` while playing.
static int playingIndex(const SpriteSequence& q, double startMs, double nowMs) {
    const int n = static_cast<int>(q.frames.size());
    double elapsed = nowMs - startMs;
    if (elapsed <= 0 || q.timeMs <= 0) return 0;
    long long step = static_cast<long long>(std::floor(elapsed / (q.timeMs / n)));
    if (q.loopCount > 0 && step >= static_cast<long long>(n) * q.loopCount) return n - 1;
    return static_cast<int>(step % n);
}

void Sprite::pause(double nowMs) {
    const SpriteSequence* q = findSequence(*this);
    // Skipped when already stopped, so a second pause keeps the frame held.
    if (playing && q && !q->frames.empty()) stoppedIndex = playingIndex(*q, startMs, nowMs);
    playing = false;
}

int Sprite::frameAt(double nowMs) const {
    const SpriteSequence* q = findSequence(*this);
    if (!q || q->frames.empty()) return 1;
    const int n = static_cast<int>(q->frames.size());
    // stoppedIndex can be set from outside and may exceed the current sequence, hence the clamp.
    int index = playing ? playingIndex(*q, startMs, nowMs) : std::clamp(stoppedIndex, 0, n - 1);
    return q->frames[static_cast<size_t>(index)];
}

}  // namespace eng
