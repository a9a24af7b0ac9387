#include "engine/screens/screen_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"

namespace eng {

namespace {

/// A transition effect: where the entering view starts, as a fraction of the visible
/// screen (the leaving view moves the opposite way), and whether the two views fade.
struct Effect {
    std::string_view name;
    double dx, dy;
    bool fade;
};

constexpr Effect kEffects[] = {
    {"crossFade", 0, 0, true},    {"slideLeft", 1, 0, false},  // the new screen comes in from the right
    {"slideRight", -1, 0, false},                              // ... from the left
    {"slideUp", 0, 1, false},                                  // ... from below
    {"slideDown", 0, -1, false},                               // ... from above
};

/// Null for an unknown name: the switch cuts.
const Effect* findEffect(const std::string& name) {
    for (const auto& e : kEffects)
        if (e.name == name) return &e;
    return nullptr;
}

void placeView(Group& view, double x, double y, double alpha) {
    view.x = x;
    view.y = y;
    view.alpha = alpha;
}

}  // namespace

struct ScreenManager::Transition {
    uint64_t serial = 0;
    std::weak_ptr<Screen> from, to;
    const Effect* effect = nullptr;
    double startMs = 0, timeMs = 0;
    TimerId end = 0;
    ListenerId frames = 0;
};

ScreenManager::ScreenManager(Engine& engine) : engine_(engine) {}
ScreenManager::~ScreenManager() { clear(); }

void ScreenManager::registerScreen(const std::string& name, Factory f) { factories_[name] = std::move(f); }

bool ScreenManager::isRegistered(const std::string& name) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second;
}

void ScreenManager::debugLog(const std::string& text) const {
    if (debug_) engine_.log.write("screen: " + text);
}

void ScreenManager::build(const std::shared_ptr<Screen>& s, const Value& params) {
    s->created_ = true;
    s->record_ = params;
    debugLog("create " + s->name_ + (params.isNull() ? "" : " " + params.toJson()));
    s->create(params);
}

bool ScreenManager::currentRebuildable() const {
    const std::shared_ptr<Screen> shown = current_.lock();
    return !shown || shown->saveLayout().has_value();
}

bool ScreenManager::rebuildCurrent() {
    while (transition_) finishTransition();
    std::shared_ptr<Screen> shown = current_.lock();
    if (!shown) return false;
    const std::string name = currentName_;
    const Value record = shown->record_;
    const std::optional<Value> saved = shown->saveLayout();
    if (!saved) return false;
    const std::weak_ptr<Screen> previous = previous_;
    const std::string previousName = previousName_;
    std::string line = "goto " + name + " relayout 0";
    if (!record.isNull()) line += " " + record.toJson();
    engine_.events.emit(line);
    debugLog(line);
    shown.reset();
    dismissCurrent();
    if (!current_.expired() || !loadScreen(name, false)) return false;  // a handler went elsewhere
    std::shared_ptr<Screen> next = loaded_[name];
    if (!next->created_) {
        build(next, record);
        next->restoreLayout(*saved);
    }
    current_ = next;
    currentName_ = name;
    previous_ = previous;
    previousName_ = previousName;
    startTransition(nullptr, next, "", 0);
    return true;
}

bool ScreenManager::loadScreen(const std::string& name, bool buildNow) {
    if (!isRegistered(name)) return false;
    std::shared_ptr<Screen> s;
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        s = it->second;
        if (isLeaving(s) && s != current_.lock()) {
            destroyInstance(s);  // its scheduled removal then finds nothing
            s.reset();
        }
    }
    if (!s) {
        std::unique_ptr<Screen> made = factories_[name](engine_);
        if (!made) return false;
        s = std::move(made);
        s->name_ = name;
        s->view_ = std::make_shared<Group>();
        s->view_->screenName = name;
        s->view_->visible = false;  // until it is shown
        engine_.display.screensLayer()->insert(s->view_);
        loaded_[name] = s;
        debugLog("load " + name);
    }
    if (buildNow && !s->created_) build(s, Value());
    return true;
}

void ScreenManager::gotoScreen(const std::string& name, const std::string& effect, double timeMs, const Value& params) {
    std::string line = "goto " + name + " " + effect + " " + formatNumber(timeMs, 0);
    if (!params.isNull()) line += " " + params.toJson();
    engine_.events.emit(line);
    debugLog(line);
    if (!isRegistered(name)) return;
    if (name == currentName_) return;
    // A switch under way ends at once (with its "did" phases) before the next begins.
    while (transition_) finishTransition();
    if (name == currentName_) return;  // a "did" handler went there already

    if (!loadScreen(name, false)) return;
    std::shared_ptr<Screen> next = loaded_[name];
    // A screen prepared by the caller keeps what it built; otherwise it is built now,
    // with the record if one came with the switch.
    if (!next->created_) build(next, params);

    std::shared_ptr<Screen> prev = current_.lock();
    previous_ = prev;
    previousName_ = currentName_;
    current_ = next;
    currentName_ = name;
    startTransition(prev, next, effect, std::max(0.0, timeMs));
}

void ScreenManager::phase(Screen& s, bool showing, Phase p) {
    std::string line = std::string(showing ? "show " : "hide ") + s.name_ + " " + phaseName(p);
    engine_.events.emit(line);
    debugLog(line);
    if (showing)
        s.show(p);
    else
        s.hide(p);
}

