#pragma once
// The dress-up screen's state for the staging phase: where the switch between the phases
// stands, the figure snapshot, the sticker shelf and its band, and the gesture component
// that moves, zooms and turns the snapshot's group and the free stickers.
#include "app/gestures/pinch_zoom_rotate.h"
#include "app/screens/dressup/dressup_screen.h"
#include "app/screens/dressup/staging/layout.h"
#include "engine/widgets/scroll_view.h"

namespace app {

struct DressUpScreen::StagingState {
    /// Dressing → (OK) Finishing → Staging → (replay) Returning → Dressing. Replay is also
    /// taken while Finishing; OK only while Dressing, so the frame is never captured while
    /// it is hidden and a snapshot never removed twice.
    enum class Phase { Dressing, Finishing, Staging, Returning };

    StagingState(App& app, const StagingLayout& layout) : layout(layout), pinch(app) {}

    const StagingLayout& layout;
    /// One for the screen: its destructor takes leftover touch dots off the top level.
    PinchZoomRotate pinch;
    Phase phase = Phase::Dressing;

    /// The figure snapshot while it is on the scene (at most one), in charImagePinchGroup.
    eng::ImagePtr snapshot;
    double orgWidth = 0, orgHeight = 0;  ///< its displayed size right after the capture

    eng::GroupPtr band;        ///< the pink band under the shelf, in the toolbar
    eng::ScrollViewPtr shelf;  ///< "add_items_scroll_view", in the toolbar above the band
};

}  // namespace app
