/*
 * Keeps a bounded stack of undo steps, each a callback that takes back one action, together with
 * the undo buttons and the code that records the steps. UndoSteps is told of an action, captures
 * what is needed to reverse it and pushes a callback; UndoHistory::undo() runs the newest. Steps
 * about a group reach it through a shared handle holding a weak pointer. When undo recreates a
 * deleted sticker, that handle is pointed at the new group, so older steps still find it.
 */
#include "app/screens/dressup/undo/undo_history.h"

#include <utility>

#include "app/ui/buttons.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kPicture = "images/undo_button.png";
constexpr double kGlideMs = 300;
constexpr double kStickerGoMs = 300;
constexpr double kStickerGoScale = 0.3;

// Compares with a tolerance, as positions that went through gesture arithmetic may differ by
// rounding alone.
bool sameSpot(const Placing& a, const Placing& b) {
    constexpr double kEpsilon = 1e-6;
    auto near = [](double x, double y) { return x - y < kEpsilon && y - x < kEpsilon; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.xScale, b.xScale) && near(a.yScale, b.yScale) &&
           near(a.rotation, b.rotation);
}

}  // namespace

Placing placingOf(const eng::Node& node) { return {node.x, node.y, node.xScale, node.yScale, node.rotation}; }

// ---- UndoHistory

void UndoHistory::push(Step step) {
    // The newest step is at the back; beyond kSteps the oldest are dropped from the front and can
    // no longer be undone.
    steps_.push_back(std::move(step));
    while (steps_.size() > kSteps) steps_.pop_front();
    if (onChange_) onChange_();
}

bool UndoHistory::undo() {
    if (steps_.empty()) return false;
    // The step leaves the stack before it runs, so a step that itself changes the history does not
    // disturb its own entry. An empty callback is skipped but still counts as undone.
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step) step();
    if (onChange_) onChange_();
    return true;
}

// ---- UndoButtons

UndoButtons::UndoButtons(App& app, std::function<bool(const eng::TapEvent&)> onTap)
    : app_(app), onTap_(std::move(onTap)) {}

eng::ImagePtr UndoButtons::newButton(eng::Group& parent, double x, double y) {
    auto b = newButton160(app_.engine.display, &parent, kPicture, kId, x, y);
    if (!b) return nullptr;
    b->onTap = [this](const eng::TapEvent& e) { return onTap_(e); };
    // A press on the button is not a touch of what lies beneath it.
    b->onTouch = [](const eng::TouchEvent&) { return true; };
    // A button may be built after setEnabled() was called, so it starts from the stored state. The
    // grey look is alpha alone: taps still reach onTap_.
    b->alpha = enabled_ ? 1 : kGreyAlpha;
    return b;
}

void UndoButtons::buildInToolbar(eng::Group& toolbar) {
    // Home, replay, undo: one button width and one margin apart.
    toolbar_ =
        newButton(toolbar, CORNER_BUTTON_CENTRE + 2 * (BUTTON_SIZE_160 + BUTTON_EDGE_MARGIN), CORNER_BUTTON_CENTRE);
}

void UndoButtons::buildInWardrobe(eng::Group& panelGroup, double x, double y) {
    // Later calls keep the first button; if none could be made, the next call tries again.
    if (!wardrobe_) wardrobe_ = newButton(panelGroup, x, y);
}

void UndoButtons::setEnabled(bool enabled) {
    enabled_ = enabled;
    for (const auto& b : {toolbar_, wardrobe_})
        if (b) b->alpha = enabled ? 1 : kGreyAlpha;
}

// ---- UndoSteps

UndoSteps::UndoSteps(App& app, UndoHistory& history, eng::Group& view, Hooks hooks)
    : app_(app), history_(history), view_(view), hooks_(std::move(hooks)) {}

void UndoSteps::outfitChanged(const KeptOutfit& before) {
    history_.push([this, before] { hooks_.dressAs(before); });
}

void UndoSteps::finished() {
    forgetGestures();
    history_.push([this] { hooks_.reopenWardrobe(); });
}

void UndoSteps::replayed() {
    // The snapshot's group goes home; taken back, the figure comes out and the group
    // returns to where the child had put it.
    const eng::GroupPtr group = hooks_.snapshotGroup();
    // Read now, while the group still lies where the child left it. The step keeps this placing
    // rather than the group, and asks the hook for the group again once finishFigure() has run.
    const Placing where = group ? placingOf(*group) : Placing{};
    forgetGestures();
    history_.push([this, where] {
        hooks_.finishFigure();
        if (const eng::GroupPtr g = hooks_.snapshotGroup()) glide(g, where);
    });
}

