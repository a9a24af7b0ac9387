// The dress-up screen's frame: the record, the figure in its frame, the stacking of the
// view, the toolbar and the way back to the scene picker.
#include "dressup_support.h"

using namespace dressup_test;

namespace {

constexpr double kUnit = 0.01;

// Writes by hand the record the scene picker should be given: char, path and type in this order
// and no scene keys. The tests compare whole strings, so the order of the keys and the missing
// spaces count.
std::string backRecordOf(const Figure& f) {
    return std::string("{\"char\":\"") + f.character + "\",\"path\":\"images/game_tidewisp/select_char/" + f.picture +
           "\",\"type\":\"" + f.type + "\"}";
}

// Collects the full text of the gotos to the scene picker. rfind with start 0 can match nowhere
// but at the beginning, so it is a prefix test. Callers compare the whole list, which also catches
// a second goto.
std::vector<std::string> scenePickerGotos(apptest::AppHarness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.eventTexts("goto"))
        if (e.rfind("goto select_scene", 0) == 0) out.push_back(e);
    return out;
}

TEST(DressUpFrame, ARecordWithoutAUsableSceneGoesStraightOnToTheScenePicker) {
    // The three keys that must survive the way back. Most cases append scene keys after them, and
    // `back` expects the same three without those.
    const std::string who = "\"char\":\"meerjungfrau_02\",\"path\":\"m.png\",\"type\":\"meerjungfrau\"";
    const std::string back = "goto select_scene slideRight 700 {" + who + "}";
    const struct {
        const char* name;
        std::string open;
        std::string expected;
    } cases[] = {
        {"no record", "open game_meerjungfrau", "goto select_scene slideRight 700 {}"},
        {"no scene index", "open game_meerjungfrau {" + who + "}", back},
        {"index 0", "open game_meerjungfrau {" + who + ",\"sceneIndex\":0,\"isUnderwater\":true}", back},
        {"past the water list", "open game_meerjungfrau {" + who + ",\"sceneIndex\":8,\"isUnderwater\":true}", back},
        {"a fraction", "open game_meerjungfrau {" + who + ",\"sceneIndex\":2.5,\"isUnderwater\":true}", back},
        {"a string", "open game_meerjungfrau {" + who + ",\"sceneIndex\":\"3\",\"isUnderwater\":true}", back},
        {"only the type", "open game_elfen {\"type\":\"elfe\"}",
         "goto select_scene slideRight 700 {\"type\":\"elfe\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::AppHarness h;
        h.run(c.open);  // may already have left when the command checks the screen
        // 100 ms is well inside the 700 ms switch: the goto must be logged by now, while the
        // screen may still be there.
        ASSERT_EQ(0, h.run("wait 100"));
        // Comparing with a list of one entry demands exactly one goto as well as the right text.
        // So 2.5 and "3" must be refused, not rounded or converted to an index.
        EXPECT_EQ(std::vector<std::string>{c.expected}, scenePickerGotos(h));
        EXPECT_FALSE(h.find("char_hotspot"));
        // Together with the first 100 ms this passes the end of the 700 ms switch, after which the
        // removal is expected.
        ASSERT_EQ(0, h.run("wait 700"));
        EXPECT_EQ(1u, countEvents(h, "remove game_")) << "removed once the switch is over";
    }
}

// On the mermaid screen index 8 with isUnderwater true is already refused. Here 9 with the same
// flag must build the screen, so the flag may not pick the list on the elf screen.
TEST(DressUpFrame, ALandIndexBuildsOnTheElfScreenWhateverIsUnderwaterSays) {
    apptest::AppHarness h;
    ASSERT_EQ(0,
              h.run("open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
                    "\"type\":\"elfe\",\"sceneIndex\":9,\"isUnderwater\":true}\nwait 100"));
    EXPECT_TRUE(scenePickerGotos(h).empty());
    ASSERT_TRUE(screenOf(h));
    ASSERT_TRUE(h.find("char_hotspot"));
}

TEST(DressUpFrame, EachKindSizesItsFigureAndFrame) {
    // iPad, cover scale 0.400445 for the 1536 × 899 scenes. The unicorn and the hippocampus
    // would reach past the 192 units left of the wardrobe: their drawings (513 and 390
    // pixels wide) are fitted to the 184 units between 4 from the screen's edge and 4 from
    // the panel's, and move to lie there.
    constexpr double gUnicorn = 184.0 / 513, gHippo = 184.0 / 390;
    // The fitted kinds follow from their drawing's width. For the unicorn g = 184 / 513 ≈ 0.3587,
    // so the frame is 576 × g + 25 × 0.400445 ≈ 216.6 wide and its centre lies at 4 + 238 × g ≈
    // 89.4 instead of 96.
    const struct {
        Figure figure;
        double g, frameW, frameH, frameX;
    } cases[] = {
        {kMermaid2, 0.328267, 204.8327, 454, 96},
        {kElf1, 0.335404, 216.5473, 354, 96},
        {kUnicorn2, gUnicorn, 576 * gUnicorn + 25 * 0.400445, 603 * gUnicorn + 130, 4 + 238 * gUnicorn},
        {kHippo2, gHippo, 413 * gHippo, 600 * gHippo + 100, 4 + 195.5 * gHippo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure.screen);
        apptest::AppHarness h;
        openDressed(h, c.figure);
        app::DressUpScreen* s = screenOf(h);
        ASSERT_TRUE(s);
        // Tighter than kUnit because the scale is multiplied by several hundred pixels: an error
        // of 1e-5 on 576 pixels is about 0.006 units, still within the 0.01 allowed for the sizes.
        EXPECT_NEAR(c.g, s->scene().figureScale, 1e-5);
        EXPECT_NEAR(c.frameW, s->scene().figureFrame->width, kUnit);
        EXPECT_NEAR(c.frameH, s->scene().figureFrame->height, kUnit);
        EXPECT_NEAR(c.frameX, s->scene().frameCentre.x, kUnit);
        EXPECT_NEAR(180, s->scene().frameCentre.y, kUnit);
        // Right after opening the figure's alpha is still 0, as the stacking test checks, so this
        // also needs openDressed to have waited for the figure to appear.
        EXPECT_EQ(1, s->scene().figure->alpha);
        // The hotspot covers the frame and has its body.
        eng::NodePtr hot = h.findAll("char_hotspot").at(0);
        EXPECT_NEAR(c.frameW, hot->contentBounds().width(), kUnit);
        EXPECT_NEAR(c.frameH, hot->contentBounds().height(), kUnit);
        EXPECT_TRUE(s->scene().physics->hasBody(hot.get()));
    }
}

TEST(DressUpFrame, TheViewIsStackedSceneFigureWardrobeToolbarAndRestackedWhenTheWardrobeOpens) {
    apptest::AppHarness h;
    // A plain open instead of openDressed, so that the first stacking can be seen before the
    // wardrobe has opened.
    ASSERT_EQ(0, h.run("open game_meerjungfrau " + recordOf(kMermaid2)));
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    const eng::Group& view = *s->viewPtr();
    // Position in the view's list of children; a higher index lies further in front.
    auto index = [&](const eng::NodePtr& n) { return view.indexOf(n.get()); };
    eng::NodePtr hotspot = h.findAll("char_hotspot").at(0);
    const int frame = index(s->scene().figureFrame);
    EXPECT_EQ(0, view.indexOf(view.child(0).get()));
    EXPECT_EQ("images/game_tidewisp/scenes/scene14.jpg", view.child(0)->imagePath);
    // Starts at 1 because child 0 is the scene's picture, checked just above.
    for (size_t i = 1; i < view.numChildren(); ++i) {
        if (view.child(i)->type() == eng::NodeType::Sprite) {
            EXPECT_LT(int(i), frame) << "sparkles lie under the figure";
        }
    }
    EXPECT_LT(frame, index(hotspot));
    EXPECT_LT(index(hotspot), index(s->wardrobe()->layer()));
    EXPECT_LT(index(s->wardrobe()->layer()), index(s->staging()->pinchGroup()));
    // The toolbar is in front of everything at first but still invisible, and the figure has not
    // faded in.
    EXPECT_EQ(int(view.numChildren()) - 1, index(s->toolbar()->group()));
    EXPECT_EQ("char_image_pinch_group", s->staging()->pinchGroup()->id);
    EXPECT_FALSE(s->toolbar()->group()->visible);
    EXPECT_EQ(0, s->scene().figure->alpha);

    ASSERT_EQ(0, h.run("wait " + std::to_string(kSettleMs)));
    EXPECT_TRUE(s->wardrobe()->isOpen());
    // The open wardrobe turns the order round: toolbar, wardrobe layer, figure frame, with the
    // hotspot in front of all. The toolbar then lies behind the wardrobe, whose backdrop takes the
    // taps meant for the background.
    EXPECT_LT(index(s->toolbar()->group()), index(s->wardrobe()->layer()));
    EXPECT_LT(index(s->wardrobe()->layer()), index(s->scene().figureFrame));
    EXPECT_EQ(int(view.numChildren()) - 1, index(hotspot));
    EXPECT_NEAR(1, s->wardrobe()->panel()->backdrop()->alpha, 1e-9);
    EXPECT_NEAR(2, s->wardrobe()->panel()->panelGroup()->x, 1e-9);
    EXPECT_NEAR(1, s->wardrobe()->panel()->backButton()->alpha, 1e-9);
}

TEST(DressUpFrame, TheBackButtonReturnsToTheScenePickerWithTheFigureOnly) {
    apptest::AppHarness h;
    openDressed(h, kMermaid2);
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    eng::NodePtr hotspot = h.findAll("char_hotspot").at(0);
    // Counted before the tap, so clicks from opening the screen do not matter.
    const size_t clicks = countEvents(h, kClick);
    ASSERT_EQ(0, h.run("tap #home_button"));
    EXPECT_EQ(std::vector<std::string>{"goto select_scene slideRight 700 " + backRecordOf(kMermaid2)},
              scenePickerGotos(h));
    // Checked before the 750 ms wait: the body has to go when the screen starts to leave, not when
    // it is removed at the end of the switch.
    EXPECT_FALSE(s->scene().physics->hasBody(hotspot.get())) << "the hotspot's body goes when the screen hides";
    EXPECT_EQ(clicks + 1, countEvents(h, kClick));
    ASSERT_EQ(0, h.run("wait 750"));
    EXPECT_EQ(1u, countEvents(h, "remove game_meerjungfrau"));
}

// Each test starts with a dressed mermaid and an open wardrobe. `screen` is a plain pointer to a
// screen living in `h`, so it is valid only as long as that screen is. A failed assertion in SetUp
// keeps the test body from running with a null pointer.
class DressUpToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        openDressed(h, kMermaid2);
        screen = screenOf(h);
        ASSERT_TRUE(screen);
    }
    // Both conditions are needed: a group can be visible and yet fully transparent, for instance
    // at the start of a fade.
    bool toolbarShown() const { return screen->toolbar()->group()->visible && screen->toolbar()->group()->alpha > 0; }
    apptest::AppHarness h;
    app::DressUpScreen* screen = nullptr;
};

