#pragma once
// Painting worn items: a paint pot dragged out of the colour category onto a worn item
// gives it (and the copies worn with it) the pot's colour or pattern, with a sparkle and
// a sound; a pot let go anywhere else flies back to the list. Colours and patterns add up;
// the "as drawn" pot takes both off. The figure itself is never painted: only worn items
// take paint.
//
// Ownership: the pots are display objects of the screen's view and go with it; the painted
// pictures are the texture cache's, held by the items that show them. Handlers and tween
// completions capture `this`: the wardrobe that owns this part outlives the view's handlers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/data/tables/kinds.h"
#include "app/data/tables/paint_pots.h"
#include "app/screens/dressup/wardrobe/outfit.h"
#include "engine/display/node.h"
#include "engine/input/input.h"

namespace eng {
struct FabricPaint;
}

namespace app {

class WardrobePaint {
public:
    /// `relist` rebuilds the pot list where it was scrolled (a fresh pot fills a lifted
    /// pot's cell, as with clothes).
    WardrobePaint(App& app, const data::Kind& kind, eng::Group& view, Outfit& outfit, std::function<void()> relist);
    WardrobePaint(const WardrobePaint&) = delete;
    WardrobePaint& operator=(const WardrobePaint&) = delete;

    /// Reads the fabric masks of the items worn now (the pots' list opens): a pot dropped
    /// then only paints, the decoding already done. They are held until the next call.
    void readMasks();
    /// Makes a pot of the list draggable.
    void preparePot(const eng::ImagePtr& pot, const std::string& path);
    /// Paints the worn set of `slot` (the item and its copies) with `pot`. False when the
    /// slot is empty or the item has no fabric to paint.
    bool paintWorn(const std::string& slot, const data::PaintPot& pot);
    /// Gives the worn set of `slot` exactly this colour and pattern (ids of
    /// data/tables/paint_pots.h; unknown ids count as none), as a kept outfit comes back.
    /// False when the slot is empty or nothing could be painted.
    bool setPaint(const std::string& slot, int colour, int pattern);
    /// As setPaint, for the worn item of `slot` alone (a kept item, each copy with its own).
    bool paintItem(const std::string& slot, int colour, int pattern);
    /// A small sparkle on the worn item of `slot` (a paint taken back), without a sound.
    void sparkleOn(const std::string& slot);
    /// Each pot's paint runs through `change`, which calls `paint` (true when it painted):
    /// the wardrobe tells of the change around it.
    void setChange(std::function<bool(const std::function<bool()>& paint)> change) { change_ = std::move(change); }
    /// The slot of the topmost shown worn item whose drawing covers content point `p`;
    /// "" when none does (the figure, the scene, a transparent corner of an item).
    std::string wornAt(eng::Point p) const;

    /// The engine's paint for colour and pattern ids, with the motifs sized for `item` as
    /// it is shown (about the same size on every item); as drawn for 0 and 0.
    static eng::FabricPaint fabricPaint(int colour, int pattern, const eng::Image& item);

private:
    struct Pot {
        std::string path;
        int touchId = -1;
        eng::Point anchor;
        bool done = false;  ///< dropped: painting or flying back
        std::weak_ptr<eng::Image> node;
    };
    bool onPotTouch(const std::shared_ptr<Pot>& pot, const eng::TouchEvent& e);
    void lift(const std::shared_ptr<Pot>& pot, const eng::ImagePtr& node, const eng::TouchEvent& e);
    void drop(Pot& pot, const eng::ImagePtr& node, eng::Point at);
    void flyBack(const Pot& pot, const eng::ImagePtr& node);
    void sparkleAt(eng::Point p);
    /// Shows `item` with its fabric painted (as drawn for 0 and 0); false without a mask.
    bool showPainted(eng::Image& item, int colour, int pattern);

    App& app_;
    const data::Kind& kind_;
    eng::Group& view_;
    Outfit& outfit_;
    std::function<void()> relist_;
    std::function<bool(const std::function<bool()>& paint)> change_;
    eng::SoundPtr sound_;
    std::vector<eng::TexturePtr> masks_;
};

}  // namespace app
