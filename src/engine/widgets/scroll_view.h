#pragma once
// A scroll view: a clipping container whose content moves with a finger (horizontally,
// vertically or both), keeps moving with friction after the finger lifts, and optionally
// bounces at the ends. A touch that a child handles never scrolls. Content coordinates
// have their origin at the view's top-left; at rest at the top the content's y = 0 lies
// `topPadding` below the view's top edge. The mouse wheel scrolls it too.
#include <functional>
#include <optional>
#include <string>

#include "engine/display/node.h"
#include "engine/render/texture.h"

namespace eng {

class Engine;

struct ScrollViewOptions {
    std::string id{};
    double x = 0, y = 0;  ///< centre in the parent
    double width = 100, height = 100;
    double scrollWidth = 0, scrollHeight = 0;  ///< 0: follow the content
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    double friction = 0.972;
    bool isBounceEnabled = true;
    bool hideScrollBar = false;
    Color backgroundColor{1, 1, 1, 1};
    double topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
};

class ScrollView : public Container {
public:
    ScrollView(Engine& engine, const ScrollViewOptions& o);
    ~ScrollView() override;
    const char* typeName() const override { return "scrollview"; }

    /// The group that scrolls; children inserted with `insert` go here.
    Group& content() { return *content_; }
    const GroupPtr& contentPtr() const { return content_; }
    void insertContent(NodePtr child);
    /// Same as insertContent: through a ScrollView the content is what one inserts into.
    /// (Factories take a Group*: pass &content() as their parent.)
    void insert(NodePtr child) { insertContent(std::move(child)); }

    /// The content position (x, y): 0 at rest at the start, negative when scrolled on.
    Point contentPosition() const;
    /// Scrolls to a content position; timeMs 0 jumps. Values are limited to the scroll range.
    void scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs = 400,
                          std::function<void()> onComplete = {});
    void scrollToTop(double timeMs = 400) { scrollToPosition(std::nullopt, 0, timeMs); }
    /// The scrolled size; 0 follows the content's bounds again.
    void setScrollWidth(double w);
    void setScrollHeight(double h);
    /// The scrolled size in effect (the one set, else the content's bounds).
    double scrollWidth() const;
    double scrollHeight() const;
    const ScrollViewOptions& options() const { return o_; }

    /// Engine use: momentum and scroll-bar fading, once per frame.
    void update(double nowMs);

private:
    bool handleTouch(const TouchEvent& e);
    bool handleWheel(const WheelEvent& e);
    Point minPosition() const;
    void applyPosition();
    void glide(double dtMs);
    void animate(double nowMs);
    void updateScrollBar(double nowMs);
    Engine& engine_;
    ScrollViewOptions o_;
    GroupPtr content_;
    RectPtr background_;
    RectPtr scrollBar_;
    struct State;
    std::unique_ptr<State> st_;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

/// Creates a scroll view in `parent` (null: the stage).
ScrollViewPtr newScrollView(Engine& engine, Group* parent, const ScrollViewOptions& o);

/// A push button: shows `pressed` while a finger is down on it, acts on release inside.
class Button : public Image {
public:
    const char* typeName() const override { return "button"; }
    TexturePtr normalTexture, pressedTexture;
    std::function<void()> onRelease;
    bool isPressed() const { return pressed_; }

private:
    friend std::shared_ptr<Button> newButton(Engine&, Group*, const std::string&, const std::string&, double, double);
    bool pressed_ = false;
    int touchId_ = -1;  ///< the finger that pressed it, -1 when up
};
using ButtonPtr = std::shared_ptr<Button>;

/// A button of w × h content units from two pictures (explicit-size images, suffix rule).
ButtonPtr newButton(Engine& engine, Group* parent, const std::string& normalPath, const std::string& pressedPath,
                    double w, double h);

}  // namespace eng
