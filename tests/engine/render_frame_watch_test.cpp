// The frame watch tells a frame that would show something new from one at rest: every
// change the painter would draw counts, changes out of sight do not, and a sprite's
// animation counts as the clock moves on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/render/frame_watch.h"
#include "render_fixtures.h"

using namespace eng;

namespace {

// Each test gets a fresh scene on which the watch has already settled at time 0, so a later true
// from changed comes from what the test itself did. The hidden group and its rectangle stand for
// what exists but is not drawn.
class Watched : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixtures::writeSolid(dir.file("a.png"), 8, 8, {255, 0, 0, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("b.png"), 8, 8, {0, 0, 255, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("sheet.png"), 16, 8, {0, 255, 0, 255}));
        group = display.newGroup(nullptr);
        image = display.newImage(group.get(), "a.png");
        rect = display.newRect(group.get(), 10, 10, 20, 20);
        text = display.newText(group.get(), "hello", 50, 50, 0, 0, "", 12);
        hidden = display.newGroup(nullptr);
        hidden->visible = false;
        hiddenRect = display.newRect(hidden.get(), 0, 0, 5, 5);
        // The 16 × 8 sheet gives two 8 × 8 frames, and 200 ms over two frames is 100 ms each. The
        // sequence is set but not played, so the sprite starts at rest.
        sprite = display.newSprite(group.get(), display.loadTexture("sheet.png"), 8, 8, 2, {{"run", {1, 2}, 200, 0}});
        if (sprite) sprite->setSequence("run");
        ASSERT_TRUE(image && sprite);
        ASSERT_TRUE(watch.changed(display, 0));  // the first frame is always new
        ASSERT_FALSE(watch.changed(display, 0));
    }

public:  // the cases below change the scene
    // Members are built in this order, and display needs both cache and dir, so those two must
    // stay above it.
    fixtures::TempDir dir;
    TextureCache cache;
    Display display{letterbox(480, 320, 480, 320), cache, dir.path(), dir.path()};
    FrameWatch watch;
    GroupPtr group, hidden;
    ImagePtr image;
    RectPtr rect, hiddenRect;
    TextPtr text;
    SpritePtr sprite;
};

// The cases run one after another on the same scene and nothing is put back, so their order
// matters: every case that alters rect must come before the one that removes it.
TEST_F(Watched, EveryChangeThePainterWouldShowCountsOnce) {
    struct Case {
        const char* what;
        std::function<void(Watched&)> change;
    };
    const Case cases[] = {
        {"moved", [](Watched& w) { w.image->x += 0.25; }},
        {"turned", [](Watched& w) { w.rect->rotation = 3; }},
        {"scaled", [](Watched& w) { w.group->xScale = 1.5; }},
        {"faded", [](Watched& w) { w.image->alpha = 0.5; }},
        {"hidden", [](Watched& w) { w.sprite->visible = false; }},
        {"another picture", [](Watched& w) { w.image->texture = w.display.loadTexture("b.png"); }},
        {"a new picture where the old one was freed",
         [](Watched& w) {
             // Dropping the texture and emptying the cache lets the old picture go before the next
             // is loaded, so the new one may land at the same address. Comparing addresses alone
             // could miss this change.
             w.image->texture.reset();
             w.cache.clear();
             w.image->texture = w.display.loadTexture("b.png", {BaseDir::Assets, false});
         }},
        {"recoloured", [](Watched& w) { w.rect->fill.g = 0.5; }},
        {"stroked", [](Watched& w) { w.rect->strokeWidth = 2; }},
        {"new words", [](Watched& w) { w.text->text = "hullo"; }},
        {"resized", [](Watched& w) { w.rect->width = 21; }},
        {"a child added", [](Watched& w) { w.display.newRect(w.group.get(), 1, 1, 1, 1); }},
        {"a child removed", [](Watched& w) { w.rect->removeSelf(); }},
        {"reordered", [](Watched& w) { w.image->toFront(); }},
        {"a hidden group shown", [](Watched& w) { w.hidden->visible = true; }},
        {"the ground", [](Watched& w) { w.display.background.r = 0.5; }},
        {"masked",
         [](Watched& w) {
             w.image->mask = std::make_shared<Mask>();
             w.image->mask->texture = w.display.loadTexture("b.png");
         }},
    };
    // The second call must find nothing new, which also makes it the resting point from which the
    // next case is judged.
    for (const Case& c : cases) {
        c.change(*this);
        EXPECT_TRUE(watch.changed(display, 0)) << c.what;
        EXPECT_FALSE(watch.changed(display, 0)) << c.what << ", then at rest";
    }
}

// One call judges all five edits together: two to a hidden rectangle, one new hidden child, and an
// id and a tap handler that have no look.
TEST_F(Watched, ChangesOutOfSightAndTimeAtRestDrawNothing) {
    hiddenRect->x = 100;
    hiddenRect->fill.r = 0;
    display.newRect(hidden.get(), 3, 3, 3, 3);
    image->id = "renamed";
    image->onTap = [](const TapEvent&) { return true; };
    EXPECT_FALSE(watch.changed(display, 0));
    EXPECT_FALSE(watch.changed(display, 5000));  // a stopped sprite stays on its frame
}

// At 100 ms a frame, 50 falls in the first frame, 120 and 150 in the second, and 210 is past the
// 200 ms round, back on the first. Starting to play is no change by itself.
TEST_F(Watched, APlayingSpriteCountsWhenItsFrameTurns) {
    sprite->play(0);
    EXPECT_FALSE(watch.changed(display, 50));  // still its first frame
    EXPECT_TRUE(watch.changed(display, 120));  // the second of two frames in 200 ms
    EXPECT_FALSE(watch.changed(display, 150));
    EXPECT_TRUE(watch.changed(display, 210));
}

// Nothing in the scene is touched, so the true comes from forget alone, and one call is enough to
// settle again.
TEST_F(Watched, AfterForgettingTheNextFrameIsNew) {
    watch.forget();
    EXPECT_TRUE(watch.changed(display, 0));
    EXPECT_FALSE(watch.changed(display, 0));
}

}  // namespace
