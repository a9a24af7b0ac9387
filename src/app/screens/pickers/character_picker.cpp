/*
 * Turns one PickerRow into a screen and carries a tap on a figure through to the scene picker. The
 * backgrounds are built first because they set k_, the scale by which figures, decorations and
 * rings are placed. A tapped figure grows; when that ends, its record goes to goOn, which switches
 * after a delay, or waits in waitingChoice_ while packageListener_ is non-zero. followPackage
 * releases the waiting record once the package is complete. Leaving the screen cancels tweens,
 * delay timers and the waiting record together, so no half-finished choice navigates later.
 */
#include "app/screens/pickers/character_picker.h"

#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "app/ui/package_ring.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kBackButton = "back_button";
constexpr const char* kBackButtonPath = "images/back_button.png";
// Counted from goOn, not from the tap: with the package ready, a tap switches after about 250 +
// 500 = 750 ms.
constexpr double kSelectionDelayMs = 500;
constexpr double kGrowthMs = 250;

/// The two figures' swings: figure 1 between +8 and −8 degrees, figure 2 between −10 and
/// +10; each swing starts a shorter vertical move, so the figure rests at its ends.
struct SwingRow {
    double firstAngle, swingMs, moveMs;
};
// The vertical move leaves a rest of 6000 − 5000 = 1000 ms for figure 1 and 7000 − 5500 = 1500 ms
// for figure 2. Keep moveMs below swingMs: swing reads the settled y when it starts the next move.
constexpr SwingRow kSwings[2] = {{8, 6000, 5000}, {-10, 7000, 5500}};

}  // namespace

// row_ is kept as a reference, so the row must outlive the screen. The rows handed out by
// pickerRow do, as they live in a function-local static.
CharacterPicker::CharacterPicker(App& a, const PickerRow& row) : AppScreen(a), row_(row) {
    app.engine.display.background = {0, 0, 0, 1};
    if (IS_TEST_MODE) app.engine.screens.setDebug(true);
}

void CharacterPicker::create(const eng::Value&) {
    buildBackgrounds();
    buildFigures();
    buildDecorations();
    buildBackButton();
    if (!app.engine.packs.ready(row_.type)) {
        // The child picked this kind: its package comes before the others still to come.
        app.engine.packs.want(row_.type);
        // Needs the figures in place: each ring starts at its figure's position.
        buildWaitingRings();
        // A non-zero packageListener_ is also the sign that the package is still awaited;
        // selectFigure tests it when a growth ends.
        packageListener_ = app.engine.scheduler.addFrameListener([this] { followPackage(); }, guard());
    }
}

void CharacterPicker::buildWaitingRings() {
    for (const eng::ImagePtr& figure : figures_)
        if (figure) rings_.push_back({PackageRing(display(), &view(), figure->x, figure->y, k_), figure});
}

void CharacterPicker::followPackage() {
    const double share = app.engine.packs.share(row_.type);
    if (share < 1) {
        for (Ring& r : rings_) {
            r.ring.light(share);
            // The ring stays over its figure as the figure sways.
            r.ring.moveTo(r.figure->x, r.figure->y);
        }
        return;
    }
    // From here the wait is over. The id goes back to 0 so that a figure whose growth ends later
    // calls goOn directly instead of storing a choice that nobody would pick up.
    app.engine.scheduler.removeFrameListener(packageListener_);
    packageListener_ = 0;
    for (Ring& r : rings_) r.ring.remove();
    rings_.clear();
    // Filled only if a growth ended during the wait. Both figures can be tapped in that time; the
    // later record then replaces the earlier one.
    if (waitingChoice_) {
        const eng::Value record = std::move(*waitingChoice_);
        waitingChoice_.reset();
        goOn(record);
    }
}

void CharacterPicker::goOn(const eng::Value& record) {
    // A list and not a single id, because each of the two figures can be tapped once and so start
    // its own timer; hide cancels whatever is left. The lambda holds its own copy of the record.
    pendingSelections_.push_back(
        after(kSelectionDelayMs, [this, record] { app.switchTo("select_scene", "slideLeft", record); }));
}

