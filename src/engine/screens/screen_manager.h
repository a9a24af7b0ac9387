#pragma once
// The screen manager. A switch: the leaving screen gets hide "will" and the entering one
// show "will" at the start of the transition, hide "did" / show "did" at its end. Events:
//   goto <screen> <effect> <duration> [<record>]
//   show <screen> will|did, hide <screen> will|did, remove <screen>
// The effect runs on the manager's own animation, never on tweens, so that a leaving screen
// may cancel every tween when it starts to hide.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/screens/screen.h"

namespace eng {

class Engine;

class ScreenManager {
public:
    using Factory = std::function<std::unique_ptr<Screen>(Engine&)>;
    explicit ScreenManager(Engine& engine);
    ~ScreenManager();

    void registerScreen(const std::string& name, Factory f);
    bool isRegistered(const std::string& name) const;

    /// Prepares a screen: loads its module (constructs it) if it is not loaded, and with
    /// `build` creates it at once without a record. A screen that was left and waits for
    /// its removal is removed now and loaded afresh, so every visit starts anew. False for
    /// an unknown name.
    bool loadScreen(const std::string& name, bool build = true);

    /// Switches to `name` with an effect ("crossFade", "slideUp", "slideDown", "slideLeft",
    /// "slideRight"; anything else cuts) over `timeMs`. A non-null `params` goes to create,
    /// which then runs now if the screen is not built yet. Switching to an unknown name
    /// prints its goto event and changes nothing.
    void gotoScreen(const std::string& name, const std::string& effect, double timeMs, const Value& params = {});

    std::string current() const;
    std::string previous() const;  ///< the screen shown before the last switch, or ""
    Screen* currentScreen() const;
    /// The loaded instance of `name`, if any.
    std::weak_ptr<Screen> instance(const std::string& name) const;

    /// The screen changed size: the shown screen is left and built anew with its record
    /// and what its saveLayout kept, then shown at once (the "goto" line says "relayout").
    /// The previous screen stays what it was. False when nothing is shown.
    bool rebuildCurrent();
    /// Whether the shown screen could be rebuilt now without losing anything (true with
    /// none shown).
    bool currentRebuildable() const;

    /// Removes (destroys) the loaded screen `name` now; the current screen is never removed.
    void removeScreen(const std::string& name);
    /// Removes exactly `which` now, if it is still loaded and not current.
    void removeInstance(const std::weak_ptr<Screen>& which);
    /// Leaves the shown screen for good: it hides ("will", then "did") and is removed at
    /// once, so that the same name can be loaded afresh, with another record, and shown.
    /// Nothing is current afterwards until the next switch.
    void dismissCurrent();
    /// Removes the screen that was left by the last switch after `delayMs` — that instance,
    /// never a fresh one of the same name built meanwhile.
    void removePreviousAfter(double delayMs);

    /// Debug output of the manager (logged).
    void setDebug(bool on) { debug_ = on; }
    bool debug() const { return debug_; }

    /// Destroys every screen (engine shutdown).
    void clear();

private:
    struct Transition;
    void build(const std::shared_ptr<Screen>& s, const Value& params);
    void destroyInstance(const std::shared_ptr<Screen>& s);
    bool isLeaving(const std::shared_ptr<Screen>& s);
    void startTransition(const std::shared_ptr<Screen>& from, const std::shared_ptr<Screen>& to,
                         const std::string& effect, double timeMs);
    void applyTransition(const Transition& t, double progress);
    void finishTransition();
    void phase(Screen& s, bool showing, Phase p);
    void debugLog(const std::string& text) const;
    Engine& engine_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::shared_ptr<Screen>> loaded_;
    std::weak_ptr<Screen> current_, previous_;
    std::string currentName_, previousName_;
    bool debug_ = false;
    uint64_t transitionSerial_ = 0;
    std::unique_ptr<Transition> transition_;  // the switch under way, if any
    // Screens that were left with their removal scheduled: a return to one of them before
    // the removal builds a fresh instance instead of showing the old one.
    std::vector<std::weak_ptr<Screen>> leaving_;
    // Guards the manager's own timers and frame listener.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace eng
