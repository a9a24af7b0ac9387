/*
 * Builds the dress-up scene and runs its beginning and end: create() reads the record and builds
 * the scene, the figure and the parts, show() fades the figure in and then starts the wardrobe,
 * and hide() stops what is still running. The background comes first, because its scales size the
 * figure's frame and the wardrobe panel that the figure must stand clear of. The wardrobe and the
 * staging part share one scene object and reach back through callbacks that hold this screen. The
 * current phase decides what they may do, and built_ tells whether there is a scene at all.
 */
#include "app/screens/dressup/dressup_screen.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/data/tables/scenes.h"
#include "app/screens/dressup/scene_sparkles.h"
#include "app/ui/image_helper.h"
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
    : AppScreen(a), kind_(kind), layout_(layout) {
    scene_.physics = app.engine.physics.createWorld(0, 0);
    // Several fingers may drag items (and later turn the snapshot) at once.
    app.engine.input.setMultitouch(true);
    app.state.selectedCategory.clear();
}

DressUpScreen::~DressUpScreen() = default;

void DressUpScreen::create(const eng::Value& params) {
    record_ = readDressUpRecord(params, layout_.alwaysLand);
    // The parts are made even when the scene index is missing; built_ then stays false, and show()
    // and restoreLayout() do nothing.
    buildParts();
    if (!built_) {
        // Without a usable scene there is nothing to dress on: straight on to the scene
        // picker, once this switch has settled.
        track(after(0, [this] { leaveToScenePicker(); }));
    }
}

// Gives {"outfit": [{category, path}, ...]} in the order of the outfit's entries, and nothing
// outside the dressing phase, when the figure is being staged or is on its way there or back.
// Paint is not part of it; restoreLayout() relies on the kept outfit for that.
std::optional<eng::Value> DressUpScreen::saveLayout() {
    if (phase_ != Phase::Dressing) return std::nullopt;
    eng::Value outfit = eng::Value::array();
    if (wardrobe_) {
        std::vector<std::string> seen;
        for (const auto& [slot, worn] : wardrobe_->outfit().entries()) {
            if (!worn.node || worn.node->removed()) continue;
            // One category can fill several slots; its first entry stands for all of them, so it
            // is put on once when restored.
            if (std::find(seen.begin(), seen.end(), worn.category) != seen.end()) continue;  // a copy
            seen.push_back(worn.category);
            eng::Value item = eng::Value::object();
            item.set("category", worn.category);
            item.set("path", worn.node->imagePath);
            outfit.push(std::move(item));
        }
    }
    eng::Value saved = eng::Value::object();
    saved.set("outfit", std::move(outfit));
    return saved;
}

// Must run after create(), which has already dressed the figure in the kept outfit. Only items
// that differ from it in category or picture are put on, so restoring the same layout twice adds
// nothing.
void DressUpScreen::restoreLayout(const eng::Value& saved) {
    if (!built_ || !wardrobe_) return;
    for (const eng::Value& item : saved.get("outfit").elements()) {
        const std::string category = item.get("category").asString(), path = item.get("path").asString();
        // What the kept outfit already put on stays as it is, paint and all.
        const auto& entries = wardrobe_->outfit().entries();
        // The entries are fetched anew for each saved item, because wearNow() in an earlier round
        // may have changed them.
        const bool worn = std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            const WornItem& w = entry.second;
            return w.node && !w.node->removed() && w.category == category && w.node->imagePath == path;
        });
        if (!worn) wardrobe_->wearNow(category, path);
    }
}

