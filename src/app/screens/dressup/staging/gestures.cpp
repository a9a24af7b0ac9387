// Moving, zooming and turning of the figure snapshot's group: with the fingers, and with
// one finger on the turn handle.
#include <utility>

#include "app/screens/dressup/staging/staging.h"

namespace app {

Staging::Staging(App& app, eng::Screen& screen, const StagingLayout& layout, const DressUpScene& scene,
                 eng::GroupPtr pinchGroup, eng::GroupPtr toolbar, Hooks hooks)
    : app_(app),
      view_(screen.view()),
      layout_(layout),
      scene_(scene),
      pinchGroup_(std::move(pinchGroup)),
      hooks_(std::move(hooks)),
      pinch_(app, toolbar, pinchGroup_),
      shelf_(app, layout, view_, toolbar, pinch_),
      camera_(app, screen, toolbar, hooks_.later),
      handle_(app, view_, toolbar, pinch_) {
    pinch_.onTouchBegan = [this](const eng::GroupPtr& target) { handle_.touched(target); };
    attachGestures();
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
