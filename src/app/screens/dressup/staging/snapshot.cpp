// The switch between the two phases. OK captures the dressed figure (the figure frame
// with its worn items) into "char.png" and flies that picture, the figure snapshot, into
// the scene; replay brings the snapshot's group home, flies the snapshot back onto the
// frame and gives the dressing back, outfit unchanged.
#include <string>
#include <utility>
#include <vector>

#include "app/screens/dressup/staging/staging.h"
#include "engine/engine.h"

namespace app {
namespace {

using Phase = DressUpScreen::StagingState::Phase;

constexpr const char* kSnapshotFile = "char.png";
constexpr const char* kSnapshotNotKept = "images/snapshot_not_kept.png";
constexpr eng::Color kTransparent{0, 0, 0, 0};
constexpr double kFlightDelayMs = 250, kFlightMs = 650;
constexpr double kGroupHomeMs = 300;
constexpr double kFlightBackMs = 600;

/// The worn items, in the kind's slot order.
std::vector<eng::NodePtr> wornItems(const Outfit& outfit) {
    std::vector<eng::NodePtr> items;
    for (const auto& [slot, worn] : outfit.entries())
        if (worn.node && !worn.node->removed()) items.push_back(worn.node);
    return items;
}

/// Moves `node` from `from` into `to`, keeping its place on the screen. Its own scale and
/// rotation stay: neither the view nor the frame is scaled or turned.
void reparentKeepingPlace(const eng::NodePtr& node, eng::Group& from, eng::Group& to) {
    const eng::Point p = to.contentToLocal(from.localToContent({node->x, node->y}));
    to.insert(node);
    node->x = p.x;
    node->y = p.y;
}

/// Writes the frame, off-screen parts included, on a transparent background into the
/// documents folder. False when nothing was written.
bool captureFrame(App& app, const eng::Container& frame) {
    eng::Engine& engine = app.engine;
    // A link or a folder named like the snapshot stays as it is: no snapshot then.
    if (!engine.documents.canWrite(kSnapshotFile)) return false;
    const auto size = engine.renderer->capture(engine.display, frame, engine.clock.now(),
                                               engine.documents.path(kSnapshotFile), kTransparent, true);
    if (!size) return false;
    engine.events.emit(std::string("capture ") + kSnapshotFile + " " + std::to_string(size->width) + "x" +
                       std::to_string(size->height));
    return true;
}

// The screen the snapshot's proportions were tuned on: a 2048 × 1536 tablet shows
// 1536 ÷ 360 pixels per content unit.
constexpr double kReferencePixelsPerUnit = 1536.0 / 360.0;

/// The snapshot's scale. The rule (the figure's share of the content height over the
/// divisor, times the tablet factor) was made for a capture at the reference screen's
/// pixels per unit; a capture holds the screen's own, so the scale takes that out. The
/// snapshot then stands to the dressed figure as on the reference tablet on any screen,
/// window size or kind of device.
double snapshotScale(const App& app, const StagingLayout& layout, double figureHeight) {
    // The capture draws at the display's pixels per unit (see Renderer::capture).
    const double capturePixelsPerUnit = app.engine.display.metrics().pixelsPerUnit;
    const double s = figureHeight / app.cHeight() / layout.divisor * layout.tabletFactor;
    return capturePixelsPerUnit > 0 ? s * kReferencePixelsPerUnit / capturePixelsPerUnit : s;
}

/// The end of the way home: the snapshot goes, the frame and the worn items come back in
/// the kind's order, and the toolbar fades out.
void endReturn(DressUpScreen& screen, DressUpScreen::StagingState& st) {
    screen.setToolbarVisible(false);
    if (st.snapshot) st.snapshot->removeSelf();
    st.snapshot.reset();
    // The group is home already; a finger that was still down may have nudged it since.
    if (const auto& group = screen.charImagePinchGroup()) {
        group->x = group->y = group->rotation = 0;
        group->xScale = group->yScale = 1;
    }
    if (const auto& frame = screen.figureFrame()) frame->visible = true;
    for (const auto& item : wornItems(screen.outfit())) {
        item->visible = true;
        item->toFront();
    }
    screen.bringOutfitToFront();
    st.phase = Phase::Dressing;
}

}  // namespace

void DressUpScreen::finishFigure() {
    if (!built_ || !figureFrame_ || !charImagePinchGroup_) return;
    StagingState& st = stagingState();
    // Only from the dressing phase: while a return is on its way the frame is hidden and
    // the old snapshot still lies on the scene.
    if (st.phase != Phase::Dressing) return;
    okArmed_ = false;

    const std::vector<eng::NodePtr> items = wornItems(outfit_);
    for (const auto& item : items) reparentKeepingPlace(item, view(), *figureFrame_);
    bringOutfitToFront();
    const bool captured = captureFrame(app, *figureFrame_);
    eng::ImagePtr snapshot;
    if (captured)
        snapshot = display().newImage(charImagePinchGroup_.get(), kSnapshotFile,
                                      eng::LoadOptions{.base = eng::BaseDir::Documents, .cache = false});
    for (const auto& item : items) {
        reparentKeepingPlace(item, *figureFrame_, view());
        item->visible = !snapshot;
    }
    if (!snapshot) {
        // Nothing to stage (the picture could not be written or read): keep dressing, and
        // say so without words.
        bringOutfitToFront();
        okArmed_ = true;
        showNotKept(kSnapshotNotKept, "snapshot_not_kept");
        return;
    }

    // The rule takes the figure's planned height: where the figure was made smaller to fit
    // beside the wardrobe, its capture is smaller already, and the snapshot keeps its
    // proportion to the dressed figure.
    const double s = snapshotScale(app, st.layout, layout_.heightFraction * app.cHeight());
    snapshot->xScale = snapshot->yScale = s;
    snapshot->x = frameCentre_.x;
    snapshot->y = frameCentre_.y;
    st.snapshot = snapshot;
    st.orgWidth = snapshot->width * s;
    st.orgHeight = snapshot->height * s;
    st.phase = Phase::Finishing;

    figureFrame_->visible = false;
    setWardrobeVisible(false);

    eng::TweenProps flight;
    flight.delay = kFlightDelayMs;
    flight.time = kFlightMs;
    flight.easing = eng::Easing::InQuad;
    flight.x = app.centerX();
    flight.y = app.centerY() + st.layout.restOffsetS * s_;
    flight.width = snapshot->width * st.layout.sizeFactor;
    flight.height = snapshot->height * st.layout.sizeFactor;
    flight.onComplete = [this] {
        if (!staging_ || staging_->phase != Phase::Finishing) return;
        staging_->phase = Phase::Staging;
        setToolbarVisible(true);
    };
    app.engine.tweens.to(snapshot, std::move(flight));
}

void DressUpScreen::reopenWardrobe() {
    if (!staging_ || !charImagePinchGroup_) return;
    StagingState& st = *staging_;
    // Replay counts once: a second tap while the snapshot flies home does nothing.
    if ((st.phase != Phase::Finishing && st.phase != Phase::Staging) || !st.snapshot) return;
    const eng::ImagePtr snapshot = st.snapshot;
    // Replay during the flight into the scene: the flight stops where it is.
    app.engine.tweens.cancelFor(snapshot.get());
    st.phase = Phase::Returning;
    // The group goes home: fingers resting on it (with a mouse) are let go.
    st.pinch.release(charImagePinchGroup_.get());
    okArmed_ = true;
    setWardrobeVisible(true);
    charImagePinchGroup_->toFront();

    const double r = snapshot->width > 0 ? st.orgWidth / snapshot->width : snapshot->xScale;
    eng::TweenProps home;
    home.time = kGroupHomeMs;
    home.x = 0;
    home.y = 0;
    home.xScale = 1;
    home.yScale = 1;
    home.rotation = 0;
    home.onComplete = [this, r] {
        if (!staging_ || !staging_->snapshot) return;
        eng::TweenProps back;
        back.time = kFlightBackMs;
        back.easing = eng::Easing::OutQuad;
        back.x = frameCentre_.x;
        back.y = frameCentre_.y;
        back.xScale = r;
        back.yScale = r;
        back.onComplete = [this] {
            if (staging_) endReturn(*this, *staging_);
        };
        app.engine.tweens.to(staging_->snapshot, std::move(back));
    };
    app.engine.tweens.to(charImagePinchGroup_, std::move(home));
}

}  // namespace app
