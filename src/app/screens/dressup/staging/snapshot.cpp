// The figure snapshot. OK captures the dressed figure (the figure frame with its worn items)
// into "char.png" and flies that picture into the scene; replay brings the snapshot's group
// home and flies the snapshot back onto the frame, where the dressing goes on.
#include <string>
#include <utility>
#include <vector>

#include "app/screens/dressup/staging/staging.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kSnapshotFile = "char.png";
constexpr const char* kSnapshotNotKept = "images/snapshot_not_kept.png";
constexpr eng::Color kTransparent{0, 0, 0, 0};
constexpr double kFlightDelayMs = 250, kFlightMs = 650;
constexpr double kGroupHomeMs = 300;
constexpr double kFlightBackMs = 600;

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

}  // namespace

bool Staging::takeSnapshot(const std::vector<eng::NodePtr>& wornItems, double plannedHeight) {
    const auto& frame = scene_.figureFrame;
    for (const auto& item : wornItems) reparentKeepingPlace(item, view_, *frame);
    hooks_.restackOutfit();
    const bool captured = captureFrame(app_, *frame);
    eng::ImagePtr snapshot;
    if (captured)
        snapshot = app_.engine.display.newImage(pinchGroup_.get(), kSnapshotFile,
                                                eng::LoadOptions{.base = eng::BaseDir::Documents, .cache = false});
    for (const auto& item : wornItems) {
        reparentKeepingPlace(item, *frame, view_);
        item->visible = !snapshot;
    }
    if (!snapshot) {
        // Nothing to stage (the picture could not be written or read): the dressing goes
        // on, and a sign says so without words.
        hooks_.restackOutfit();
        camera_.showNotKept(kSnapshotNotKept, "snapshot_not_kept");
        return false;
    }

    // The rule takes the figure's planned height: where the figure was made smaller to fit
    // beside the wardrobe, its capture is smaller already, and the snapshot keeps its
    // proportion to the dressed figure.
    const double s = snapshotScale(app_, layout_, plannedHeight);
    snapshot->xScale = snapshot->yScale = s;
    snapshot->x = scene_.frameCentre.x;
    snapshot->y = scene_.frameCentre.y;
    snapshot_ = snapshot;
    orgWidth_ = snapshot->width * s;
    orgHeight_ = snapshot->height * s;
    return true;
}

void Staging::flySnapshotIn(std::function<void()> onLanded) {
    if (!snapshot_) return;
    eng::TweenProps flight;
    flight.delay = kFlightDelayMs;
    flight.time = kFlightMs;
    flight.easing = eng::Easing::InQuad;
    flight.x = app_.centerX();
    flight.y = app_.centerY() + layout_.restOffsetS * scene_.layoutScale;
    flight.width = snapshot_->width * layout_.sizeFactor;
    flight.height = snapshot_->height * layout_.sizeFactor;
    flight.onComplete = std::move(onLanded);
    app_.engine.tweens.to(snapshot_, std::move(flight));
}

void Staging::landSnapshot() {
    if (!snapshot_) return;
    snapshot_->x = app_.centerX();
    snapshot_->y = app_.centerY() + layout_.restOffsetS * scene_.layoutScale;
    snapshot_->width *= layout_.sizeFactor;
    snapshot_->height *= layout_.sizeFactor;
}

void Staging::stopSnapshot() {
    if (!snapshot_) return;
    // Replay during the flight into the scene: the flight stops where it is.
    app_.engine.tweens.cancelFor(snapshot_.get());
    // The group goes home: fingers resting on it (with a mouse) are let go.
    pinch_.release(pinchGroup_.get());
    handle_.hide();
}

void Staging::flySnapshotHome(std::function<void()> onHome) {
    if (!snapshot_) return;
    pinchGroup_->toFront();
    const double r = snapshot_->width > 0 ? orgWidth_ / snapshot_->width : snapshot_->xScale;
    eng::TweenProps home;
    home.time = kGroupHomeMs;
    home.x = 0;
    home.y = 0;
    home.xScale = 1;
    home.yScale = 1;
    home.rotation = 0;
    home.onComplete = [this, r, onHome = std::move(onHome)] {
        if (!snapshot_) return;
        eng::TweenProps back;
        back.time = kFlightBackMs;
        back.easing = eng::Easing::OutQuad;
        back.x = scene_.frameCentre.x;
        back.y = scene_.frameCentre.y;
        back.xScale = r;
        back.yScale = r;
        back.onComplete = onHome;
        app_.engine.tweens.to(snapshot_, std::move(back));
    };
    app_.engine.tweens.to(pinchGroup_, std::move(home));
}

void Staging::dropSnapshot() {
    if (snapshot_) snapshot_->removeSelf();
    snapshot_.reset();
    // The group is home already; a finger that was still down may have nudged it since.
    if (pinchGroup_) {
        pinchGroup_->x = pinchGroup_->y = pinchGroup_->rotation = 0;
        pinchGroup_->xScale = pinchGroup_->yScale = 1;
    }
}

}  // namespace app