TEST_F(DressUpToolbar, ButtonsStandInTheirRowAndBackgroundTapsOnlyToggleItWhileTheWardrobeIsClosed) {
    ASSERT_EQ(0, h.run("tap 40 300\nwait 500"));
    EXPECT_FALSE(toolbarShown()) << "the backdrop swallows the tap while dressing";

    screen->setWardrobeVisible(false);
    // Long enough for the wardrobe to close completely; the backdrop's alpha is then compared with
    // exactly 0.
    ASSERT_EQ(0, h.run("wait 800"));
    EXPECT_FALSE(screen->wardrobe()->isOpen());
    EXPECT_EQ(0, screen->wardrobe()->panel()->backdrop()->alpha);
    ASSERT_EQ(0, h.run("tap 40 300\nwait 450"));
    EXPECT_TRUE(toolbarShown());
    EXPECT_NEAR(1, screen->toolbar()->group()->alpha, 1e-9);
    const struct {
        const char* id;
        double x;
    } row[] = {{"home_button", 30},
               {"open_menu_button", 80},
               {"freundinnen_button", 210},
               {"additional_button", 270},
               {"photo_button", 450}};
    // The buttons stand centred at y = 30 and are 40 wide, so home_button covers x from 10 to 50
    // and open_menu_button from 60 to 100.
    for (const auto& b : row) {
        eng::NodePtr n = h.find(b.id);
        ASSERT_TRUE(n) << b.id;
        EXPECT_NEAR(b.x, centreOf(n).x, kUnit) << b.id;
        EXPECT_NEAR(30, centreOf(n).y, kUnit) << b.id;
        EXPECT_NEAR(40, n->contentBounds().width(), kUnit) << b.id;
    }
    ASSERT_EQ(0, h.run("tap 40 300\nwait 450"));
    EXPECT_FALSE(screen->toolbar()->group()->visible);
}

