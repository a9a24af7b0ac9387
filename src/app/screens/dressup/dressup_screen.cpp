#include "app/screens/dressup/dressup_screen.h"

#include "app/data/tables/scenes.h"
#include "app/screens/dressup/scene_sparkles.h"
#include "app/utils/image_helper.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kScenePicker = "select_scene";
constexpr double kFigureFadeDelayMs = 500;
constexpr double kFigureFadeMs = 500;
// The hotspot is a sensor for the physics, not a picture: a clear fill, so that it never
// darkens the scene or a photo of it.
constexpr eng::Color kHotspotFill{0, 0, 0, 0};
constexpr double kHotspotAlpha = 0.01;
// Content units kept free between the figure's drawing and the screen's or the panel's edge.
constexpr double kFigureMargin = 4;

}  // namespace

DressUpScreen::DressUpScreen(App& a, const data::Kind& kind, const DressUpLayout& layout)
    : AppScreen(a), kind_(kind), layout_(layout), outfit_(kind.slots) {
    physics_ = app.engine.physics.createWorld(0, 0);
    // Several fingers may drag items (and later turn the snapshot) at once.
    app.engine.input.setMultitouch(true);
    app.state.selectedCategory.clear();
}

DressUpScreen::~DressUpScreen() = default;

void DressUpScreen::create(const eng::Value& params) {
    record_ = readDressUpRecord(params, layout_.alwaysLand);
    buildDressUpScreen();
    if (!built_) {
        // Without a usable scene there is nothing to dress on: straight on to the scene
        // picker, once this switch has settled.
        track(after(0, [this] { leaveToScenePicker(); }));
    }
}

void DressUpScreen::buildDressUpScreen() {
    wardrobeLayer_ = std::make_shared<eng::Group>();
    if (record_.sceneIndex) {
        buildBackground(data::sceneFile(record_.underwaterList, *record_.sceneIndex));
        // The mermaid and hippocampus screens log their scene index, whichever list it is in.
        const bool logIndex = kind_.type == "meerjungfrau" || kind_.type == "hippokampus";
        addSceneSparkles(app, view(), c_, record_.underwaterList, *record_.sceneIndex, logIndex);
        buildFigure();
        view().insert(wardrobeLayer_);
        built_ = true;
    }
    charImagePinchGroup_ = display().newGroup(&view());
    charImagePinchGroup_->id = "char_image_pinch_group";
    app.state.charImagePinchGroup = charImagePinchGroup_;
    attachPinchZoomRotate();

    buttonGroup_ = std::make_shared<eng::Group>();
    buttonGroup_->visible = false;
    app.state.buttonGroup = buttonGroup_;
    buildToolbar();
    buildStickerShelfBase();
    view().insert(buttonGroup_);
}

void DressUpScreen::buildBackground(const std::string& sceneFile) {
    background_ = display().newImage(&view(), data::SCENE_TIDEWISP_PATH + sceneFile);
    c_ = ImageHelper::getBackgroundScaleFactor(app.device, background_.get());
    s_ = c_ * app.device.IPHONE_X_SCALE_FACTOR;
    if (!background_) return;
    background_->xScale = background_->yScale = c_;
    background_->x = app.centerX();
    background_->y = app.centerY();
    background_->onTap = [this](const eng::TapEvent&) { return onBackgroundTap(); };
}

