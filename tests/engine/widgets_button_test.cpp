// Push buttons: the pressed picture while a finger is down on them, the action on release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render_fixtures.h"
#include "engine/widgets/scroll_view.h"

namespace eng {
namespace {

// The length test must come first: with a longer tail the unsigned subtraction would wrap round
// and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ButtonTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the button goes first, then the engine, and the
    // directory it was given last.
    fixtures::TempDir dir;
    std::unique_ptr<Engine> engine;
    ButtonPtr button;
    int releases = 0;

    void SetUp() override {
        // The normal picture gets a plain and a double-size file, the pressed one just a plain
        // file, so a single button exercises both the variant lookup and its fallback.
        ASSERT_TRUE(fixtures::writeSolid(dir.file("off.png"), 20, 20, {255, 0, 0, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("off@2x.png"), 40, 40, {255, 0, 0, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("on.png"), 20, 20, {0, 255, 0, 255}));
        EngineConfig c;
        c.headless = true;
        c.assetsDir = dir.path();
        c.documentsDir = dir.path();
        c.metrics.pixelsPerUnit = 2;  // explicit-size pictures read their "@2x" file
        engine = std::make_unique<Engine>(c);
        button = newButton(*engine, nullptr, "off.png", "on.png", 40, 40);
        ASSERT_TRUE(button);
        button->x = 100;
        button->y = 100;  // spans 80..120 both ways
        button->onRelease = [this] { ++releases; };
    }
    // The texture and the state flag are checked together, so a button that changes one without
    // the other counts as not pressed.
    bool showsPressed() const { return button->texture == button->pressedTexture && button->isPressed(); }
};

TEST_F(ButtonTest, LoadsBothPicturesAtTheExplicitSize) {
    EXPECT_STREQ(button->typeName(), "button");
    EXPECT_EQ(button->imagePath, "off.png");
    EXPECT_TRUE(endsWith(button->resolvedFile, "off@2x.png"));
    EXPECT_TRUE(endsWith(button->pressedTexture->file(), "on.png")) << "missing variant: the plain file";
    EXPECT_EQ(button->texture, button->normalTexture);
    EXPECT_DOUBLE_EQ(button->contentBounds().width(), 40);
    // Without its normal picture no button is made, and the result is null.
    EXPECT_FALSE(newButton(*engine, nullptr, "missing.png", "on.png", 40, 40));
}

TEST_F(ButtonTest, ShowsPressedWhileDownInsideAndActsOnReleaseInsideOnly) {
    struct Step {
        Point at;
        bool pressedAfter;
    };
    struct Case {
        const char* what;
        std::vector<Step> moves;
        Point end;
        bool cancel;
        int releases;
    };
    // The pressed look follows the finger: sliding to 200 clears it and coming back to 110
    // restores it. What counts for the action is where the finger lifts, and a cancel over the
    // button does not act.
    const Case cases[] = {
        {"press and release", {}, {105, 100}, false, 1},
        {"wander out and back", {{{200, 100}, false}, {{110, 110}, true}}, {110, 110}, false, 1},
        {"released outside", {{{200, 100}, false}}, {200, 100}, false, 0},
        {"cancelled", {{{101, 101}, true}}, {101, 101}, true, 0},
    };
    // One button serves all the cases, so each must leave it at rest for the next. The checks
    // after the lift or cancel confirm that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releases = 0;
        engine->input.touchBegan(1, 100, 100);
        EXPECT_TRUE(showsPressed());
        for (const Step& s : c.moves) {
            engine->input.touchMoved(1, s.at.x, s.at.y);
            EXPECT_EQ(showsPressed(), s.pressedAfter) << s.at.x << "," << s.at.y;
        }
        if (c.cancel)
            engine->input.touchCancelled(1);
        else
            engine->input.touchEnded(1, c.end.x, c.end.y);
        EXPECT_EQ(releases, c.releases);
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(button->texture, button->normalTexture);
    }
}

TEST_F(ButtonTest, OtherFingersAndTapsDoNotReachThroughOrPress) {
    int beneathTaps = 0;
    // This rectangle covers the button's whole area and is added after it, so the button has to be
    // raised again to lie on top.
    RectPtr beneath = engine->display.newRect(nullptr, 100, 100, 400, 400);
    beneath->onTap = [&](const TapEvent&) { return ++beneathTaps, true; };
    button->toFront();
    // A finger that went down elsewhere and is lifted over the button does not press it.
    engine->input.touchBegan(2, 300, 300);
    engine->input.touchMoved(2, 100, 100);
    EXPECT_FALSE(button->isPressed());
    engine->input.touchEnded(2, 100, 100);
    EXPECT_EQ(releases, 0);
    // The tap lands where both objects lie. The button must swallow it even though it acts on
    // touches, or the rectangle's counter would rise.
    engine->input.tap(100, 100, 1);
    EXPECT_EQ(beneathTaps, 0);
}

TEST_F(ButtonTest, ReleaseMayRemoveTheButton) {
    button->onRelease = [this] {
        // The count goes up before the removal, and the reset comes last, so the handler needs
        // nothing it captured once the button that stores it may be gone.
        ++releases;
        button->removeSelf();
        button.reset();  // the last reference goes while the handler runs
    };
    engine->input.touchBegan(1, 100, 100);
    engine->input.touchEnded(1, 100, 100);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button);
}

}  // namespace
}  // namespace eng