TEST_F(DressUpToolbar, StickerButtonsSwapTheirPairsAndClickWhileTheCameraPlaysItsOwnSound) {
    // The wardrobe has to close first, since the open one lies in front of the toolbar and
    // swallows its taps.
    screen->setWardrobeVisible(false);
    screen->setToolbarVisible(true);
    ASSERT_EQ(0, h.run("wait 800"));
    const size_t clicks = countEvents(h, kClick);
    ASSERT_EQ(0, h.run("tap #freundinnen_button\nwait 50"));
    // The two buttons exclude each other: switching one on must show the "off" picture of the
    // other, and the second tap turns the pair round.
    EXPECT_EQ("images/model_button_freundinnen.png", h.find("freundinnen_button")->imagePath);
    EXPECT_EQ("images/button_schatztruhe_lila_off.png", h.find("additional_button")->imagePath);
    ASSERT_EQ(0, h.run("tap #additional_button\nwait 50"));
    EXPECT_EQ("images/model_button_freundinnen_off.png", h.find("freundinnen_button")->imagePath);
    EXPECT_EQ("images/button_schatztruhe_lila_on.png", h.find("additional_button")->imagePath);
    EXPECT_EQ(clicks + 2, countEvents(h, kClick));

    ASSERT_EQ(0, h.run("tap #photo_button\nwait 50"));
    // The count stays where the two sticker buttons left it, so the camera button must not add the
    // common click to its own sound.
    EXPECT_EQ(clicks + 2, countEvents(h, kClick));
    EXPECT_EQ(1u, countEvents(h, "sound audio/camera_sound.mp3"));
}

}  // namespace
