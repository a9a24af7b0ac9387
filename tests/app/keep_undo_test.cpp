// Undo: the undo button takes back the visit's last 30 changes one by one, in both
// phases (items on, replaced and off, start again, OK and replay, stickers placed, moved
// and deleted, the snapshot moved); each step shows itself, and the button is greyed when
// nothing is left. A photo is never taken back.
#include "keep_support.h"

using namespace keeptest;
using staging_test::Phase;

namespace {

/// Long enough for the slowest step to show itself (the way home or out of OK).
constexpr int kStepMs = 1400;

// The arrangement as sceneOf() gives it, stickers sorted and their order around the snapshot
// dropped, so two states compare by content and not by which sticker lies on top. The phase is
// kept beside it because OK and replay may alter nothing else.
struct State {
    app::PhotoArrangement scene;
    Phase phase;
};

// Drives one dress-up screen and keeps a stack of expected states next to the screen's own undo
// history. Helpers that make a change go through change(), so the top of `before` is what the next
// undo must restore.
struct UndoRun {
    staging_test::Stage st{dressup_test::kMermaid2};
    std::vector<State> before;  ///< the state before each change, oldest first

    app::DressUpScreen& s() { return *st.screen; }
    State now() { return {sceneOf(s()), s().phase()}; }
    /// Runs `script` as one change of the child's, which must change the scene.
    void change(const std::string& what, const std::string& script) {
        // Both states are read after their animations had time to end: the earlier script's wait
        // covers `was`, this script's own wait covers `is`. A script without enough wait would
        // record a half-moved scene as the target of an undo.
        const State was = now();
        ASSERT_EQ(0, st.run(script)) << what;
        const State is = now();
        // The size test must stand before std::equal, which gets no end for the second list and
        // would read past it if a sticker had gone. The comparison is exact here, while the one
        // after an undo allows 1e-6.
        const bool changed =
            was.phase != is.phase || !(was.scene.outfit == is.scene.outfit) ||
            was.scene.stickers.size() != is.scene.stickers.size() ||
            !(was.scene.snapshotGroup == is.scene.snapshotGroup) ||
            !std::equal(was.scene.stickers.begin(), was.scene.stickers.end(), is.scene.stickers.begin());
        ASSERT_TRUE(changed) << what << " changed nothing";
        // Pushed only once the change is proven. A failed ASSERT leaves just this helper and not
        // the test, so the stack then stays one short and the later count of 33 fails too.
        before.push_back(was);
    }
    void dress(const std::string& category, const std::string& file) {
        // The category is opened before change() runs, so the browsing is not part of the recorded
        // step.
        dressup_test::openCategory(*st.h, category);
        eng::NodePtr item = dressup_test::listedItem(*st.h, category, file);
        ASSERT_TRUE(item) << file;
        change("put on " + file, "drag " + dressup_test::at(dressup_test::centreOf(item)) + " " +
                                     dressup_test::at(s().scene().frameCentre) + " 300\nwait 500");
    }
    /// Taps the i-th of the shelf's stickers that lie within its shown part.
    void placeSticker(size_t i) {
        // The shelf's content also holds stickers scrolled out of its frame, and a tap at their
        // centre would miss the shelf. Those whose centre lies strictly between the frame's left
        // and right edge are kept, and the index wraps: with 3 tappable stickers, i = 4 picks
        // number 1.
        const auto& shelf = s().staging()->shelf().shelf();
        const eng::Bounds shown = shelf->contentBounds();
        std::vector<eng::Point> tappable;
        for (const auto& sticker : shelf->content().children()) {
            const eng::Point c = dressup_test::centreOf(sticker);
            if (c.x > shown.xMin && c.x < shown.xMax) tappable.push_back(c);
        }
        ASSERT_FALSE(tappable.empty());
        change("a sticker placed", "tap " + dressup_test::at(tappable[i % tappable.size()]) + "\nwait 50");
    }
    /// The newest sticker (on top of the others) dragged by one finger.
    void moveNewestSticker(double dx, double dy) {
        const auto stickers = st.h->findAll("additional_item");
        ASSERT_FALSE(stickers.empty());
        change("a sticker moved", fingerDrag(dressup_test::centreOf(stickers.back()), dx, dy));
    }
    void deleteNewestSticker() {
        const auto stickers = st.h->findAll("additional_item");
        ASSERT_FALSE(stickers.empty());
        change("a sticker deleted", "tap " + dressup_test::at(dressup_test::centreOf(stickers.back())) + " 2\nwait 50");
    }
    void moveSnapshot(double dx, double dy) {
        change("the snapshot moved", fingerDrag(dressup_test::centreOf(st.snapshot()), dx, dy));
    }
};

TEST(Undo, ThirtyStepsBackOverMixedChangesInBothPhases) {
    UndoRun r;
    ASSERT_TRUE(r.st.screen);
    EXPECT_DOUBLE_EQ(app::UndoButtons::kGreyAlpha, r.s().undoButtons()->wardrobeButton()->alpha)
        << "greyed before any change";

    // Dressing.
    r.dress("oberteile", "Oberteil3.png");
    r.dress("seitenflossen", "Seitenflosse1_2Mal_kontern.png");
    r.dress("oberteile", "Oberteil1.png");
    // The fourth change, and so the oldest one still remembered at the end: the thirtieth undo
    // takes it back.
    r.change("start again", "tap #start_again_button\nwait 500");
    r.dress("oberteile", "Oberteil3.png");
    // The tap aims at the worn top's own origin, converted to content coordinates, as the node's
    // position is relative to its parent. The trailing 2 makes it a double tap.
    r.change("a double tap takes the top off",
             "tap " + dressup_test::at(r.s().wardrobe()->outfit().at("oberteil")->node->localToContent({0, 0})) +
                 " 2\nwait 50");
    r.dress("seitenflossen", "Seitenflosse1_2Mal_kontern.png");
    r.change("OK", "tap #scene_button\nwait " + std::to_string(staging_test::kFinishMs));
    ASSERT_EQ(Phase::Staging, r.s().phase());
    EXPECT_DOUBLE_EQ(1, r.s().undoButtons()->toolbarButton()->alpha);

    // Staging.
    ASSERT_EQ(0, r.st.run("tap #freundinnen_button\nwait 600"));
    for (size_t i = 0; i < 5; ++i) {
        r.placeSticker(i);
        r.moveNewestSticker(-40 - 10.0 * static_cast<double>(i), -30);
    }
    r.moveSnapshot(30, -20);
    r.moveSnapshot(-10, 25);
    r.deleteNewestSticker();
    // A photo is no change: nothing takes it back.
    const size_t steps = r.s().undoHistory().size();
    ASSERT_EQ(0, r.st.run("tap #photo_button\nwait 1000\ntap #preview_ok_button\nwait 600"));
    EXPECT_EQ(steps, r.s().undoHistory().size());
    ASSERT_EQ(1u, r.st.h->engine().documents.list("Gallery/meer").size());
    // Four stickers lie in the scene at this point (five placed, one deleted), so undoing the
    // replay has to bring back the staging phase together with them.
    r.change("replay", "tap #open_menu_button\nwait " + std::to_string(staging_test::kReturnMs));
    r.dress("oberteile", "Oberteil2.png");
    r.change("start again", "tap #start_again_button\nwait 500");
    r.change("OK", "tap #scene_button\nwait " + std::to_string(staging_test::kFinishMs));
    ASSERT_EQ(0, r.st.run("tap #freundinnen_button\nwait 600"));
    r.placeSticker(4);
    r.moveSnapshot(-25, 15);
    r.placeSticker(1);
    r.moveNewestSticker(50, -20);
    r.moveSnapshot(20, 20);
    r.deleteNewestSticker();
    r.placeSticker(2);
    r.moveNewestSticker(-30, 10);
    ASSERT_EQ(33u, r.before.size());
    ASSERT_EQ(app::UndoHistory::kSteps, r.s().undoHistory().size()) << "the oldest three are forgotten";

    // Walks from change 33 back to change 4. Each state is compared before the next tap, so a
    // wrong step is reported under its own number and not by a later one.
    for (size_t n = 1; n <= app::UndoHistory::kSteps; ++n) {
        const State want = r.before.back();
        r.before.pop_back();
        ASSERT_EQ(0, r.st.run("tap #undo_button\nwait " + std::to_string(kStepMs))) << "step " << n;
        const State got = r.now();
        ASSERT_EQ(want.phase, got.phase) << "step " << n;
        expectSameScene(want.scene, got.scene, "step " + std::to_string(n));
    }
    // The history is empty while `before` still holds the three forgotten states. Change 4 was
    // made in the dressing phase, which is why the wardrobe's button is the one looked at.
    EXPECT_TRUE(r.s().undoHistory().empty());
    EXPECT_DOUBLE_EQ(app::UndoButtons::kGreyAlpha, r.s().undoButtons()->wardrobeButton()->alpha);
    const State last = r.now();
    ASSERT_EQ(0, r.st.run("tap #undo_button\nwait 500"));
    expectSameScene(last.scene, r.now().scene, "a greyed undo");
    // Oberteil3 and the fin with its copy make three entries, and Oberteil1 then takes the place
    // of Oberteil3 in the same slot, which leaves three.
    EXPECT_EQ(3u, last.scene.outfit.size()) << "the first three changes stay: a top and a fin with its copy";
    EXPECT_EQ(1u, r.st.h->engine().documents.list("Gallery/meer").size()) << "the photo stays";
}

TEST(Undo, EachStepShowsItselfOnItsWayBack) {
    staging_test::Stage st(dressup_test::kMermaid2);
    ASSERT_TRUE(st.screen);
    dressup_test::openCategory(*st.h, "oberteile");
    eng::NodePtr top = dressup_test::dragItem(*st.h, "oberteile", "Oberteil3.png", st.screen->scene().frameCentre);
    ASSERT_TRUE(top);
    // Copied before the undo, since the node's own x changes while it flies.
    const eng::Point worn{top->x, top->y};
    // Stops 200 ms into the flight, when the top must still exist and have moved right of where it
    // was worn. The further 300 ms let it finish, and the held pointer still allows asking whether
    // it was removed.
    ASSERT_EQ(0, st.run("tap #undo_button\nwait 200"));
    EXPECT_FALSE(top->removed()) << "the top flies back into the wardrobe";
    EXPECT_GT(top->x, worn.x);
    EXPECT_GT(top->alpha, 0);
    ASSERT_EQ(0, st.run("wait 300"));
    EXPECT_TRUE(top->removed());

    st.finish();
    ASSERT_EQ(0, st.run("tap #freundinnen_button\nwait 600"));
    ASSERT_EQ(
        0, st.run("tap " +
                  dressup_test::at(dressup_test::centreOf(st.screen->staging()->shelf().shelf()->content().child(0))) +
                  "\nwait 50"));
    // The group carries the sticker's movement and starts at x = 0 when placed, so the way back
    // ends at 0. The same node is watched throughout: an undo that swapped it for a new one would
    // leave this pointer standing still.
    const auto sticker = st.h->findAll("additional_item_group").back();
    ASSERT_EQ(0, st.run(fingerDrag(dressup_test::centreOf(st.h->findAll("additional_item").back()), -60, -40)));
    const double movedX = sticker->x;
    ASSERT_NE(0, movedX);
    // At 150 ms the distance must lie strictly between 0 and the dragged one, which rules out both
    // a jump and a step that has not begun.
    ASSERT_EQ(0, st.run("tap #undo_button\nwait 150"));
    EXPECT_LT(std::fabs(sticker->x), std::fabs(movedX)) << "the sticker glides back";
    EXPECT_GT(std::fabs(sticker->x), 0) << "not there yet";
    ASSERT_EQ(0, st.run("wait 200"));
    EXPECT_NEAR(0, sticker->x, 1e-9);
}

}  // namespace