void DressUpScreen::buildFigure() {
    figureFrame_ = display().newContainer(&view(), 0, 0);
    if (record_.path) figure_ = display().newImage(figureFrame_.get(), *record_.path);
    FigureStand stand{1, kFrameCentreShare * app.cWidth() + layout_.frameShiftXS * s_};
    double figureW = 0, figureH = 0;
    if (figure_ && figure_->height > 0) {
        stand.scale = app.cHeight() * layout_.heightFraction / figure_->height;
        if (const data::FigureAnatomy* anatomy = data::anatomyOfImage(*record_.path))
            stand = fitFigure(stand, *anatomy);
        g_ = stand.scale;
        figure_->xScale = figure_->yScale = g_;
        figure_->alpha = 0;
        figureW = figure_->width * g_;
        figureH = figure_->height * g_;
    }
    frameCentre_ = {stand.centreX, app.centerY()};
    figureFrame_->width = figureW + layout_.frameExtraWidthS * s_;
    figureFrame_->height = figureH + layout_.frameExtraHeight;
    figureFrame_->x = frameCentre_.x;
    figureFrame_->y = frameCentre_.y;

    hotspot_ = display().newRect(&view(), frameCentre_.x, frameCentre_.y, figureFrame_->width, figureFrame_->height);
    hotspot_->id = "char_hotspot";
    hotspot_->fill = kHotspotFill;
    hotspot_->alpha = kHotspotAlpha;
    physics_->addStaticRect(hotspot_, 0, 0, 0);
}

FigureStand DressUpScreen::fitFigure(FigureStand planned, const data::FigureAnatomy& anatomy) const {
    // Between the visible screen's left edge and the wardrobe panel's, a little inside both.
    const double left = app.engine.display.metrics().screenOriginX + kFigureMargin;
    const double right = app.cWidth() - wardrobeGeometry(app.device, s_).panelWidth - kFigureMargin;
    return fitBesideWardrobe(planned, anatomy.width, anatomy.drawing, left, right);
}

void DressUpScreen::show(eng::Phase phase) {
    if (phase != eng::Phase::Did || !built_) return;
    if (!figure_) {
        track(after(kFigureFadeDelayMs + kFigureFadeMs, [this] { startDressing(); }));
        return;
    }
    eng::TweenProps fade;
    fade.alpha = 1;
    fade.delay = kFigureFadeDelayMs;
    fade.time = kFigureFadeMs;
    fade.onComplete = [this] { startDressing(); };
    app.engine.tweens.to(figure_, std::move(fade));
}

void DressUpScreen::startDressing() {
    if (wardrobe_) return;
    buildWardrobePanel();
    openCategory(kind_.firstCategory, true);
    app.state.selectedCategory = kind_.firstCategory;
}

void DressUpScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    if (hotspot_) physics_->removeBody(hotspot_.get());
    app.engine.tweens.cancelAll();
    for (eng::TimerId id : timers_) app.engine.scheduler.cancel(id);
    timers_.clear();
}

void DressUpScreen::destroy() {
    // The shared groups belong to this screen: a later screen must not find them.
    if (app.state.buttonGroup == buttonGroup_) app.state.buttonGroup.reset();
    if (app.state.charImagePinchGroup == charImagePinchGroup_) app.state.charImagePinchGroup.reset();
}

eng::TimerId DressUpScreen::track(eng::TimerId id) {
    timers_.push_back(id);
    return id;
}

void DressUpScreen::leaveToScenePicker() {
    if (leaving_) return;
    leaving_ = true;
    app.switchTo(kScenePicker, "slideRight", record_.backRecord());
}

void DressUpScreen::buildWardrobePanel() {
    if (wardrobe_ || !built_) return;
    WardrobePanel::Hooks hooks;
    hooks.onButtonTap = [this](const eng::TapEvent& e) { return onToolbarTap(e); };
    hooks.onItem = [this](const eng::ImagePtr& item, const std::string& category, const std::string& path) {
        prepareItem(item, category, path);
    };
    wardrobe_ = std::make_unique<WardrobePanel>(app, kind_, *wardrobeLayer_, s_, std::move(hooks));
    wardrobe_->build();
    setWardrobeVisible(true);
}

void DressUpScreen::openCategory(const std::string& id, bool resetScroll) {
    if (wardrobe_) wardrobe_->openCategory(id, resetScroll);
}

std::function<std::unique_ptr<eng::Screen>(App&)> dressUpScreenMaker(std::string screen) {
    return [screen](App& a) -> std::unique_ptr<eng::Screen> {
        const data::Kind* kind = data::kindByScreen(screen);
        const DressUpLayout* layout = dressUpLayout(screen);
        if (!kind || !layout) return nullptr;
        return std::make_unique<DressUpScreen>(a, *kind, *layout);
    };
}

}  // namespace app
