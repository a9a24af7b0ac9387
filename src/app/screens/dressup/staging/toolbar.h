#pragma once
// The dress-up screen's toolbar: home, replay, the two sticker buttons (each an "off" and
// an "on" picture at one place) and the camera, in one group along the top. It is hidden
// while dressing and fades in once the snapshot has come to rest. The sticker shelf of the
// staging phase lies in the same group, so that it fades and hides with it.
#include <functional>

#include "app/app.h"
#include "engine/display/node.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace app {

class StagingToolbar {
public:
    static constexpr const char* kHome = "home_button";
    static constexpr const char* kReplay = "open_menu_button";
    static constexpr const char* kFriends = "freundinnen_button";
    static constexpr const char* kChest = "additional_button";
    static constexpr const char* kPhoto = "photo_button";

    /// An empty hidden group, not yet in any parent; every button's tap goes to `onTap`.
    StagingToolbar(App& app, std::function<bool(const eng::TapEvent&)> onTap);
    StagingToolbar(const StagingToolbar&) = delete;
    StagingToolbar& operator=(const StagingToolbar&) = delete;

    /// Puts the buttons into the group.
    void build();
    /// The group: the buttons, then what others lay into it.
    const eng::GroupPtr& group() const { return group_; }
    /// Fades the toolbar in (true) or out and then hides it (false), over 400 ms.
    void setVisible(bool visible);
    /// A tap on the scene: shows the toolbar when hidden, hides it when shown.
    void toggle() { setVisible(!group_->visible); }
    /// Lays the toolbar on top of its parent's other children.
    void raise() { group_->toFront(); }
    /// The friends button "on" and the chest button "off" (true), or the other way round.
    void showStickerPair(bool friendsOn);

private:
    eng::ImagePtr newButton(const char* id, const char* picture, double x, bool shown);

    App& app_;
    std::function<bool(const eng::TapEvent&)> onTap_;
    eng::GroupPtr group_;
    eng::ImagePtr home_, replay_, friendsOff_, friendsOn_, chestOff_, chestOn_, photo_;
    eng::TweenId fade_ = 0;
};

}  // namespace app
