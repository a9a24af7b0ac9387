// The confirmation dialog behind alerts: on top of everything, modal over the whole visible
// screen (letterbox strips included), answered once by a tap on the tick or the cross, by
// Enter and Escape or by the script's `alert N`, and safe when the screen beneath goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/render_fixtures.h"

namespace eng {
namespace {

// 480 × 320 content on a 4:3 screen: strips of 20 units above and below it.
constexpr int kPixelsLong = 1024, kPixelsShort = 768;

// Walks the tree depth first, a node before its children and siblings in drawing order. Every
// match is kept, so a test can tell one dialog from a leftover second one by the size of the
// result.
std::vector<NodePtr> withId(const NodePtr& node, const std::string& id) {
    std::vector<NodePtr> out;
    if (node->id == id) out.push_back(node);
    if (auto g = as<Group>(node))
        for (const NodePtr& c : g->children())
            for (const NodePtr& n : withId(c, id)) out.push_back(n);
    return out;
}

class DialogTest : public ::testing::Test {
protected:
    // Declared before the engine so that the directory is still there while the engine is being
    // destroyed.
    fixtures::TempDir dir;
    std::unique_ptr<Engine> engine;
    RectPtr floor;  // beneath everything, over the whole visible screen
    std::vector<std::string> reached;
    // One entry for each time the callback runs, so the tests can see a double answer as well as a
    // wrong one.
    std::vector<int> answers;

    void SetUp() override { boot(); }

    void boot() {
        EngineConfig c;
        c.headless = true;
        // 1024 pixels across 480 units is 2.133 pixels per unit, and 768 pixels at that scale is
        // 360 units. The 40 units beyond the content's 320 are split evenly, so the visible range
        // is -20 to 340.
        c.metrics = letterbox(480, 320, kPixelsLong, kPixelsShort);
        c.assetsDir = dir.path();
        c.documentsDir = dir.path();
        engine = std::make_unique<Engine>(c);
        const ContentMetrics& m = engine->display.metrics();
        // Centred on the content and 40 units larger than the visible screen in both directions,
        // it reaches 20 units past each edge. A touch in a corner or a strip that gets past the
        // dialog is therefore recorded.
        floor = engine->display.newRect(engine->display.screensLayer().get(), 240, 160, m.actualWidth + 40,
                                        m.actualHeight + 40);
        floor->id = "floor";
        // Touches and taps are noted under different names because one finger produces both.
        // Returning true claims the event for the floor.
        floor->onTouch = [this](const TouchEvent& e) {
            reached.push_back(std::string("touch ") + touchPhaseName(e.phase));
            return true;
        };
        floor->onTap = [this](const TapEvent&) {
            reached.push_back("tap");
            return true;
        };
    }

    void ask(const std::vector<std::string>& buttons = {"Yes", "No"}) {
        engine->alerts.show("Delete?", "The picture goes.", buttons, [this](int b) { answers.push_back(b); });
    }
    // Returns 0 when the script went through and 1 when a command or expectation in it failed.
    int run(const std::string& script) { return ScriptRunner(*engine).runText(script).exitCode; }
    // With several matches the last one in tree order is returned, which is the one drawn on top.
    // The result is null when nothing carries the id, and a lookup made before an answer does not
    // show whether the node is still on the stage afterwards.
    NodePtr find(const std::string& id) {
        const auto found = withId(engine->display.stagePtr(), id);
        return found.empty() ? nullptr : found.back();
    }
    // A finger down and up at p, as a person taps: the tap comes from the lift.
    void fingerTap(Point p) {
        engine->input.touchBegan(1, p.x, p.y);
        engine->input.touchEnded(1, p.x, p.y);
    }
};

TEST_F(DialogTest, OpensAboveEverythingWithItsTextsAndCoversTheVisibleScreen) {
    // The log line begins with the frame time, so setting it to 250 here gives the expected line
    // its first field.
    engine->clock.setFrameTime(250);
    ask();
    EXPECT_EQ(engine->events.lines().back(), R"(250 alert "Delete?" "The picture goes." "Yes" "No")");
    ASSERT_TRUE(engine->alerts.open());
    const GroupPtr dialog = engine->alerts.dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->id, "alert");
    Group& stage = engine->display.stage();
    EXPECT_EQ(stage.children().back(), dialog);