UndoSteps::Handle UndoSteps::handleOf(const eng::GroupPtr& group) {
    auto it = handles_.find(group.get());
    // The key is a raw address, which a new group may reuse after an old one is freed. Comparing
    // the locked pointer tells them apart, and the old handle stays with the steps that hold it.
    if (it != handles_.end() && it->second->lock() == group) return it->second;
    auto handle = std::make_shared<std::weak_ptr<eng::Group>>(group);
    handles_[group.get()] = handle;
    return handle;
}

void UndoSteps::glide(const eng::GroupPtr& group, const Placing& to) {
    eng::TweenProps back;
    back.x = to.x;
    back.y = to.y;
    back.xScale = to.xScale;
    back.yScale = to.yScale;
    back.rotation = to.rotation;
    back.time = kGlideMs;
    back.easing = eng::Easing::OutQuad;
    app_.engine.tweens.to(group, std::move(back));
}

void UndoSteps::gesture(const eng::GroupPtr& group, bool ended) {
    if (!group || group->removed()) return;
    auto it = pending_.find(group.get());
    // An entry left by a freed group at the same address is dropped, or its placing would be taken
    // for this group's start.
    if (it != pending_.end() && it->second.group.lock() != group) {
        pending_.erase(it);
        it = pending_.end();
    }
    if (!ended) {
        // The first touch sets the start; further fingers landing before the end do not overwrite
        // it.
        if (it == pending_.end()) pending_[group.get()] = Pending{group, placingOf(*group)};
        return;
    }
    if (it == pending_.end()) return;
    const Placing from = it->second.from;
    const Placing now = placingOf(*group);
    // A touch that moved nothing, such as a tap, makes no step.
    if (sameSpot(from, now)) return;
    // A resting finger may go on moving the group: the next step starts here.
    it->second.from = now;
    history_.push([this, handle = handleOf(group), from] {
        auto g = handle->lock();
        if (!g || g->removed()) return;
        // The glide moves the group, so the recorded start is out of date and the next touch must
        // take a new one.
        pending_.erase(g.get());
        glide(g, from);
    });
}

void UndoSteps::stickerPlaced(const eng::GroupPtr& sticker) {
    history_.push([this, handle = handleOf(sticker)] {
        auto g = handle->lock();
        if (!g || g->removed()) return;
        pending_.erase(g.get());
        hooks_.release(g.get());
        // Without its handlers the sticker cannot be picked up or tapped while it fades. A sticker
        // at scale 2 shrinks to 0.6 on the way.
        g->onTouch = nullptr;
        g->onTap = nullptr;
        eng::TweenProps away;
        away.alpha = 0;
        away.xScale = g->xScale * kStickerGoScale;
        away.yScale = g->yScale * kStickerGoScale;
        away.time = kStickerGoMs;
        away.easing = eng::Easing::InQuad;
        away.onComplete = [weak = std::weak_ptr<eng::Group>(g)] {
            if (auto done = weak.lock()) done->removeSelf();
        };
        app_.engine.tweens.to(g, std::move(away));
    });
}

void UndoSteps::stickerDeleting(const eng::GroupPtr& sticker) {
    // Must run while the sticker is still in the view, since its description and its place in the
    // stack are read here.
    const auto described = hooks_.describe(*sticker);
    if (!described) return;
    const int index = view_.indexOf(sticker.get());
    history_.push([this, handle = handleOf(sticker), placed = *described, index] {
        auto g = hooks_.placeSticker(placed);
        if (!g) return;
        // placeSticker() lays it on top of the other stickers; this puts it back at its former
        // depth.
        if (index >= 0) view_.insertAt(static_cast<size_t>(index), g);
        *handle = g;
        // Registers the handle under the new address too, so steps recorded from now on share it
        // with the older ones.
        handles_[g.get()] = handle;
        // It comes back where it was, fading in.
        g->alpha = 0;
        eng::TweenProps in;
        in.alpha = 1;
        in.time = kStickerGoMs;
        app_.engine.tweens.to(g, std::move(in));
    });
}

}  // namespace app
