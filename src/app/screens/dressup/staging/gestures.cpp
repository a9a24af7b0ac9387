// Two-finger moving, zooming and turning of the figure snapshot's group.
#include "app/screens/dressup/staging/staging.h"

namespace app {

void DressUpScreen::attachPinchZoomRotate() {
    if (!charImagePinchGroup_) return;
    StagingState& st = stagingState();
    st.pinch.install(charImagePinchGroup_);
    // While the snapshot flies back onto the frame no new finger takes the group: it is
    // being brought home, and what a finger did now would stay on the emptied group.
    auto gesture = std::move(charImagePinchGroup_->onTouch);
    charImagePinchGroup_->onTouch = [this, gesture = std::move(gesture)](const eng::TouchEvent& e) {
        if (e.phase == eng::TouchPhase::Began && staging_ && staging_->phase == StagingState::Phase::Returning)
            return true;
        return gesture && gesture(e);
    };
    auto wheel = std::move(charImagePinchGroup_->onWheel);
    charImagePinchGroup_->onWheel = [this, wheel = std::move(wheel)](const eng::WheelEvent& e) {
        if (staging_ && staging_->phase == StagingState::Phase::Returning) return true;
        return wheel && wheel(e);
    };
}

}  // namespace app
