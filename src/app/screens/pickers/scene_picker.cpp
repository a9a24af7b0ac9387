/*
 * Lets the child choose a scene for the figure picked before, and passes the completed record on
 * to the dress-up screen. create reads the record and builds the fixed parts; the figure's slide
 * and the scene list wait until the screen is fully shown. The SceneKindRow found by type decides
 * the figure's height, the list of scenes and the screen that follows; without one the list stays
 * empty. A tapped thumbnail grows, and the end of that growth switches screens unless hide has
 * cancelled it.
 */
#include "app/screens/pickers/scene_picker.h"

#include "app/data/tables/scenes.h"
#include "app/screens/pickers/character_picker_table.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "app/ui/tween_props.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kBackgroundPath = "images/game_tidewisp/bg.jpg";
constexpr double kBackgroundSize = 1536;
constexpr const char* kBackButton = "back_button";
constexpr const char* kBackButtonPath = "images/back_button.png";
constexpr const char* kArrowPath = "images/game/forward_arrow.png";
constexpr double kArrowWidth = 150, kArrowHeight = 245, kArrowScale = 0.22;
constexpr const char* kShadowPath = "images/game/scenes/scene_small/shadow.png";
constexpr double kShadowWidth = 149, kShadowHeight = 111, kShadowOversize = 1.13;
constexpr const char* kScrollerId = "selectSceneScroller";

// The list: 0.6 × 0.9 of the content area, its right edge 25 units in; thumbnails in two
// columns with 10 units at the sides and between them.
constexpr double kListWidthShare = 0.6, kListHeightShare = 0.9, kListRightMargin = 25;
constexpr double kGap = 10, kThumbAspect = 0.71;
constexpr double kFadeStepMs = 75;

// The keys must equal PickerRow::type, which arrives here in the record. kind_ points into this
// vector, so it must stay unchanged after start-up.
const std::vector<SceneKindRow> kKinds = {
    {"meerjungfrau", true, 0.925, 0.925, "game_meerjungfrau"},
    {"elfe", false, 0.925, 0.925, "game_elfen"},
    {"einhorn", false, 0.5, 0.7, "game_einhorn"},
    {"hippokampus", true, 0.65, 0.7, "game_hippo"},
};

}  // namespace

