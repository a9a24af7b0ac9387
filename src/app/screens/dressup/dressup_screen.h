#pragma once
// The dress-up screen: one implementation for the four kinds (game_meerjungfrau,
// game_elfen, game_einhorn, game_hippo) over their data. The scene fills the screen, the
// figure stands in its frame on the left, the wardrobe panel slides in from the right and
// dragged items snap onto the figure. OK turns the dressed figure into one picture for the
// staging phase (stickers, gestures, photos); replay returns to dressing.
//
// The screen builds the scene (dressup_screen.cpp) and its parts: the wardrobe
// (wardrobe/wardrobe.h), the toolbar (staging/toolbar.h) and the staging part
// (staging/staging.h). It wires them, takes the taps of the toolbar and switches between
// the phases (dressup_phases.cpp). The parts know one another only through what the screen
// hands them.
//
// Ownership: every display object lies in the screen's view (or, for overlays, on the top
// level with the screen's life) and goes with it. The screen owns its physics world and its
// parts. Handlers and tween completions may capture `this` or a part: the view is removed
// (dropping its handlers and tweens) before the screen object is freed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "app/screens/app_screen.h"
#include "app/screens/dressup/dressup_layout.h"
#include "app/screens/dressup/dressup_record.h"
#include "app/screens/dressup/dressup_scene.h"
#include "app/screens/dressup/keep/keeper.h"
#include "app/screens/dressup/staging/staging.h"
#include "app/screens/dressup/staging/toolbar.h"
#include "app/screens/dressup/undo/undo_history.h"
#include "app/screens/dressup/wardrobe/wardrobe.h"
#include "engine/core/scheduler.h"

namespace app {

class DressUpScreen : public AppScreen {
public:
    /// Dressing → (OK) Finishing → Staging → (replay) Returning → Dressing. Replay is also
    /// taken while Finishing; OK only while Dressing, so the frame is never captured while
    /// it is hidden and a snapshot never removed twice.
    enum class Phase { Dressing, Finishing, Staging, Returning };

    DressUpScreen(App& app, const data::Kind& kind, const DressUpLayout& layout);
    ~DressUpScreen() override;

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;
    /// While dressing, the outfit (each worn category and its picture) goes over to the
    /// screen built for another screen size; the staging phases keep theirs (nullopt).
    std::optional<eng::Value> saveLayout() override;
    void restoreLayout(const eng::Value& saved) override;

    /// Slides the wardrobe in (true) or out (false); once it is out the toolbar lies on top.
    void setWardrobeVisible(bool open);
    /// Fades the toolbar in or out (see StagingToolbar::setVisible).
    void setToolbarVisible(bool visible);
    /// OK: the dressed figure becomes one picture that flies into the scene.
    void finishFigure();
    /// Replay: the picture flies back onto the frame and dressing resumes.
    void reopenWardrobe();

    // ---- Read access (the parts are null until create)
    const data::Kind& kind() const { return kind_; }
    const DressUpRecord& record() const { return record_; }
    const DressUpScene& scene() const { return scene_; }
    Phase phase() const { return phase_; }
    bool okArmed() const { return okArmed_; }
    Wardrobe* wardrobe() { return wardrobe_.get(); }
    const Wardrobe* wardrobe() const { return wardrobe_.get(); }
    const StagingToolbar* toolbar() const { return toolbar_.get(); }
    const Staging* staging() const { return staging_.get(); }
    const UndoHistory& undoHistory() const { return history_; }
    const UndoButtons* undoButtons() const { return undoButtons_.get(); }
    /// True when the screen was opened from a photo and staged as photographed.
    bool playedOn() const { return playedOn_; }

private:
    // Build and life cycle (dressup_screen.cpp)
    void buildParts();
    void buildBackground(const std::string& sceneFile);
    void buildFigure();
    /// The figure's stand, its drawing fitted between the screen's edge and the wardrobe.
    FigureStand fitFigure(FigureStand planned, const data::FigureAnatomy& anatomy) const;
    void leaveToScenePicker();
    eng::TimerId track(eng::TimerId id);

    // Taps and phases (dressup_phases.cpp)
    /// The one tap handler of the toolbar, the OK button and the wardrobe back button.
    bool onToolbarTap(const eng::TapEvent& e);
    bool onBackgroundTap();
    /// The end of the way home: the snapshot goes and the outfit comes back.
    void endReturn();

    // What is kept, and undo (dressup_keeping.cpp)
    /// The kept (or named, or photographed) outfit onto the figure, the undo buttons and
    /// the hooks through which the parts tell of the child's changes.
    void wireKeeping();
    /// Builds the wardrobe (with its undo button), slides it in and opens the first category.
    void startWardrobe();
    /// Lays the scene out as the photo it was opened from shows it; false when it cannot.
    bool stageAsPhotographed(const PhotoArrangement& a);
    void onPhotoKept(const std::string& path);
    void undo();
    void startAgain();

    const data::Kind& kind_;
    const DressUpLayout& layout_;
    DressUpRecord record_;
    bool built_ = false;    ///< the scene, the figure and its frame exist
    bool leaving_ = false;  ///< on the way back to the scene picker
    DressUpScene scene_;
    Phase phase_ = Phase::Dressing;
    bool okArmed_ = true;               ///< the OK button reacts only while armed
    std::vector<eng::TimerId> timers_;  ///< pending timers, cancelled when the screen hides

    std::unique_ptr<Wardrobe> wardrobe_;
    std::unique_ptr<StagingToolbar> toolbar_;
    std::unique_ptr<Staging> staging_;
    std::unique_ptr<OutfitKeeper> keeper_;
    UndoHistory history_;
    std::unique_ptr<UndoButtons> undoButtons_;
    std::unique_ptr<UndoSteps> undoSteps_;
    std::optional<PhotoArrangement> playOn_;  ///< the photo's arrangement the screen opens in
    bool playedOn_ = false;
};

/// The factory of dress-up screen `screen` for the screen registry (null screen for a
/// name that is not one of the four).
std::function<std::unique_ptr<eng::Screen>(App&)> dressUpScreenMaker(const std::string& screen);

}  // namespace app
