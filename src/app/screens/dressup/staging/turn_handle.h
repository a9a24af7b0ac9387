#pragma once
// The one-finger handle of the staging phase: when a finger lands on the snapshot or a free
// sticker, a round handle appears at the picture's lower right corner; dragging it zooms
// and turns the picture about its centre, within the fingers' scale limits, so that a
// child who cannot pinch yet can do with one finger what two fingers do. It goes 3 s after
// the last touch of the picture or the handle.
//
// The handle lies in the screen's view just beneath the toolbar (never drawn over it, and
// kept out of the toolbar's buttons and shelf), follows its picture each frame, and is
// taken out of the tree when it goes, so a photo or a tree dump shows it only while shown.
//
// Ownership: the handle's node belongs to the view; its frame listener is dropped when
// the handle goes or this object is freed, and it holds the picture weakly.
#include <memory>

#include "app/app.h"
#include "app/gestures/pinch_zoom_rotate.h"
#include "engine/core/scheduler.h"
#include "engine/display/node.h"
#include "engine/input/input.h"

namespace app {

class TurnHandle {
public:
    static constexpr const char* kId = "turn_handle";
    /// How long the handle stays after the last touch.
    static constexpr double kShownMs = 3000;

    /// `view` holds the pictures and the toolbar; `pinch` tells whether fingers hold one.
    TurnHandle(App& app, eng::Group& view, eng::GroupPtr toolbar, const PinchZoomRotate& pinch);
    ~TurnHandle();
    TurnHandle(const TurnHandle&) = delete;
    TurnHandle& operator=(const TurnHandle&) = delete;

    /// A finger landed on `target` (a group whose first child is its picture): the handle
    /// shows at its corner, or moves there from another picture.
    void touched(const eng::GroupPtr& target);
    /// Takes the handle away at once (replay, a photo).
    void hide();

    /// The handle while it is shown, else null.
    const eng::GroupPtr& node() const { return node_; }
    /// The picture it turns (null when hidden).
    eng::GroupPtr target() const { return target_.lock(); }
    /// Its radius in content units: 9 mm across on this screen at least.
    double radius() const { return radius_; }

private:
    void build();
    void follow();
    void onFrame();
    bool onTouch(const eng::TouchEvent& e);
    /// The picture's centre and its lower right corner, in content units.
    bool pictureCentre(eng::Point& centre) const;
    bool pictureCorner(eng::Point& corner) const;

    App& app_;
    eng::Group& view_;
    eng::GroupPtr toolbar_;
    const PinchZoomRotate& pinch_;
    double radius_;
    eng::GroupPtr node_;
    std::weak_ptr<eng::Group> target_;
    eng::ListenerId listener_ = 0;
    double lastTouchMs_ = 0;

    // The drag of the handle: where it began, as seen from the picture's centre.
    struct Drag {
        int touchId = -1;
        eng::Point centre;         ///< the picture's centre, content units
        double startDistance = 0;  ///< finger to centre at the start
        double lastAngle = 0;      ///< the finger's direction at the last move
        double turned = 0;         ///< degrees turned since the start
        double startScale = 1, startRotation = 0;
        eng::Point startPosition;  ///< the group's position in its parent
        eng::Point finger;         ///< where the finger is now; the handle stays under it
    };
    Drag drag_;
    bool dragging_ = false;
};

}  // namespace app