const SceneKindRow* sceneKindRow(const std::string& type) {
    for (const auto& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

void ScenePicker::create(const eng::Value& params) {
    char_ = params.get("char").asString();
    path_ = params.get("path").asString();
    type_ = params.get("type").asString();
    // Null for an unknown kind; buildFigure then uses its default share and buildSceneList does
    // nothing.
    kind_ = sceneKindRow(type_);
    app.log(type_ + " " + char_);
    // Comes before buildArrow, which scales the arrow by the cover_ found here.
    buildBackground();
    buildFigure();
    buildScroller();
    buildBackButton();
    buildArrow();
}

void ScenePicker::buildBackground() {
    auto bg = display().newImageRect(&view(), kBackgroundPath, kBackgroundSize, kBackgroundSize);
    cover_ = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
    if (!bg) return;
    bg->xScale = bg->yScale = cover_;
    bg->x = app.centerX();
    bg->y = app.centerY();
}

void ScenePicker::buildFigure() {
    if (path_.empty()) return;
    figure_ = display().newImage(&view(), path_);
    if (!figure_ || figure_->height <= 0) return;
    double share = 0.925;
    if (kind_) share = app.device.isTablet ? kind_->heightOnTablet : kind_->heightElsewhere;
    figure_->id = char_;
    // Scales to a share of the screen height whatever the picture's own size: a picture 1000 high
    // at share 0.925 on a height of 640 gets 592 / 1000 = 0.592.
    figure_->xScale = figure_->yScale = share * app.cHeight() / figure_->height;
    figure_->visible = false;
    figure_->y = app.centerY();
    figure_->x = -(figure_->width * figure_->xScale / 2 + 10);  // wholly beyond the left edge
}

void ScenePicker::buildScroller() {
    eng::ScrollViewOptions o;
    o.id = kScrollerId;
    o.width = kListWidthShare * app.cWidth();
    o.height = kListHeightShare * app.cHeight();
    // x is the list's centre. With W = 1000 the list is 600 wide and centred at 1000 − 25 − 300 =
    // 675, so its right edge lies at 975.
    o.x = app.cWidth() - kListRightMargin - o.width / 2;
    o.y = app.centerY();
    o.horizontalScrollDisabled = true;
    o.friction = 0.975;
    o.isBounceEnabled = false;
    o.hideScrollBar = true;
    o.backgroundColor = SELECT_SCENE_SCROLL_VIEW_BG_COLOR;
    o.topPadding = 5;
    o.bottomPadding = 10;
    scroller_ = eng::newScrollView(app.engine, &view(), o);
}

void ScenePicker::buildBackButton() {
    auto back =
        newButton160(display(), &view(), kBackButtonPath, kBackButton, CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE);
    if (!back) return;
    back->onTap = [this](const eng::TapEvent&) { return onBackTap(); };
}

void ScenePicker::buildArrow() {
    // A hint only: no handler, so a tap on it reaches nothing.
    auto arrow = display().newImageRect(&view(), kArrowPath, kArrowWidth, kArrowHeight);
    if (!arrow) return;
    const double scale = kArrowScale * cover_;
    const double listBottom = app.centerY() + kListHeightShare * app.cHeight() / 2;
    arrow->id = "arrow";
    arrow->xScale = arrow->yScale = scale;
    arrow->x = app.cWidth() - kArrowWidth * scale / 2 - 10;
    arrow->y = listBottom - kArrowHeight * scale / 2;
    arrow->rotation = 90;
}

void ScenePicker::show(eng::Phase phase) {
    if (phase != eng::Phase::Did) return;
    if (figure_) {
        // Set again on each show, because an earlier visit left the figure at its resting place.
        figure_->x = -(figure_->width * figure_->xScale / 2 + 10);
        figure_->visible = true;
        app.engine.tweens.to(figure_, xTo(0.2 * app.cWidth(), 750, 500, eng::Easing::OutQuad));
    }
    buildSceneList();
}

void ScenePicker::hide(eng::Phase phase) {
    // Only the first selection's growth may navigate.
    if (phase == eng::Phase::Will) app.engine.tweens.cancelAll();
}

void ScenePicker::buildSceneList() {
    // Past this check thumbnails exist only together with a kind, which is why onSceneTap may use
    // kind_ untested.
    if (!scroller_ || !kind_) return;
    for (auto& t : thumbnails_) {  // shown again while still loaded: the list starts anew
        t.frame->removeSelf();
        // The shadow is a sibling of the frame in the list and has to be removed on its own; the
        // picture sits inside the frame and goes with it.
        if (t.shadow) t.shadow->removeSelf();
    }
    thumbnails_.clear();
    const auto& scenes = kind_->isUnderwater ? data::SCENES_TIDEWISP_WATER() : data::SCENES_TIDEWISP_LAND();
    const double L = scroller_->options().width;
    // Three gaps: left, middle and right. For L = 600, w = 570 / 2 = 285; the columns are centred
    // at 152.5 and 447.5, which leaves 295 to 305 free between them.
    const double w = (L - 3 * kGap) / 2, h = kThumbAspect * w;
    double y = h / 2;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const bool left = i % 2 == 0;
        addThumbnail(int(i) + 1, scenes[i], left ? w / 2 + kGap : L - w / 2 - kGap, y, w, h);
        // y moves on only after the right-hand thumbnail, so two share a row; an odd last scene
        // stands alone on the left.
        if (!left) y += h + kGap;
    }
    scroller_->scrollToPosition(std::nullopt, 0, 50);
}

void ScenePicker::addThumbnail(int index, const std::string& file, double x, double y, double w, double h) {
    eng::Group* list = &scroller_->content();
    // The shadow goes in first, so it lies under its frame.
    auto shadow = display().newImageRect(list, kShadowPath, kShadowWidth, kShadowHeight);
    if (shadow) {
        // Makes the shadow 1.13 times as wide as the thumbnail: for w = 285 about 322.
        shadow->xScale = shadow->yScale = w / kShadowWidth * kShadowOversize;
        shadow->x = x + 1;
        shadow->y = y + 1;
        shadow->alpha = 0;
    }
    auto frame = display().newContainer(list, w, h);
    frame->id = std::to_string(index);
    frame->x = x;
    frame->y = y;
    frame->onTap = [this](const eng::TapEvent& e) { return onSceneTap(e); };
    auto picture = display().newImage(frame.get(), std::string(data::SCENE_TIDEWISP_SMALL_PATH) + file);
    if (picture && picture->height > 0) {
        picture->xScale = picture->yScale = h / picture->height;  // wider parts are cut by the frame
        picture->alpha = 0;
    }
    // Appended in scene order, since onSceneTap derives the scene number from the position in this
    // vector.
    thumbnails_.push_back({frame, shadow});

    // The index starts at 1, so the thumbnails fade in one after another: the first after 75 ms,
    // the fourth after 300 ms.
    const double delay = index * kFadeStepMs;
    app.engine.tweens.to(shadow, alphaTo(1, 250, delay, eng::Easing::InQuad));
    app.engine.tweens.to(picture, alphaTo(1, 275, delay, eng::Easing::InQuad));
}

bool ScenePicker::onSceneTap(const eng::TapEvent& e) {
    for (size_t i = 0; i < thumbnails_.size(); ++i) {
        const Thumbnail& t = thumbnails_[i];
        // Compared by node, not by id. A target that is no frame of the list falls through without
        // effect.
        if (t.frame != e.target) continue;
        eng::Value record = eng::Value::object();
        record.set("char", char_);
        record.set("path", path_);
        record.set("type", type_);
        // Scene numbers start at 1: the first thumbnail gives 1.
        record.set("sceneIndex", int(i) + 1);
        record.set("isUnderwater", kind_->isUnderwater);
        app.playButtonAudio();
        const std::string target = kind_->dressUpScreen;
        eng::TweenProps grow = scaleTo(1.1, 400, 100, eng::Easing::InQuad);
        // Passed as a copy before onComplete is set, so only the frame's tween switches screens.
        // Setting the callback first would ask for the switch twice.
        app.engine.tweens.to(t.shadow, grow);
        grow.onComplete = [this, target, record, alive = guard()] {
            if (!alive.expired()) app.switchTo(target, "slideLeft", record);
        };
        app.engine.tweens.to(t.frame, std::move(grow));
        break;
    }
    return true;
}

std::string ScenePicker::backTarget() const {
    // Takes precedence over the kind, so back returns to the picker where a figure was last
    // tapped.
    if (!app.state.lastCharacterPicker.empty()) return app.state.lastCharacterPicker;
    // Opened without a picker before it: the picker of the record's kind.
    for (const auto& row : pickerRows())
        if (row.type == type_) return row.screen;
    // Reached when no picker was remembered and the type matches no row.
    return "home_game_tidewisp";
}

bool ScenePicker::onBackTap() {
    app.playButtonAudio();
    app.switchTo(backTarget(), "slideRight", {}, PAGE_TRANSITION_TIME + 100);
    return true;
}

}  // namespace app