void CharacterPicker::buildBackgrounds() {
    // Every background takes the cover scale of the first one, which also sets k.
    double cover = 1;
    for (const auto& path : row_.backgrounds) {
        auto bg = display().newImageRect(&view(), path, PICKER_BACKGROUND_WIDTH, PICKER_BACKGROUND_HEIGHT);
        if (backgrounds_.empty()) cover = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
        if (bg) {
            bg->id = "background";
            bg->xScale = bg->yScale = cover;
            bg->x = app.centerX();
            bg->y = app.centerY();
            bg->visible = row_.backgrounds.size() == 1;  // a random one is shown on each show
        }
        // A picture that failed to load is stored as null too, so that index i keeps matching
        // background number i + 1 in chooseBackground.
        backgrounds_.push_back(bg);
    }
    // Only what stands on the background takes the extra iphoneXScale factor; the background
    // itself keeps the plain cover scale.
    k_ = cover * app.device.iphoneXScale;
}

void CharacterPicker::buildFigures() {
    // The shift is zero except on the tall phones. There dSign moves the figures towards each
    // other, +d for the left one and −d for the right one.
    const double d = app.device.isIphoneX ? row_.inwardShiftK * k_ : 0;
    for (size_t i = 0; i < 2; ++i) {
        const PickerFigure& f = row_.figures[i];
        auto figure = display().newImageRect(&view(), f.picture.path, f.picture.width, f.picture.height);
        figures_[i] = figure;
        if (!figure) continue;
        figure->id = f.id;
        figure->xScale = figure->yScale = row_.figureScaleK * k_;
        // Example: meerjungfrau_01 with W = 1000, centre 500 and k = 1 lands at 500 − 0.25 · 1000
        // = 250, and on a tall phone 100 further in, at 350. Its partner goes from 750 to 650.
        figure->x = f.cxFactor * app.centerX() + f.wFactor * app.cWidth() + f.kOffsetX * k_ + f.dSign * d;
        figure->y = app.centerY() + f.kOffsetY * k_;
        figure->onTap = [this](const eng::TapEvent& e) { return onPickerTap(e); };
    }
}

void CharacterPicker::buildDecorations() {
    eng::Point first;
    for (size_t i = 0; i < row_.decorations.size(); ++i) {
        const PickerDecoration& d = row_.decorations[i];
        const double scale = d.scaleK * k_;
        // Placed from the stated size, so a missing picture never moves the others.
        const double w = d.picture.width * scale, h = d.picture.height * scale;
        // Example with W = 1000, H = 600, k = 1 and the first decoration of select_meerjungfrau: w
        // = 455 · 0.2 = 91 and h = 92, so the centre is (1000 − 91 − 30, 600 − 92 − 5) = (879,
        // 503). The second one, offset by 50 and 40, sits at (929, 543).
        eng::Point centre = i == 0 ? eng::Point{app.cWidth() - d.widthShare * w + d.kOffsetX * k_,
                                                app.cHeight() - d.heightShare * h + d.kOffsetY * k_}
                                   : eng::Point{first.x + d.kOffsetX * k_, first.y + d.kOffsetY * k_};
        if (i == 0) first = centre;
        auto deco = display().newImageRect(&view(), d.picture.path, d.picture.width, d.picture.height);
        // Nulls are kept here as well: chooseBackground pairs decorations_[i] with
        // row_.decorations[i].
        decorations_.push_back(deco);
        if (!deco) continue;
        deco->id = "decoration";
        deco->xScale = deco->yScale = scale;
        deco->x = centre.x;
        deco->y = centre.y;
        // Decorations tied to one background stay hidden until chooseBackground has drawn a
        // number.
        deco->visible = d.background == 0;
    }
}

void CharacterPicker::buildBackButton() {
    auto back =
        newButton160(display(), &view(), kBackButtonPath, kBackButton, CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE);
    if (!back) return;
    back->onTap = [this](const eng::TapEvent& e) { return onPickerTap(e); };
}

void CharacterPicker::chooseBackground() {
    // Numbers run from 1 to match PickerDecoration::background, where 0 means independent of the
    // draw. In select_einhorn a 2 shows the second background and the decoration marked 2, and
    // hides the pair marked 1.
    const long chosen = app.engine.random.range(1, long(backgrounds_.size()));
    for (size_t i = 0; i < backgrounds_.size(); ++i)
        if (backgrounds_[i]) backgrounds_[i]->visible = long(i) + 1 == chosen;
    for (size_t i = 0; i < decorations_.size(); ++i) {
        const int bg = row_.decorations[i].background;
        if (decorations_[i] && bg != 0) decorations_[i]->visible = bg == chosen;
    }
}

