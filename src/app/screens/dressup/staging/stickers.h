#pragma once
// The sticker shelf along the bottom of the staging phase, on its pink band, and the free
// stickers it adds to the scene. Band and shelf are children of the toolbar, so they fade
// and hide with it; a free sticker is a group of the screen's view that the gesture
// component moves, zooms and turns, and a double tap deletes.
//
// A sticker comes out of the shelf by a tap (to a free spot: on the visible area, above
// the shelf, off the figure's face) or by a drag up out of the shelf (it follows the
// finger and stays where it is let go); a sideways drag scrolls the shelf. A free sticker
// let go over the open shelf goes back into it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/gestures/pinch_zoom_rotate.h"
#include "app/keep/kept_outfit.h"
#include "app/screens/dressup/staging/layout.h"
#include "engine/display/node.h"
#include "engine/input/input.h"
#include "engine/widgets/scroll_view.h"

namespace app {

class StickerShelf {
public:
    /// Nothing is built yet. Free stickers go into `view`, under `toolbar`; `pinch` takes
    /// their gestures. All three outlive the shelf.
    StickerShelf(App& app, const StagingLayout& layout, eng::Group& view, eng::GroupPtr toolbar,
                 PinchZoomRotate& pinch);
    StickerShelf(const StickerShelf&) = delete;
    StickerShelf& operator=(const StickerShelf&) = delete;

    /// The band and an empty hidden shelf, on top of the toolbar's buttons.
    void build();
    /// Fills a new shelf with the collection of toolbar button `buttonId` (the friends or
    /// the chest) and fades the band in; the shelf shows once the band has.
    void open(const std::string& buttonId);

    /// Told when the child adds a free sticker (after it is on the scene) and when a double
    /// tap is about to delete one.
    struct Hooks {
        std::function<void(const eng::GroupPtr& sticker)> placed;
        std::function<void(const eng::GroupPtr& sticker)> deleting;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    /// Lays a free sticker onto the scene as `sticker` says (on top of the others, under the
    /// toolbar), without telling the hooks; null when its picture cannot be loaded.
    eng::GroupPtr placeSticker(const PlacedSticker& sticker);
    /// The free sticker `group` as it lies now (its picture, where its picture and it are).
    static std::optional<PlacedSticker> describe(const eng::Group& group);
    /// Whether `node` is a free sticker's group.
    static bool isFreeSticker(const eng::Node& node);
    /// A round area a tapped sticker keeps clear of (the figure's face), content units.
    struct Disc {
        eng::Point centre;
        double radius = 0;
    };
    /// Where the faces are on the scene right now.
    void setFaces(std::function<std::vector<Disc>()> faces) { faces_ = std::move(faces); }
    /// The end of a finger on a target of the gestures: a free sticker let go over the
    /// open shelf goes back into it, with a small sound.
    void released(const eng::GroupPtr& target, const eng::TouchEvent& e);
    /// Whether the shelf is open (shown with its band) and `p` lies on its band.
    bool overOpenShelf(eng::Point p) const;
    /// The spot of a sticker `w` × `h` units tapped out of the shelf: the random spot
    /// around the centre, drawn again (and at last searched for) until it is clear.
    eng::Point tappedSpot(double w, double h);

    /// The pink band under the shelf, in the toolbar.
    const eng::GroupPtr& band() const { return band_; }
    /// "add_items_scroll_view", in the toolbar above the band.
    const eng::ScrollViewPtr& shelf() const { return shelf_; }

private:
    /// Tap on a shelf sticker: a copy of it lands on the scene as a free sticker.
    bool addFreeSticker(const eng::TapEvent& e);
    /// A finger on a shelf sticker: up out of the shelf it lifts a copy, sideways it
    /// scrolls the shelf, a short touch stays a tap.
    bool onShelfStickerTouch(const eng::NodePtr& sticker, const eng::TouchEvent& e);
    /// A new free sticker of `file` centred at `spot`, under the toolbar.
    eng::GroupPtr newFreeSticker(const std::string& file, eng::Point spot, bool randomSpot);
    bool spotIsClear(eng::Point p, double w, double h) const;
    /// Tap on a free sticker: a double tap deletes it.
    bool onFreeStickerTap(const std::weak_ptr<eng::Group>& sticker, const eng::TapEvent& e);

    App& app_;
    const StagingLayout& layout_;
    eng::Group& view_;
    eng::GroupPtr toolbar_;
    PinchZoomRotate& pinch_;
    eng::GroupPtr band_;
    eng::ScrollViewPtr shelf_;
    Hooks hooks_;
    std::function<std::vector<Disc>()> faces_;
    /// The finger on a shelf sticker that has not yet said whether it lifts or scrolls.
    int pendingTouch_ = -1;
};

}  // namespace app
