#pragma once
// The dress-up screen: one implementation for the four kinds (game_meerjungfrau,
// game_elfen, game_einhorn, game_hippo) over their data. The scene fills the screen, the
// figure stands in its frame on the left, the wardrobe panel slides in from the right and
// dragged items snap onto the figure. OK turns the dressed figure into one picture for the
// staging phase (stickers, gestures, photos); replay returns to dressing.
//
// The class is split over several files, one concept each: dressup_screen.cpp (build, life
// cycle, the way back), dressup_phases.cpp (toolbar, wardrobe slide, taps), wardrobe/ (panel
// and dressing), and the staging files staging/snapshot.cpp, staging/stickers.cpp,
// staging/photo.cpp and staging/gestures.cpp.
//
// Ownership: every display object lies in the screen's view and goes with it. The screen
// owns its physics world. Handlers and tween completions may capture `this`: the view is
// removed (dropping its handlers and tweens) before the screen object is freed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "app/screens/app_screen.h"
#include "app/screens/dressup/dressup_layout.h"
#include "app/screens/dressup/dressup_record.h"
#include "app/screens/dressup/wardrobe/flight.h"
#include "app/screens/dressup/wardrobe/item.h"
#include "app/screens/dressup/wardrobe/outfit.h"
#include "app/screens/dressup/wardrobe/panel.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"

namespace app {

class DressUpScreen : public AppScreen {
public:
    DressUpScreen(App& app, const data::Kind& kind, const DressUpLayout& layout);
    ~DressUpScreen() override;

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;
    void destroy() override;

    // ---- Frame and phases
    /// Fades the toolbar in (true) or out and then hides it (false), over 400 ms.
    void setToolbarVisible(bool visible);
    /// Slides the wardrobe panel in (true) or out (false) and restacks the view.
    void setWardrobeVisible(bool open);
    /// The one tap handler of the toolbar, the OK button and the wardrobe back button.
    bool onToolbarTap(const eng::TapEvent& e);

    // ---- Wardrobe and dressing
    /// Builds the wardrobe panel and slides it in.
    void buildWardrobePanel();
    /// Rebuilds the item scroller for category `id` (see WardrobePanel::openCategory).
    void openCategory(const std::string& id, bool resetScroll = true);
    /// Restacks the worn items in the kind's order; the last one raised ends on top.
    void bringOutfitToFront();

    // ---- Staging phase (the figure snapshot, stickers, gestures and photos)
    /// OK: the dressed figure becomes one picture that flies into the scene.
    void finishFigure();
    /// Replay: the picture flies back onto the frame and dressing resumes.
    void reopenWardrobe();
    /// Fills the sticker shelf with the collection of toolbar button `buttonId`.
    void openStickerShelf(const std::string& buttonId);
    /// The shelf's band and an empty hidden shelf, built last into the toolbar.
    void buildStickerShelfBase();
    /// The camera's timer: runs takePhoto.
    void saveScreen();
    /// Writes the scene into the gallery and shows the preview.
    void takePhoto();
    /// Something the child made could not be written or kept: `picture` (its button's
    /// sign with a cross, no words to read) in the middle of the screen for a moment,
    /// with object id `id`. The play goes on beneath it.
    void showNotKept(const char* picture, const char* id);
    /// Installs the gesture handling of charImagePinchGroup.
    void attachPinchZoomRotate();

    // ---- Read access
    const data::Kind& kind() const { return kind_; }
    const DressUpRecord& record() const { return record_; }
    double coverScale() const { return c_; }
    double layoutScale() const { return s_; }
    double figureScale() const { return g_; }
    eng::Point frameCentre() const { return frameCentre_; }
    const std::shared_ptr<eng::Container>& figureFrame() const { return figureFrame_; }
    const eng::ImagePtr& figure() const { return figure_; }
    const eng::RectPtr& hotspot() const { return hotspot_; }
    bool isWardrobeOpen() const { return isWardrobeOpen_; }
    const eng::GroupPtr& wardrobeLayer() const { return wardrobeLayer_; }
    const WardrobePanel* wardrobe() const { return wardrobe_.get(); }
    const Outfit& outfit() const { return outfit_; }
    const eng::GroupPtr& buttonGroup() const { return buttonGroup_; }
    const eng::GroupPtr& charImagePinchGroup() const { return charImagePinchGroup_; }
    bool okArmed() const { return okArmed_; }
    const std::shared_ptr<eng::PhysicsWorld>& physics() const { return physics_; }

private:
    /// The toolbar's pictures; each pair's "on" image lies over its "off" image.
    struct Toolbar {
        eng::ImagePtr home, replay, friendsOff, friendsOn, chestOff, chestOn, photo;
    };