    // What comes onto the stage later, or is raised there, stays beneath it.
    auto later = engine->display.newRect(nullptr, 10, 10, 5, 5);
    // Raising the layer puts it above the new rectangle but still below the dialog. With n
    // children the dialog sits at n - 1, the layer at n - 2 and the rectangle at n - 3.
    engine->display.screensLayer()->toFront();
    EXPECT_EQ(stage.children().back(), dialog);
    EXPECT_EQ(stage.indexOf(later.get()), int(stage.numChildren()) - 3);

    EXPECT_EQ(as<Text>(find("alert_title"))->text, "Delete?");
    EXPECT_EQ(as<Text>(find("alert_message"))->text, "The picture goes.");
    // The veil has to cover the strips as well as the content, so it runs from -20 to 340 and not
    // from 0 to 320.
    const Bounds veil = find("alert_veil")->contentBounds();
    EXPECT_DOUBLE_EQ(veil.xMin, 0);
    EXPECT_DOUBLE_EQ(veil.xMax, 480);
    EXPECT_DOUBLE_EQ(veil.yMin, -20);
    EXPECT_DOUBLE_EQ(veil.yMax, 340);

    // The tick left of the cross, both inside the panel, the texts above them.
    const Bounds panel = find("alert_panel")->contentBounds();
    const Bounds tick = find("alert_yes")->contentBounds(), cross = find("alert_no")->contentBounds();
    EXPECT_LT(tick.xMax, cross.xMin);
    for (const Bounds& b :
         {tick, cross, find("alert_title")->contentBounds(), find("alert_message")->contentBounds()}) {
        EXPECT_GE(b.xMin, panel.xMin);
        EXPECT_LE(b.xMax, panel.xMax);
        EXPECT_GE(b.yMin, panel.yMin);
        EXPECT_LE(b.yMax, panel.yMax);
    }
    EXPECT_LE(find("alert_message")->contentBounds().yMax, tick.yMin);
}

TEST_F(DialogTest, ComesUpOverAMomentAndCancellingTweensDoesNotStopIt) {
    ask();
    const NodePtr box = find("alert_box");
    const auto veil = as<Rect>(find("alert_veil"));
    // Right after opening, before any time has passed, the box is still smaller than full size and
    // the veil fainter than its style asks for.
    EXPECT_LT(box->xScale, 1);
    EXPECT_LT(veil->fill.a, engine->alerts.style.veil.a);
    engine->advance(60);
    // If the dialog's opening were among the tweens cancelled here, it would stay part-grown and
    // half-transparent. The checks after another 200 ms show that it reaches full size and the
    // veil's full opacity.
    engine->tweens.cancelAll();  // as a screen does when it starts to hide
    EXPECT_GT(veil->fill.a, 0);
    engine->advance(200);
    EXPECT_EQ(box->xScale, 1);
    EXPECT_EQ(box->yScale, 1);
    EXPECT_FLOAT_EQ(veil->fill.a, engine->alerts.style.veil.a);
}

TEST_F(DialogTest, ShowsTheTickAloneForOneButtonAndOkWithoutLabels) {
    struct Case {
        std::vector<std::string> labels;
        const char* line;
        bool cross;
    };
    // The number of labels decides what is shown: none counts as a single "OK", one gives the tick
    // alone, and anything past the second is dropped from both the dialog and the log line.
    const Case cases[] = {
        {{"Ok"}, R"(0 alert "Delete?" "The picture goes." "Ok")", false},
        {{}, R"(0 alert "Delete?" "The picture goes." "OK")", false},
        {{"Yes", "No", "Later"}, R"(0 alert "Delete?" "The picture goes." "Yes" "No")", true},
    };
    for (const Case& c : cases) {
        ask(c.labels);
        EXPECT_EQ(engine->events.lines().back(), c.line);
        EXPECT_TRUE(find("alert_yes"));
        EXPECT_EQ(find("alert_no") != nullptr, c.cross) << c.line;
        // A number without a button fails the script but leaves the dialog open, which is why the
        // next line can still answer it.
        EXPECT_EQ(run("alert 3"), 1) << "no third button";
        ASSERT_EQ(run(c.cross ? "alert 2" : "alert 1"), 0);
    }
}

TEST_F(DialogTest, NothingBeneathTakesTouchesOrTapsWhileItIsOpen) {
    ask();
    // The panel, its texts, the strips above and below the content, the screen's corners.
    const Point points[] = {{240, 160}, {240, 110}, {240, -15}, {240, 335}, {1, -19}, {479, 339}, {20, 300}};
    for (const Point& p : points) {
        fingerTap(p);
        engine->input.tap(p.x, p.y, 2);
        engine->input.touchBegan(2, p.x, p.y);
        engine->input.touchMoved(2, p.x + 30, p.y);
        engine->input.touchEnded(2, p.x + 30, p.y);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(reached.empty()) << reached.front();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(engine->alerts.open());

    ASSERT_EQ(run("alert 2"), 0);
    // The same point that was blocked before now yields all three events in order, which also
    // shows that the floor was reachable in principle and the empty list above meant something.
    fingerTap({240, 160});
    EXPECT_EQ(reached, (std::vector<std::string>{"touch began", "touch ended", "tap"})) << "closed: reachable again";
}

TEST_F(DialogTest, ATapOnTheTickOrTheCrossAnswersOnceAndGoesNoFurther) {
    struct Case {
        const char* how;
        const char* button;
        bool byScript;
        int answer;
    };
    const Case cases[] = {
        {"finger on the tick", "alert_yes", false, 1},
        {"finger on the cross", "alert_no", false, 2},
        {"script tap on the tick", "alert_yes", true, 1},
        {"script tap on the cross", "alert_no", true, 2},
    };
    for (const Case& c : cases) {
        answers.clear();
        reached.clear();
        ask();
        // Measured while the dialog is up, because the button is gone once it has been answered.
        const Bounds b = find(c.button)->contentBounds();
        const Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        if (c.byScript)
            ASSERT_EQ(run(std::string("tap #") + c.button), 0);
        else
            fingerTap(centre);
        // Comparing the whole vector checks both the value and that the callback ran exactly once.
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.how;
        EXPECT_FALSE(engine->alerts.open()) << c.how;
        EXPECT_FALSE(find("alert")) << c.how;
        EXPECT_TRUE(reached.empty()) << c.how << ": the answering tap reached " << reached.front();
        // With the dialog closed there is nothing to press, so press() returns false and the
        // callback does not run again.
        EXPECT_FALSE(engine->alerts.press(1)) << c.how << ": answered twice";
    }
}

TEST_F(DialogTest, AButtonShowsPressedWhileHeldAndAFingerSlidOffDoesNotAnswer) {
    ask();
    const NodePtr cross = find("alert_no");
    const Bounds b = cross->contentBounds();
    const Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    engine->input.touchBegan(1, centre.x, centre.y);
    EXPECT_LT(cross->xScale, 1);
    // 80 units down is clear of the button. It springs back to full scale there, and since the
    // finger then lifts outside, no answer is given and the dialog stays open.
    engine->input.touchMoved(1, centre.x, centre.y + 80);
    EXPECT_EQ(cross->xScale, 1) << "off the button";
    engine->input.touchEnded(1, centre.x, centre.y + 80);
    EXPECT_EQ(cross->xScale, 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(engine->alerts.open());
    EXPECT_TRUE(reached.empty());
}

TEST_F(DialogTest, EnterAnswersTheFirstButtonAndEscapeTheLast) {
    struct Case {
        std::vector<std::string> labels;
        Key key;
        int answer;
    };
    // Enter stands for button 1 and Escape for the last button. With a single button these are the
    // same, so both keys answer 1.
    const Case cases[] = {
        {{"Yes", "No"}, Key::Enter, 1},
        {{"Yes", "No"}, Key::Escape, 2},
        {{"Ok"}, Key::Enter, 1},
        {{"Ok"}, Key::Escape, 1},
    };
    EXPECT_FALSE(engine->keyPressed(Key::Escape)) << "no dialog: the host keeps the key";
    for (const Case& c : cases) {
        answers.clear();
        ask(c.labels);
        EXPECT_TRUE(engine->keyPressed(c.key));
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_FALSE(engine->alerts.open());
        // The return value tells the host whether the key was used. It is true while a dialog is
        // open and false again as soon as the dialog has been answered, so the second press goes
        // back to the host.
        EXPECT_FALSE(engine->keyPressed(c.key)) << "answered once";
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(DialogTest, ScriptAlertPressesTheDialogAndRemovesIt) {
    ask();
    // Asking for a third button fails the run without closing or answering anything, so the next
    // script finds the same dialog.
    ASSERT_EQ(run("expect visible #alert_no\nalert 3"), 1);
    EXPECT_TRUE(engine->alerts.open());
    ASSERT_EQ(run("alert 2\nexpect missing #alert\nexpect missing #alert_veil"), 0);
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_EQ(run("alert 1"), 1) << "nothing open";
}

TEST_F(DialogTest, ACallbackMayOpenTheNextAlert) {
    int second = 0;
    // The second show() is called from inside the first dialog's answer. The first must already be
    // out of the way by then, or closing it afterwards would take the new one with it.
    engine->alerts.show("One", "first", {"OK"},
                        [&](int) { engine->alerts.show("Two", "line\nbreak", {"OK"}, [&](int b) { second = b; }); });
    ASSERT_EQ(run("tap #alert_yes"), 0);
    ASSERT_TRUE(engine->alerts.open());
    // In this raw string \n is a backslash and an n: the line break in the message is written
    // escaped, so the event stays on one line of the log.
    EXPECT_EQ(engine->events.lines().back(), R"(0 alert "Two" "line\nbreak" "OK")") << "one event, one line";
    EXPECT_EQ(withId(engine->display.stagePtr(), "alert").size(), 1u);
    EXPECT_EQ(as<Text>(find("alert_title"))->text, "Two");
    EXPECT_TRUE(engine->alerts.press(1));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(find("alert"));
}

TEST_F(DialogTest, ANewAlertReplacesAnOpenOneWithoutAnsweringIt) {
    ask();
    // Adding 10 shows which callback ran. The result 11 is button 1 of the new alert, and a bare 1
    // or 2 would mean that the replaced one had been answered too.
    engine->alerts.show("Other", "question", {"Ok"}, [this](int b) { answers.push_back(10 + b); });
    EXPECT_EQ(withId(engine->display.stagePtr(), "alert").size(), 1u);
    EXPECT_FALSE(find("alert_no"));
    ASSERT_EQ(run("alert 1"), 0);
    EXPECT_EQ(answers, std::vector<int>{11});
}

TEST_F(DialogTest, FingersDownWhenItOpensAreCancelled) {
    engine->input.touchBegan(3, 100, 100);
    // The floor takes the focus for finger 3, so the finger's later events would go to it wherever
    // it moves. Opening the dialog has to break that link with a cancel.
    engine->input.setFocus(floor, 3);
    ask();
    EXPECT_EQ(reached, (std::vector<std::string>{"touch began", "touch cancelled"}));
    engine->input.touchMoved(3, 120, 100);
    engine->input.touchEnded(3, 120, 100);
    EXPECT_EQ(reached.size(), 2u) << "the cancelled finger drags nothing beneath";
    // The cancelled finger must not linger in the input's bookkeeping after its lift either.
    EXPECT_EQ(engine->input.activeTouches(), 0u);
}

// A button that acts when its finger lifts opens the question; the tap of that same
// finger comes after the lift and must not answer the dialog that now lies beneath it.
TEST_F(DialogTest, TheTapOfTheFingerThatOpenedItAnswersNothing) {
    floor->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) ask();
        return true;
    };
    // No time passes in this test, so the dialogs opened later stand at the same stage of growing
    // and their tick lies where this one does.
    ask();  // placed once to find where the tick lies, then answered away
    const Bounds b = find("alert_yes")->contentBounds();
    const Point tick{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Answering with the cross pushes a 2, which is cleared so that the checks below see just what
    // the taps cause.
    ASSERT_TRUE(engine->alerts.press(2));
    answers.clear();
    // The lift reaches the floor and opens the dialog right under the finger. The tap that follows
    // lands on the tick but belongs to a touch that began before the dialog existed, so it is
    // ignored.
    fingerTap(tick);
    EXPECT_TRUE(engine->alerts.open()) << "the lift opened the question and its tap left it open";
    EXPECT_TRUE(answers.empty());
    fingerTap(tick);
    EXPECT_EQ(answers, std::vector<int>{1}) << "a tap of its own answers";
}

TEST_F(DialogTest, FingersStillOnTheDialogWhenItIsAnsweredTapNothingBeneath) {
    struct Case {
        const char* how;
        int answer;
    };
    // The first two cases share the answer 1, so the text in how decides between them below. The
    // third is picked by its answer.
    const Case cases[] = {{"another finger taps the tick", 1}, {"Enter", 1}, {"the script's alert 2", 2}};
    for (const Case& c : cases) {
        reached.clear();
        answers.clear();
        ask();
        const Bounds b = find("alert_no")->contentBounds();
        const Point held{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        // Finger 2 rests on the cross while the answer comes by another route, and it is lifted
        // after the dialog has gone. That lift must neither tap the floor, now uncovered, nor add
        // a second answer.
        engine->input.touchBegan(2, held.x, held.y);
        if (c.answer == 2)
            ASSERT_EQ(run("alert 2"), 0);
        else if (std::string(c.how) == "Enter")
            engine->keyPressed(Key::Enter);
        else
            ASSERT_EQ(run("tap #alert_yes"), 0);
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.how;
        engine->input.touchEnded(2, held.x, held.y);
        EXPECT_TRUE(reached.empty()) << c.how << ": the held finger reached " << reached.front();
        EXPECT_EQ(answers.size(), 1u) << c.how;
        EXPECT_EQ(engine->input.activeTouches(), 0u) << c.how;
    }
}

// A screen that asks, guarding its callback as screens do.
class AskingScreen : public Screen {
public:
    using Screen::Screen;
    void create(const Value&) override {
        // The callback can outlive the screen, so it takes a copy of the guard and checks it
        // before touching any member through this.
        const Guard alive = guard();
        engine().alerts.show("Leave?", "", {"Yes", "No"}, [this, alive](int b) {
            if (!alive.expired()) answered = b;
        });
    }
    int answered = 0;
};

TEST_F(DialogTest, OutlivesTheScreenBeneathAndAnswersSafelyAfterItHasGone) {
    engine->screens.registerScreen("asking", [](Engine& e) { return std::make_unique<AskingScreen>(e); });
    engine->screens.registerScreen("plain", [](Engine& e) { return std::make_unique<Screen>(e); });
    ASSERT_EQ(run("open asking"), 0);
    ASSERT_TRUE(engine->alerts.open());
    // Opening the second screen replaces the one that asked. The dialog belongs to the engine's
    // alerts and not to a screen, so it stays up and on top through the change.
    ASSERT_EQ(run("open plain\nwait 100\nexpect visible #alert_yes"), 0);
    EXPECT_EQ(engine->screens.current(), "plain");
    EXPECT_EQ(engine->display.stage().children().back(), engine->alerts.dialog());
    // The dialog still blocks the floor although the screen that opened it has been replaced.
    fingerTap({240, 160});
    EXPECT_TRUE(reached.empty());
    ASSERT_EQ(run("tap #alert_no"), 0);  // the asking screen is freed: its callback stays quiet
    EXPECT_FALSE(engine->alerts.open());
}

TEST_F(DialogTest, AnEngineMayGoWithADialogOpen) {
    ask();
    engine.reset();  // the sanitizer build checks that nothing is left dangling
    SUCCEED();
}

TEST_F(DialogTest, TheStylesPicturesAreUsedAndMissingOnesAreDrawn) {
    ASSERT_TRUE(fixtures::writeSolid(dir.file("yes.png"), 16, 16, {0, 200, 0, 255}));
    ASSERT_TRUE(fixtures::writeSolid(dir.file("panel.png"), 32, 20, {255, 255, 255, 255}));
    // The style is set before ask(), so the dialog is built with these pictures. Just two of the
    // three files exist, which puts the fallback next to the normal case in one dialog.
    engine->alerts.style.yesPicture = "yes.png";
    engine->alerts.style.noPicture = "missing.png";
    engine->alerts.style.panelPicture = "panel.png";
    ask();
    const auto tick = as<Group>(find("alert_yes"));
    // A button made from a picture holds that picture as its one child. A drawn one holds several
    // shapes, beginning with a circle.
    ASSERT_EQ(tick->numChildren(), 1u);
    EXPECT_EQ(tick->child(0)->imagePath, "yes.png");
    EXPECT_EQ(find("alert_panel")->imagePath, "panel.png");
    const auto cross = as<Group>(find("alert_no"));
    ASSERT_GT(cross->numChildren(), 1u) << "drawn from shapes";
    EXPECT_EQ(cross->child(0)->type(), NodeType::Circle);
    // Both answer a tap the same way.
    ASSERT_EQ(run("tap #alert_yes"), 0);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(DialogTest, AMessageFitsBetweenTheTitleAndTheButtonsInsideThePanel) {
    // The phrase is 30 characters long, so the messages come to 150 and 420 characters, against 5
    // for the short one.
    std::string longer, longest;
    for (int i = 0; i < 5; ++i) longer += "Something rather long to say, ";
    for (int i = 0; i < 14; ++i) longest += "Something rather long to say, ";
    struct Case {
        const char* what;
        std::string message;
        bool smaller;
    };
    const Case cases[] = {{"short", "Sure?", false}, {"longer", longer, true}, {"longest", longest, true}};
    for (const Case& c : cases) {
        // Each pass replaces the alert of the pass before without answering it, so the empty
        // callback is enough.
        engine->alerts.show("Title", c.message, {"Yes", "No"}, [](int) {});
        const Bounds message = find("alert_message")->contentBounds(), panel = find("alert_panel")->contentBounds();
        // The short message keeps a font size of at least 17. The longer ones have to shrink below
        // that to fit between the title and the buttons.
        EXPECT_EQ(as<Text>(find("alert_message"))->fontSize < 17, c.smaller) << c.what;
        EXPECT_LE(message.yMax, find("alert_yes")->contentBounds().yMin) << c.what;
        EXPECT_GE(message.yMin, find("alert_title")->contentBounds().yMax) << c.what;
        EXPECT_GE(message.xMin, panel.xMin) << c.what;
        EXPECT_LE(message.xMax, panel.xMax) << c.what;
        // The limits are the visible range with the strips, -20 to 340, so a panel that grows for
        // a long message may extend past the content but not off the screen.
        EXPECT_GE(panel.yMin, -20) << c.what << ": on the visible screen";
        EXPECT_LE(panel.yMax, 340) << c.what;
    }
}

}  // namespace
}  // namespace eng
