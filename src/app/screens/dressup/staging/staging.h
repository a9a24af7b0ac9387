#pragma once
// The staging part of the dress-up screen: the figure snapshot (the dressed figure captured
// into one picture that flies into the scene and back, staging/snapshot.cpp), the gestures
// that move, zoom and turn it and the free stickers (staging/gestures.cpp), the sticker
// shelf (StickerShelf) and the camera (Camera). It reads the scene the screen built and
// asks the screen, through its hooks, for what belongs to the wardrobe or to the screen.
//
// Ownership: the snapshot, the stickers and the overlays are display objects of the
// screen's view or of the top level and go with the screen. Handlers and tween completions
// capture `this`: the screen removes its view before it frees this part.
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/gestures/pinch_zoom_rotate.h"
#include "app/screens/dressup/dressup_scene.h"
#include "app/screens/dressup/staging/layout.h"
#include "app/screens/dressup/staging/photo.h"
#include "app/screens/dressup/staging/stickers.h"
#include "app/screens/dressup/staging/turn_handle.h"
#include "engine/display/node.h"
#include "engine/screens/screen.h"

namespace app {

class Staging {
public:
    struct Hooks {
        /// Restacks the worn items in the kind's order, also while the frame holds them.
        std::function<void()> restackOutfit;
        /// True while the snapshot is being brought home: its group then takes no new finger.
        std::function<bool()> homing;
        /// Runs `fn` after `ms` milliseconds on a timer of the screen.
        std::function<void(double ms, std::function<void()> fn)> later;
        /// A photo has been kept at `path` (relative to the documents folder); may be empty.
        std::function<void(const std::string& path)> photoKept;
    };

    /// Installs the gestures on `pinchGroup` (the snapshot's group, in the screen's view).
    /// `toolbar` is the screen's toolbar group: the shelf lies in it, the camera hides it,
    /// and no gesture takes a click meant for it.
    Staging(App& app, eng::Screen& screen, const StagingLayout& layout, const DressUpScene& scene,
            eng::GroupPtr pinchGroup, const eng::GroupPtr& toolbar, Hooks hooks);
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // ---- The snapshot (staging/snapshot.cpp)
    /// Captures the figure frame with `wornItems` into "char.png" and lays the picture on
    /// the frame, in the pinch group, scaled for a figure as high as the layout plans it
    /// (`plannedHeight`). False, with a sign saying so, when nothing could be written or
    /// read: the worn items are then shown as before.
    bool takeSnapshot(const std::vector<eng::NodePtr>& wornItems, double plannedHeight);
    /// Flies the snapshot into the scene; `onLanded` when it has arrived.
    void flySnapshotIn(std::function<void()> onLanded);
    /// Stops the snapshot where it is and lets go of the fingers on its group.
    void stopSnapshot();
    /// Brings the group home, then flies the snapshot back onto the frame; `onHome` then.
    void flySnapshotHome(std::function<void()> onHome);
    /// Removes the snapshot and puts its group back as it was at the start.
    void dropSnapshot();
    /// Lays the snapshot where the flight into the scene ends, at once (a scene played on
    /// from a photo).
    void landSnapshot();

    // ---- The shelf and the camera
    /// The shelf's band and an empty hidden shelf, into the toolbar.
    void buildShelf() { shelf_.build(); }
    /// Fills the shelf with the collection of toolbar button `buttonId`.
    void openShelf(const std::string& buttonId) { shelf_.open(buttonId); }
    /// The camera button: a photo a moment later.
    void pressCamera() {
        handle_.hide();  // never in a photo
        camera_.press();
    }

    // ---- Read access
    const eng::GroupPtr& pinchGroup() const { return pinchGroup_; }
    const PinchZoomRotate& pinch() const { return pinch_; }
    const StickerShelf& shelf() const { return shelf_; }
    StickerShelf& shelf() { return shelf_; }
    PinchZoomRotate& pinch() { return pinch_; }
    /// The one-finger zoom and turn handle of the touched picture.
    const TurnHandle& turnHandle() const { return handle_; }
    /// The snapshot while it is on the scene (at most one), in the pinch group.
    const eng::ImagePtr& snapshot() const { return snapshot_; }
    /// The snapshot's displayed size right after the capture.
    double orgWidth() const { return orgWidth_; }
    double orgHeight() const { return orgHeight_; }

private:
    void attachGestures();
    /// The figure's face on the snapshot (head, and muzzle for the horses), content units.
    std::vector<StickerShelf::Disc> faces() const;

    App& app_;
    eng::Group& view_;
    const StagingLayout& layout_;
    const DressUpScene& scene_;
    eng::GroupPtr pinchGroup_;
    Hooks hooks_;
    /// One for the screen: its destructor takes leftover touch dots off the top level.
    PinchZoomRotate pinch_;
    StickerShelf shelf_;
    Camera camera_;
    TurnHandle handle_;
    eng::ImagePtr snapshot_;
    double orgWidth_ = 0, orgHeight_ = 0;
};

}  // namespace app