    // Build (dressup_screen.cpp)
    void buildDressUpScreen();
    void buildBackground(const std::string& sceneFile);
    void buildFigure();
    /// The figure's stand, its drawing fitted between the screen's edge and the wardrobe.
    FigureStand fitFigure(FigureStand planned, const data::FigureAnatomy& anatomy) const;
    void leaveToScenePicker();
    void startDressing();
    eng::TimerId track(eng::TimerId id);

    // Toolbar and taps (dressup_phases.cpp)
    void buildToolbar();
    eng::ImagePtr newToolbarButton(const std::string& id, const std::string& picture, double x, bool shown);
    void showStickerPair(bool friendsOn);
    bool onBackgroundTap();
    void onPhotoTap();

    // Dressing (wardrobe/dressing.cpp)
    void prepareItem(const eng::ImagePtr& item, const std::string& category, const std::string& path);
    bool onItemTouch(const std::shared_ptr<WardrobeItem>& item, const eng::TouchEvent& e);
    void liftItem(const std::shared_ptr<WardrobeItem>& item, const eng::ImagePtr& node, const eng::TouchEvent& e);
    void dropItem(WardrobeItem& item, const eng::ImagePtr& node);
    void onItemCollision(const std::shared_ptr<WardrobeItem>& item, const eng::Collision& c);
    void flyToFigure(const eng::ImagePtr& node, const Flight& f);
    eng::ImagePtr addItemCopy(const eng::ImagePtr& item, const std::string& path);
    void wear(const eng::NodePtr& node, const std::string& slot, const std::string& category);
    bool onWornItemTap(const std::string& category, const eng::TapEvent& e);
    void setSwipeArrowVisible(bool visible);

    // The kind and the record
    const data::Kind& kind_;
    const DressUpLayout& layout_;
    DressUpRecord record_;
    bool built_ = false;    ///< the scene, the figure and its frame exist
    bool leaving_ = false;  ///< on the way back to the scene picker

    // Scales: cover scale c, layout scale s = c × IPHONE_X_SCALE_FACTOR, figure scale g
    double c_ = 1, s_ = 1, g_ = 1;

    std::shared_ptr<eng::PhysicsWorld> physics_;
    eng::ImagePtr background_;
    eng::ImagePtr figure_;
    std::shared_ptr<eng::Container> figureFrame_;
    eng::Point frameCentre_;
    eng::RectPtr hotspot_;

    bool isWardrobeOpen_ = false;
    eng::GroupPtr wardrobeLayer_;
    std::unique_ptr<WardrobePanel> wardrobe_;
    Outfit outfit_;

    eng::GroupPtr buttonGroup_;          ///< the toolbar, also app.state.buttonGroup
    eng::GroupPtr charImagePinchGroup_;  ///< the snapshot's group, also app.state.charImagePinchGroup
    Toolbar toolbar_;
    bool okArmed_ = true;  ///< the OK button reacts only while armed
    eng::TweenId toolbarFade_ = 0;
    std::vector<eng::TimerId> timers_;  ///< pending timers, cancelled when the screen hides

    // ==== Staging phase: snapshot, sticker shelf, free stickers, gestures ==============
    // (staging/snapshot.cpp, staging/stickers.cpp, staging/gestures.cpp; the state is
    // defined in staging/staging.h)
public:
    struct StagingState;
    /// The staging phase's state; null until the screen is built.
    const StagingState* staging() const { return staging_.get(); }

private:
    struct StagingStateDeleter {
        void operator()(StagingState* s) const;
    };
    StagingState& stagingState();
    /// Tap on a shelf sticker: a copy of it lands on the scene as a free sticker.
    bool addFreeSticker(const eng::TapEvent& e);
    /// Tap on a free sticker: a double tap deletes it.
    bool onFreeStickerTap(const std::weak_ptr<eng::Group>& sticker, const eng::TapEvent& e);
    std::unique_ptr<StagingState, StagingStateDeleter> staging_;
    // ==== end of the staging phase ======================================================
};

/// The factory of dress-up screen `screen` for the screen registry (null screen for a
/// name that is not one of the four).
std::function<std::unique_ptr<eng::Screen>(App&)> dressUpScreenMaker(std::string screen);

}  // namespace app