// The order matters: staging needs the pinch group and the toolbar's group, and wireKeeping()
// needs all three parts, since it puts the undo button into the built toolbar and may already
// stage a photo's arrangement. The toolbar's group goes into the view last.
void DressUpScreen::buildParts() {
    wardrobe_ = std::make_unique<Wardrobe>(app, kind_, scene_, view(), record_.variant(),
                                           [this](const eng::TapEvent& e) { return onToolbarTap(e); });
    if (record_.sceneIndex) {
        // readDressUpRecord() checked the index against this same list, so it names an existing
        // entry.
        buildBackground(data::sceneFile(record_.underwaterList, *record_.sceneIndex));
        // The mermaid and hippocampus screens log their scene index, whichever list it is in.
        const bool logIndex = kind_.type == "meerjungfrau" || kind_.type == "hippokampus";
        addSceneSparkles(app, view(), scene_.coverScale, record_.underwaterList, *record_.sceneIndex, logIndex);
        buildFigure();
        view().insert(wardrobe_->layer());
        built_ = true;
    }
    auto pinchGroup = display().newGroup(&view());
    pinchGroup->id = "char_image_pinch_group";
    toolbar_ = std::make_unique<StagingToolbar>(app, [this](const eng::TapEvent& e) { return onToolbarTap(e); });
    Staging::Hooks hooks;
    hooks.restackOutfit = [this] { wardrobe_->restack(); };
    hooks.homing = [this] { return phase_ == Phase::Returning; };
    // Staging's delayed calls go through track(), so that hide() cancels them with the screen's
    // own.
    hooks.later = [this](double ms, std::function<void()> fn) { track(after(ms, std::move(fn))); };
    hooks.photoKept = [this](const std::string& path) { onPhotoKept(path); };
    staging_ = std::make_unique<Staging>(app, *this, stagingLayoutOrPlain(kind_.screen), scene_, pinchGroup,
                                         toolbar_->group(), std::move(hooks));
    toolbar_->build();
    wireKeeping();
    staging_->buildShelf();
    view().insert(toolbar_->group());
}

void DressUpScreen::buildBackground(const std::string& sceneFile) {
    scene_.background = display().newImage(&view(), data::SCENE_TIDEWISP_PATH + sceneFile);
    // Both scales are set before the check for a missing picture, because the frame and the
    // sparkles use them either way.
    scene_.coverScale = ImageHelper::getBackgroundScaleFactor(app.device, scene_.background.get());
    scene_.layoutScale = scene_.coverScale * app.device.iphoneXScale;
    if (!scene_.background) return;
    scene_.background->xScale = scene_.background->yScale = scene_.coverScale;
    scene_.background->x = app.centerX();
    scene_.background->y = app.centerY();
    scene_.background->onTap = [this](const eng::TapEvent&) { return onBackgroundTap(); };
}

void DressUpScreen::buildFigure() {
    scene_.figureFrame = display().newContainer(&view(), 0, 0);
    if (record_.path) scene_.figure = display().newImage(scene_.figureFrame.get(), *record_.path);
    FigureStand stand{1, kFrameCentreShare * app.cWidth() + layout_.frameShiftXS * scene_.layoutScale};
    double figureW = 0, figureH = 0;
    if (scene_.figure && scene_.figure->height > 0) {
        stand.scale = app.cHeight() * layout_.heightFraction / scene_.figure->height;
        if (const data::FigureAnatomy* anatomy = data::anatomyOfImage(*record_.path))
            stand = fitFigure(stand, *anatomy);
        scene_.figureScale = stand.scale;
        scene_.figure->xScale = scene_.figure->yScale = scene_.figureScale;
        // Hidden until show() fades it in, or until stageAsPhotographed() shows it at once.
        scene_.figure->alpha = 0;
        figureW = scene_.figure->width * scene_.figureScale;
        figureH = scene_.figure->height * scene_.figureScale;
    }
    // Taken after the fitting, so that the frame and the hotspot follow a figure that was moved
    // aside.
    scene_.frameCentre = {stand.centreX, app.centerY()};
    scene_.figureFrame->width = figureW + layout_.frameExtraWidthS * scene_.layoutScale;
    scene_.figureFrame->height = figureH + layout_.frameExtraHeight;
    scene_.figureFrame->x = scene_.frameCentre.x;
    scene_.figureFrame->y = scene_.frameCentre.y;

    // A child of the view, not of the frame: hiding the frame while staging does not hide the
    // hotspot.
    scene_.hotspot = display().newRect(&view(), scene_.frameCentre.x, scene_.frameCentre.y, scene_.figureFrame->width,
                                       scene_.figureFrame->height);
    scene_.hotspot->id = "char_hotspot";
    scene_.hotspot->fill = kHotspotFill;
    scene_.hotspot->alpha = kHotspotAlpha;
    scene_.physics->addStaticRect(scene_.hotspot, 0, 0, 0);
}