void CharacterPicker::show(eng::Phase phase) {
    // Drawn in the Will phase, so the choice stands before the screen comes into view; with a
    // single background there is nothing to draw.
    if (phase == eng::Phase::Will && backgrounds_.size() > 1) chooseBackground();
    // The sway starts anew on each show, since hide cancels all tweens, the endless swing
    // included.
    if (phase == eng::Phase::Did && row_.sway) {
        startSway(0);
        startSway(1);
    }
}

void CharacterPicker::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    // A selection whose growth or delay has not run out never navigates.
    app.engine.tweens.cancelAll();
    for (eng::TimerId id : pendingSelections_) app.engine.scheduler.cancel(id);
    pendingSelections_.clear();
    waitingChoice_.reset();
}

void CharacterPicker::startSway(size_t figure) {
    const double amplitude = figure == 0 ? row_.sway->amplitude1 : row_.sway->amplitude2;
    sway_[figure] = {kSwings[figure].firstAngle, kSwings[figure].swingMs, kSwings[figure].moveMs, amplitude, true};
    swing(figure);
}

// Starts one rotation and one vertical move. The end of the rotation flips the angle and calls
// swing again, which keeps the chain going until the tween is cancelled or the screen is gone.
// Figure 1 turns to 8, −8, 8 and so on.
void CharacterPicker::swing(size_t figure) {
    const eng::ImagePtr& node = figures_[figure];
    if (!node) return;
    Sway& s = sway_[figure];
    eng::TweenProps turn;
    turn.rotation = s.angle;
    turn.time = s.swingMs;
    turn.easing = eng::Easing::InOutBack;
    turn.onComplete = [this, figure, alive = guard()] {
        // The callback can outlive the screen, so the guard is tested before any member is
        // touched.
        if (alive.expired()) return;
        sway_[figure].angle = -sway_[figure].angle;
        swing(figure);
    };
    app.engine.tweens.to(node, std::move(turn));
    eng::TweenProps lift;
    // Relative to the current y, and up and down alternate: with amplitude 15 the figure rises by
    // 15, then comes back to where it began. Smaller y is higher.
    lift.y = node->y + (s.up ? -s.amplitude : s.amplitude);
    lift.time = s.moveMs;
    lift.easing = eng::Easing::InOutBounce;
    app.engine.tweens.to(node, std::move(lift));
    s.up = !s.up;
}

bool CharacterPicker::onPickerTap(const eng::TapEvent& e) {
    if (!e.target) return true;
    // The back button and both figures share this handler; an id other than the back button's
    // means a figure.
    if (e.target->id == kBackButton) {
        app.switchTo("home_game_tidewisp", "slideRight", {}, PAGE_TRANSITION_TIME + 100);
    } else {
        selectFigure(e.target);
    }
    app.playButtonAudio(1.0);
    return true;
}

void CharacterPicker::selectFigure(const eng::NodePtr& figure) {
    figure->onTap = nullptr;  // a second tap on it counts for nothing
    eng::Value record = eng::Value::object();
    record.set("char", figure->id);
    // The scene picker loads its large figure from this path.
    record.set("path", figure->imagePath);
    record.set("type", row_.type);
    // Remembered for the way back: ScenePicker::backTarget reads it.
    app.state.lastCharacterPicker = row_.screen;
    eng::TweenProps grow;
    // Growth is added to the scale, not multiplied: with k = 1, select_meerjungfrau goes from 0.75
    // to 0.77.
    grow.xScale = figure->xScale + row_.growth;
    grow.yScale = figure->yScale + row_.growth;
    grow.time = kGrowthMs;
    // Whether to wait is decided here and not at the tap, so a package that arrives during the
    // growth no longer delays the choice.
    grow.onComplete = [this, record, alive = guard()] {
        if (alive.expired()) return;
        // Without the kind's pictures the next screens would be empty: the choice waits.
        if (packageListener_ != 0)
            waitingChoice_ = record;
        else
            goOn(record);
    };
    app.engine.tweens.to(figure, std::move(grow));
}

std::unique_ptr<eng::Screen> makeCharacterPicker(App& app, const std::string& screen) {
    const PickerRow* row = pickerRow(screen);
    if (!row) return nullptr;
    return std::make_unique<CharacterPicker>(app, *row);
}

}  // namespace app
