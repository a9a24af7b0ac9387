#pragma once
// The sticker shelf along the bottom of the staging phase, on its pink band, and the free
// stickers it adds to the scene. Band and shelf are children of the toolbar, so they fade
// and hide with it; a free sticker is a group of the screen's view that the gesture
// component moves, zooms and turns, and a double tap deletes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

    /// The pink band under the shelf, in the toolbar.
    const eng::GroupPtr& band() const { return band_; }
    /// "add_items_scroll_view", in the toolbar above the band.
    const eng::ScrollViewPtr& shelf() const { return shelf_; }

private:
    /// Tap on a shelf sticker: a copy of it lands on the scene as a free sticker.
    bool addFreeSticker(const eng::TapEvent& e);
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
};

}  // namespace app