FigureStand DressUpScreen::fitFigure(FigureStand planned, const data::FigureAnatomy& anatomy) const {
    // Between the visible screen's left edge and the wardrobe panel's, a little inside both.
    const double left = app.engine.display.metrics().screenOriginX + kFigureMargin;
    // The panel's width depends on the layout scale, so buildBackground() must have run.
    const double right = app.cWidth() - wardrobeGeometry(app.device, scene_.layoutScale).panelWidth - kFigureMargin;
    return fitBesideWardrobe(planned, anatomy.width, anatomy.drawing, left, right);
}

void DressUpScreen::show(eng::Phase phase) {
    // A screen opened from a photo is already in its staging phase; its wardrobe is started later
    // by setWardrobeVisible().
    if (phase != eng::Phase::Did || !built_ || playedOn_) return;
    if (!scene_.figure) {
        // With no figure to fade, the wardrobe still starts after the same 500 + 500 = 1000 ms.
        track(after(kFigureFadeDelayMs + kFigureFadeMs, [this] { startWardrobe(); }));
        return;
    }
    eng::TweenProps fade;
    fade.alpha = 1;
    fade.delay = kFigureFadeDelayMs;
    fade.time = kFigureFadeMs;
    fade.onComplete = [this] { startWardrobe(); };
    // A kept outfit is on the figure already and comes with it.
    for (const auto& item : wardrobe_->wornItems())
        app.engine.tweens.to(item, {.alpha = 1, .time = fade.time, .delay = fade.delay});
    // Comes after the items' tweens, which copy the time and delay before the properties are moved
    // away. Its completion starts the wardrobe.
    app.engine.tweens.to(scene_.figure, std::move(fade));
}

// Runs before the screen goes: tweens and timers hold callbacks into this screen, which must not
// fire once it has left. cancelAll() stops the engine's tweens as a whole, not just those started
// here.
void DressUpScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    if (scene_.hotspot) scene_.physics->removeBody(scene_.hotspot.get());
    app.engine.tweens.cancelAll();
    for (eng::TimerId id : timers_) app.engine.scheduler.cancel(id);
    timers_.clear();
}

// Ids stay in the list until hide(), even those of timers that have already run.
eng::TimerId DressUpScreen::track(eng::TimerId id) {
    timers_.push_back(id);
    return id;
}

// Leaves once: a second call, from a tap or from the timer set in create(), finds leaving_ set,
// and onToolbarTap() ignores further taps.
void DressUpScreen::leaveToScenePicker() {
    if (leaving_) return;
    leaving_ = true;
    app.switchTo(kScenePicker, "slideRight", record_.backRecord());
}

// The returned maker keeps its own copy of the name and looks up the kind and layout at each call;
// it gives nullptr when either is unknown.
std::function<std::unique_ptr<eng::Screen>(App&)> dressUpScreenMaker(const std::string& screen) {
    return [screen](App& a) -> std::unique_ptr<eng::Screen> {
        const data::Kind* kind = data::kindByScreen(screen);
        const DressUpLayout* layout = dressUpLayout(screen);
        if (!kind || !layout) return nullptr;
        return std::make_unique<DressUpScreen>(a, *kind, *layout);
    };
}

}  // namespace app
