#pragma once
// The wardrobe part of the dress-up screen: the panel that slides in from the right, the
// items dragged out of it onto the figure (dressing, wardrobe/dressing.cpp) and the outfit
// they make there. It reads the scene the screen built (figure frame, hotspot, scales,
// physics world) and tells the screen of the panel's two buttons through its hook.
//
// Ownership: the panel and the worn items are display objects of the screen's view and go
// with it. Handlers and tween completions capture `this`: the screen removes its view
// (dropping its handlers and tweens) before it frees this part.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/data/tables/kinds.h"
#include "app/keep/kept_outfit.h"
#include "app/screens/dressup/dressup_scene.h"
#include "app/screens/dressup/wardrobe/flight.h"
#include "app/screens/dressup/wardrobe/item.h"
#include "app/screens/dressup/wardrobe/outfit.h"
#include "app/screens/dressup/wardrobe/paint.h"
#include "app/screens/dressup/wardrobe/panel.h"
#include "engine/display/node.h"
#include "engine/input/input.h"

namespace app {

class Wardrobe {
public:
    /// Nothing is built yet: the layer for the panel exists, outside any parent. `variant`
    /// is the character variant whose placement rules the items follow.
    Wardrobe(App& app, const data::Kind& kind, const DressUpScene& scene, eng::Group& view, std::string variant,
             std::function<bool(const eng::TapEvent&)> onPanelButtonTap);
    Wardrobe(const Wardrobe&) = delete;
    Wardrobe& operator=(const Wardrobe&) = delete;

    /// Builds the panel, slides it in and opens the kind's first category (once).
    void start();
    /// Slides the panel in (true), raising the figure above the whitened scene, or out.
    void slide(bool open);
    /// Rebuilds the item scroller for category `id` (see WardrobePanel::openCategory).
    void openCategory(const std::string& id, bool resetScroll = true);
    /// Restacks the worn items in the kind's order; the last one raised ends on top.
    void restack();
    /// The worn items, in the kind's slot order.
    std::vector<eng::NodePtr> wornItems() const;
    /// Shows the worn items again, on top in the kind's order (after the snapshot's return).
    void showWorn();
    /// Puts the item with picture `path` of `category` (and its copies) on the figure at
    /// once, where a drop would fly it (a screen built anew keeps its outfit so).
    void wearNow(const std::string& category, const std::string& path);

    // ---- The outfit as a value (wardrobe/outfit_changes.cpp)
    /// Told of every change the child makes by hand (an item on, replaced or off), with
    /// the outfit as it was before it.
    void setOnChange(std::function<void(const KeptOutfit& before)> onChange) { onChange_ = std::move(onChange); }
    /// The outfit worn now: every item and copy, in the kind's slot order.
    KeptOutfit keptOutfit() const;
    /// Dresses the figure in `outfit` (one that fits the kind): each slot whose item differs
    /// changes. `animated`: the items that go fly back into the wardrobe and fade, those that
    /// come fly out of it onto the figure; otherwise they are in place at once. The change
    /// hook is not told.
    void changeTo(const KeptOutfit& outfit, bool animated);
    /// "start_again_button" in the panel (taps to the panel buttons' hook); null until start().
    const eng::ImagePtr& startAgainButton() const { return startAgain_; }

    /// The layer of the backdrop and the panel; the screen stacks it into its view.
    const eng::GroupPtr& layer() const { return layer_; }
    bool isOpen() const { return open_; }
    /// The panel; null until start().
    const WardrobePanel* panel() const { return panel_.get(); }
    const Outfit& outfit() const { return outfit_; }
    /// The paint pots' part: painting worn items.
    WardrobePaint& paint() { return *paint_; }

private:
    // Dressing (wardrobe/dressing.cpp)
    void prepareItem(const eng::ImagePtr& item, const std::string& category, const std::string& path);
    bool onItemTouch(const std::shared_ptr<WardrobeItem>& item, const eng::TouchEvent& e);
    void liftItem(const std::shared_ptr<WardrobeItem>& item, const eng::ImagePtr& node, const eng::TouchEvent& e);
    void dropItem(WardrobeItem& item, const eng::ImagePtr& node);
    void onItemCollision(const std::shared_ptr<WardrobeItem>& item, const eng::Collision& c);
    void flyToFigure(const eng::ImagePtr& node, const Flight& f);
    eng::ImagePtr addItemCopy(const eng::ImagePtr& item, const std::string& path);
    void wear(const eng::NodePtr& node, const std::string& slot, const std::string& category,
              const std::string& picture);
    void addStartAgainButton();
    /// Where items fly to and from the wardrobe: the middle of the open panel.
    eng::Point wardrobeSpot() const;
    void takeOffTowardsWardrobe(const eng::NodePtr& node, bool animated);
    void putOnFromWardrobe(const KeptItem& item, bool animated);
    bool onWornItemTap(const std::string& category, const eng::TapEvent& e);
    void setSwipeArrowVisible(bool visible);

    App& app_;
    const data::Kind& kind_;
    const DressUpScene& scene_;
    eng::Group& view_;
    const std::string variant_;
    std::function<bool(const eng::TapEvent&)> onPanelButtonTap_;
    eng::GroupPtr layer_;
    std::unique_ptr<WardrobePanel> panel_;
    Outfit outfit_;
    std::unique_ptr<WardrobePaint> paint_;
    bool open_ = false;
    std::function<void(const KeptOutfit& before)> onChange_;
    eng::ImagePtr startAgain_;
};

}  // namespace app
