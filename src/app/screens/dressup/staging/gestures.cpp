// Moving, zooming and turning of the figure snapshot's group: with the fingers, and with
// one finger on the turn handle.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/data/tables/figure_anatomy.h"

#include "app/screens/dressup/staging/staging.h"

namespace app {

Staging::Staging(App& app, eng::Screen& screen, const StagingLayout& layout, const DressUpScene& scene,
                 eng::GroupPtr pinchGroup, const eng::GroupPtr& toolbar, Hooks hooks)
    : app_(app),
      view_(screen.view()),
      layout_(layout),
      scene_(scene),
      pinchGroup_(std::move(pinchGroup)),
      hooks_(std::move(hooks)),
      pinch_(app, toolbar, pinchGroup_),
      shelf_(app, layout, view_, toolbar, pinch_),
      camera_(app, screen, toolbar, hooks_.later, hooks_.photoKept),
      handle_(app, view_, toolbar, pinch_) {
    pinch_.onTouchBegan = [this](const eng::GroupPtr& target) { handle_.touched(target); };
    pinch_.onTouchEnded = [this](const eng::GroupPtr& target, const eng::TouchEvent& e) { shelf_.released(target, e); };
    shelf_.setFaces([this] { return faces(); });
    attachGestures();
}

std::vector<StickerShelf::Disc> Staging::faces() const {
    std::vector<StickerShelf::Disc> out;
    const auto& frame = scene_.figureFrame;
    if (!snapshot_ || snapshot_->removed() || !scene_.figure || !frame || frame->width <= 0 || frame->height <= 0)
        return out;
    const data::FigureAnatomy* anatomy = data::anatomyOfImage(scene_.figure->imagePath);
    if (!anatomy) return out;
    // The snapshot is the frame captured whole, the figure drawn at its centre: a figure
    // pixel lies at (its offset from the image centre × the figure scale) frame units from
    // the snapshot's centre, and a frame unit is snapshot width ÷ frame width of its pixels.
    const double g = scene_.figureScale;
    const double kx = snapshot_->width / frame->width, ky = snapshot_->height / frame->height;
    for (const data::Part part : {data::Part::Head, data::Part::Muzzle}) {
        if (!anatomy->has(part)) continue;
        const data::Region& r = anatomy->part(part);
        const eng::Point local{anatomy->relX(part) * g * kx, anatomy->relY(part) * g * ky};
        const eng::Point centre = snapshot_->localToContent(local);
        const double reach = std::max(r.rx, r.ry) * g;
        const eng::Point edge = snapshot_->localToContent({local.x + reach * kx, local.y});
        out.push_back({centre, std::hypot(edge.x - centre.x, edge.y - centre.y)});
    }
    return out;
}

void Staging::attachGestures() {
    if (!pinchGroup_) return;
    // While the snapshot flies back onto the frame no new finger takes the group: it is
    // being brought home, and what a finger did now would stay on the emptied group.
    auto gesture = std::move(pinchGroup_->onTouch);
    pinchGroup_->onTouch = [this, gesture = std::move(gesture)](const eng::TouchEvent& e) {
        if (e.phase == eng::TouchPhase::Began && hooks_.homing()) return true;
        return gesture && gesture(e);
    };
    auto wheel = std::move(pinchGroup_->onWheel);
    pinchGroup_->onWheel = [this, wheel = std::move(wheel)](const eng::WheelEvent& e) {
        if (hooks_.homing()) return true;
        return wheel && wheel(e);
    };
}

}  // namespace app