void ScreenManager::applyTransition(const Transition& t, double progress) {
    auto from = t.from.lock();
    auto to = t.to.lock();
    const auto& m = engine_.display.metrics();
    if (!t.effect) {  // a cut: the new screen is there at once
        if (from) from->view_->visible = false;
        if (to) placeView(*to->view_, 0, 0, 1);
        return;
    }
    const Effect& e = *t.effect;
    double rest = 1 - progress;
    if (to) placeView(*to->view_, e.dx * m.actualWidth * rest, e.dy * m.actualHeight * rest, e.fade ? progress : 1);
    if (from)
        placeView(*from->view_, -e.dx * m.actualWidth * progress, -e.dy * m.actualHeight * progress, e.fade ? rest : 1);
}

void ScreenManager::startTransition(const std::shared_ptr<Screen>& from, const std::shared_ptr<Screen>& to,
                                    const std::string& effect, double timeMs) {
    auto t = std::make_unique<Transition>();
    t->serial = ++transitionSerial_;
    t->from = from;
    t->to = to;
    t->effect = findEffect(effect);
    t->startMs = engine_.clock.now();
    t->timeMs = timeMs;
    uint64_t serial = t->serial;

    // The transition animates on its own frame listener, not with the app's tweens:
    // leaving screens cancel every tween when they start to hide.
    t->frames = engine_.scheduler.addFrameListener(
        [this, serial] {
            if (!transition_ || transition_->serial != serial) return;
            const Transition& cur = *transition_;
            double p = cur.timeMs > 0 ? (engine_.clock.frameTime() - cur.startMs) / cur.timeMs : 1;
            applyTransition(cur, std::clamp(p, 0.0, 1.0));
        },
        life_);
    // The end is a scheduler item, so it keeps due-time order with the app's timers
    // (a removal scheduled for the same time runs after the "did" phases).
    t->end = engine_.scheduler.scheduleAt(
        t->startMs + timeMs,
        [this, serial] {
            if (transition_ && transition_->serial == serial) finishTransition();
        },
        life_);

    to->view_->visible = true;
    to->view_->toFront();
    applyTransition(*t, 0);
    transition_ = std::move(t);

    if (from) phase(*from, false, Phase::Will);
    if (!transition_ || transition_->serial != serial) return;  // a handler switched again
    phase(*to, true, Phase::Will);
}

void ScreenManager::finishTransition() {
    std::unique_ptr<Transition> t = std::move(transition_);
    if (!t) return;
    engine_.scheduler.cancel(t->end);
    engine_.scheduler.removeFrameListener(t->frames);
    auto from = t->from.lock();
    auto to = t->to.lock();
    if (from) {
        from->view_->visible = false;
        placeView(*from->view_, 0, 0, 1);
    }
    if (to) {
        to->view_->visible = true;
        placeView(*to->view_, 0, 0, 1);
    }
    if (from) phase(*from, false, Phase::Did);
    if (to) phase(*to, true, Phase::Did);
}

std::string ScreenManager::current() const { return currentName_; }
std::string ScreenManager::previous() const { return previousName_; }
Screen* ScreenManager::currentScreen() const { return current_.lock().get(); }

std::weak_ptr<Screen> ScreenManager::instance(const std::string& name) const {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return {};
    return it->second;
}

void ScreenManager::removeScreen(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    removeInstance(it->second);
}

void ScreenManager::removeInstance(const std::weak_ptr<Screen>& which) {
    std::shared_ptr<Screen> s = which.lock();
    if (!s || s == current_.lock()) return;
    auto it = loaded_.find(s->name_);
    if (it == loaded_.end() || it->second != s) return;  // not the loaded instance
    destroyInstance(s);
}

bool ScreenManager::isLeaving(const std::shared_ptr<Screen>& s) {
    std::erase_if(leaving_, [](const std::weak_ptr<Screen>& w) { return w.expired(); });
    for (const auto& w : leaving_)
        if (w.lock() == s) return true;
    return false;
}

void ScreenManager::dismissCurrent() {
    while (transition_) finishTransition();
    std::shared_ptr<Screen> shown = current_.lock();
    if (!shown) return;
    phase(*shown, false, Phase::Will);
    if (current_.lock() != shown) return;  // a handler switched elsewhere
    phase(*shown, false, Phase::Did);
    if (current_.lock() != shown) return;
    shown->view_->visible = false;
    previous_.reset();
    previousName_ = currentName_;
    current_.reset();
    currentName_.clear();
    destroyInstance(shown);
}

void ScreenManager::removePreviousAfter(double delayMs) {
    std::weak_ptr<Screen> which = previous_;
    if (which.expired()) return;
    leaving_.push_back(which);
    engine_.scheduler.performWithDelay(
        delayMs, [this, which] { removeInstance(which); }, 1, life_);
}

void ScreenManager::destroyInstance(const std::shared_ptr<Screen>& s) {
    // Unlisted first, so a destroy handler cannot reach it through the manager again.
    loaded_.erase(s->name_);
    debugLog("remove " + s->name_);
    s->destroy();
    engine_.events.emit("remove " + s->name_);
    s->view_->removeSelf();
    s->life_.reset();  // its guarded timers and listeners die now, wherever it is held
}

void ScreenManager::clear() {
    if (transition_) {
        engine_.scheduler.cancel(transition_->end);
        engine_.scheduler.removeFrameListener(transition_->frames);
        transition_.reset();
    }
    auto all = std::move(loaded_);
    loaded_.clear();
    current_.reset();
    previous_.reset();
    currentName_.clear();
    previousName_.clear();
    for (auto& [name, s] : all) {
        s->destroy();
        s->view_->removeSelf();
        s->life_.reset();
    }
}

}  // namespace eng
