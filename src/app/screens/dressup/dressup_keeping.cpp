// What the dress-up screen keeps for the child and takes back for it: the outfit put on
// when the figure is entered (kept, named by the record, or photographed), kept again at
// every change; undo over the visit's changes; start again; and a photo's arrangement,
// kept with the photo and laid out again when the child plays on from it.
#include <utility>

#include "app/screens/dressup/dressup_screen.h"
#include "app/ui/buttons.h"
#include "engine/engine.h"

namespace app {

void DressUpScreen::wireKeeping() {
    keeper_ = std::make_unique<OutfitKeeper>(app, kind_, record_.character.value_or(""));

    undoButtons_ = std::make_unique<UndoButtons>(app, [this](const eng::TapEvent& e) { return onToolbarTap(e); });
    undoButtons_->buildInToolbar(*toolbar_->group());
    history_.setOnChange([this] { undoButtons_->setEnabled(!history_.empty()); });

    UndoSteps::Hooks hooks;
    hooks.dressAs = [this](const KeptOutfit& outfit) {
        wardrobe_->changeTo(outfit, true);
        keeper_->keep(wardrobe_->keptOutfit());
    };
    hooks.reopenWardrobe = [this] { reopenWardrobe(); };
    hooks.finishFigure = [this] { finishFigure(); };
    hooks.placeSticker = [this](const PlacedSticker& s) { return staging_->shelf().placeSticker(s); };
    hooks.release = [this](const eng::Group* g) { staging_->pinch().release(g); };
    hooks.snapshotGroup = [this] { return staging_->pinchGroup(); };
    hooks.describe = [](const eng::Group& g) { return StickerShelf::describe(g); };
    undoSteps_ = std::make_unique<UndoSteps>(app, history_, view(), std::move(hooks));

    wardrobe_->setOnChange([this](const KeptOutfit& before) {
        keeper_->keep(wardrobe_->keptOutfit());
        undoSteps_->outfitChanged(before);
    });
    staging_->shelf().setHooks({[this](const eng::GroupPtr& g) { undoSteps_->stickerPlaced(g); },
                                [this](const eng::GroupPtr& g) { undoSteps_->stickerDeleting(g); }});
    staging_->pinch().onGesture = [this](const eng::GroupPtr& g, bool ended) {
        if (phase_ == Phase::Staging) undoSteps_->gesture(g, ended);
    };

    if (!built_) return;
    if (record_.playOn) {
        playOn_ = playableArrangement(app, *record_.playOn);
        if (playOn_ && playOn_->screen != kind_.screen) playOn_.reset();
    }
    const std::optional<KeptOutfit> outfit = playOn_ ? playOn_->outfit : keeper_->entering(record_.outfit);
    if (outfit) {
        wardrobe_->changeTo(*outfit, false);
        // What the child now plays with is what the figure keeps.
        if (playOn_ || !record_.outfit.isNull()) keeper_->keep(wardrobe_->keptOutfit());
    }
    if (playOn_ && stageAsPhotographed(*playOn_)) return;
    // The outfit comes with the figure as it fades in.
    for (const auto& item : wardrobe_->wornItems()) item->alpha = 0;
}

void DressUpScreen::startWardrobe() {
    wardrobe_->start();
    // The panel's opening raised the figure above the whitened scene: a kept outfit too.
    wardrobe_->showWorn();
    const WardrobePanel* panel = wardrobe_->panel();
    if (!panel || !panel->panelGroup()) return;
    // Undo, start again, OK along the panel's top edge.
    const WardrobeGeometry& geo = panel->geometry();
    undoButtons_->buildInWardrobe(*panel->panelGroup(), geo.okX - 2 * (BUTTON_SIZE_160 + BUTTON_EDGE_MARGIN), geo.okY);
}

bool DressUpScreen::stageAsPhotographed(const PhotoArrangement& a) {
    if (scene_.figure) scene_.figure->alpha = 1;
    if (!staging_->takeSnapshot(wardrobe_->wornItems(), layout_.heightFraction * app.cHeight())) return false;
    staging_->landSnapshot();
    const eng::GroupPtr& group = staging_->pinchGroup();
    group->x = a.snapshotGroup.x;
    group->y = a.snapshotGroup.y;
    group->xScale = a.snapshotGroup.xScale;
    group->yScale = a.snapshotGroup.yScale;
    group->rotation = a.snapshotGroup.rotation;
    for (size_t i = 0; i < a.stickers.size(); ++i) {
        auto sticker = staging_->shelf().placeSticker(a.stickers[i]);
        if (sticker && static_cast<int>(i) < a.stickersBelowSnapshot)
            view().insertAt(static_cast<size_t>(view().indexOf(group.get())), sticker);
    }
    scene_.figureFrame->visible = false;
    okArmed_ = false;
    phase_ = Phase::Staging;
    playedOn_ = true;
    // Shown at once, sliding in with the screen (a fade would be cut short by the picture
    // view's hiding, which stops every tween).
    toolbar_->group()->visible = true;
    toolbar_->group()->alpha = 1;
    return true;
}

void DressUpScreen::onPhotoKept(const std::string& path) {
    if (!staging_->pinchGroup()) return;
    keepArrangement(app, path,
                    arrangementOf(kind_.screen, record_, wardrobe_->keptOutfit(), view(), *staging_->pinchGroup()));
}

void DressUpScreen::undo() { history_.undo(); }

void DressUpScreen::startAgain() {
    if (phase_ != Phase::Dressing) return;
    const KeptOutfit before = wardrobe_->keptOutfit();
    if (before.empty()) return;
    wardrobe_->changeTo({}, true);
    keeper_->keep({});
    undoSteps_->outfitChanged(before);
}

}  // namespace app
