#pragma once
// Undo on the dress-up screen: the last changes of this visit, newest on top, each kept as
// the step that takes it back (and shows itself doing so: an item flies back, a sticker
// glides back). The steps come from the screen's parts through UndoSteps; two buttons with
// the id "undo_button" take the newest one back, one in the wardrobe panel beside start
// again and OK while dressing and one in the toolbar while staging, both greyed while there is nothing to take
// back. A photo is not a change: nothing takes it back.
//
// Ownership: the buttons are display objects of the screen's view and go with it. Steps
// hold weak pointers to what they move, so a step whose object has gone does nothing.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "app/app.h"
#include "app/keep/kept_outfit.h"
#include "engine/display/node.h"
#include "engine/input/input.h"

namespace app {

class UndoHistory {
public:
    static constexpr size_t kSteps = 30;
    using Step = std::function<void()>;

    /// Keeps `step` as the newest; the oldest goes when there are more than kSteps.
    void push(Step step);
    /// Runs the newest step and forgets it; false when there is none.
    bool undo();
    bool empty() const { return steps_.empty(); }
    size_t size() const { return steps_.size(); }
    /// Told whenever the number of steps changes.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    std::deque<Step> steps_;
    std::function<void()> onChange_;
};

class UndoButtons {
public:
    static constexpr const char* kId = "undo_button";
    static constexpr double kGreyAlpha = 0.35;

    /// Both taps go to `onTap`.
    UndoButtons(App& app, std::function<bool(const eng::TapEvent&)> onTap);
    /// The toolbar's button, right of the replay button.
    void buildInToolbar(eng::Group& toolbar);
    /// The dressing phase's button, in the wardrobe's panel group at (x, y), once.
    void buildInWardrobe(eng::Group& panelGroup, double x, double y);
    /// Greyed (false) or full (true).
    void setEnabled(bool enabled);

    const eng::ImagePtr& toolbarButton() const { return toolbar_; }
    const eng::ImagePtr& wardrobeButton() const { return wardrobe_; }

private:
    eng::ImagePtr newButton(eng::Group& parent, double x, double y);

    App& app_;
    std::function<bool(const eng::TapEvent&)> onTap_;
    eng::ImagePtr toolbar_, wardrobe_;
    bool enabled_ = false;
};

/// Turns what the child does into steps of `history`.
class UndoSteps {
public:
    struct Hooks {
        /// Puts the outfit on as it was (the items flying), and keeps it.
        std::function<void(const KeptOutfit& outfit)> dressAs;
        /// Back from staging to dressing (OK taken back).
        std::function<void()> reopenWardrobe;
        /// Back from dressing to staging (replay taken back).
        std::function<void()> finishFigure;
        /// Lays a deleted sticker back onto the scene; null when it cannot be.
        std::function<eng::GroupPtr(const PlacedSticker& sticker)> placeSticker;
        /// Lets go of the fingers on a group that goes.
        std::function<void(const eng::Group* group)> release;
        /// The snapshot's group.
        std::function<eng::GroupPtr()> snapshotGroup;
        /// Describes a free sticker's group as it lies now.
        std::function<std::optional<PlacedSticker>(const eng::Group& group)> describe;
    };

    UndoSteps(App& app, UndoHistory& history, eng::Group& view, Hooks hooks);

    /// The outfit changed by hand; it was `before`.
    void outfitChanged(const KeptOutfit& before);
    /// OK took the figure into the scene.
    void finished();
    /// Replay took it back to dressing.
    void replayed();
    /// A gesture on the snapshot's group or a sticker started (`ended` false) or one of its
    /// fingers ended (true): a move, zoom or turn between the two is one step.
    void gesture(const eng::GroupPtr& group, bool ended);
    void stickerPlaced(const eng::GroupPtr& sticker);
    void stickerDeleting(const eng::GroupPtr& sticker);
    /// Forgets the gestures under way (the snapshot's group went home or came out).
    void forgetGestures() { pending_.clear(); }

private:
    /// A free sticker through its removals and returns: what its steps act on.
    using Handle = std::shared_ptr<std::weak_ptr<eng::Group>>;
    Handle handleOf(const eng::GroupPtr& group);
    void glide(const eng::GroupPtr& group, const Placing& to);

    App& app_;
    UndoHistory& history_;
    eng::Group& view_;
    Hooks hooks_;
    struct Pending {
        std::weak_ptr<eng::Group> group;
        Placing from;
    };
    std::map<const eng::Group*, Pending> pending_;
    std::map<const eng::Group*, Handle> handles_;
};

/// Where a display object is now.
Placing placingOf(const eng::Node& node);

}  // namespace app
