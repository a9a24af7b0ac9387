#pragma once
// A screen: one module of the app with create, show, hide and destroy. Constructing the
// object is "loading the module"; create builds its content into view().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/core/value.h"
#include "engine/display/node.h"

namespace eng {

class Engine;
enum class Phase { Will, Did };
const char* phaseName(Phase p);

class Screen {
public:
    explicit Screen(Engine& engine) : engine_(engine) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// Builds the content. `params` is the record passed with the switch (null if none).
    virtual void create(const Value& params) { (void)params; }
    virtual void show(Phase) {}
    virtual void hide(Phase) {}
    /// Called just before the screen's view and state are freed.
    virtual void destroy() {}
    /// Before the screen is built anew for another screen size: what the child made or
    /// where it was (an outfit, a scroll position) that its record does not hold. The new
    /// instance gets it in restoreLayout right after its create. nullopt: the screen now
    /// holds something it cannot carry over, so it is not to be rebuilt yet.
    virtual std::optional<Value> saveLayout() { return Value(); }
    virtual void restoreLayout(const Value& saved) { (void)saved; }
    /// The record the screen was built with (null if none).
    const Value& record() const { return record_; }

    Engine& engine() { return engine_; }
    const std::string& name() const { return name_; }
    /// The screen's root group (created by the manager; freed with the screen).
    Group& view() { return *view_; }
    const GroupPtr& viewPtr() const { return view_; }
    bool created() const { return created_; }

    /// Expires when the screen is destroyed: pass to timers and listeners so that a
    /// callback capturing the screen never runs after it has gone.
    Guard guard() const { return lifeGuard_; }
    /// A one-shot (or repeating) timer owned by this screen.
    TimerId after(double ms, std::function<void()> fn, int iterations = 1);

private:
    friend class ScreenManager;
    Engine& engine_;
    std::string name_;
    GroupPtr view_;
    bool created_ = false;
    Value record_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    // Handed out by guard(): stays "owned but expired" after destruction, so a timer set
    // on a destroyed screen is dropped instead of running unguarded.
    Guard lifeGuard_ = life_;
};

}  // namespace eng
