// The script runner against a live headless engine and a small test screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "automation_fixture.h"
#include "engine/automation/script.h"
#include "engine/automation/script_parse.h"
#include "engine/image/png_reader.h"

using automation_test::ScratchDir;
using automation_test::TestScreen;

namespace {

// Runs script texts against one live headless engine and judges them by exit code, event lines and
// the state of the test screen. Each run uses a fresh runner on the same engine, so clock, screens
// and event log carry over from one run to the next, and a test that needs a clean log clears it.
// Exit code 0 means all went well, 1 that an expectation or command failed during the run, and 2
// that the script was refused before anything ran. The last two tests call the parser directly,
// without an engine.
class Script : public testing::Test {
protected:
    // Screens have to be registered before a script can open them by name.
    Script() { automation_test::registerTestScreens(engine); }
    eng::ScriptResult run(const std::string& text) { return eng::ScriptRunner(engine).runText(text); }
    // Matches the whole line, including the time in front, so it also pins down when something
    // happened.
    bool logged(const std::string& line) const {
        const auto& l = engine.events.lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    std::vector<std::string> linesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& l : engine.events.lines())
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
    // The instance must exist and be a TestScreen, as the cast is unchecked. The reference lasts
    // only while the engine keeps that screen, so call this again after an open.
    TestScreen& screen(const char* name = "test") {
        return *std::static_pointer_cast<TestScreen>(engine.screens.instance(name).lock());
    }
    ScratchDir dir{"tidewisp-script"};
    eng::Engine engine{automation_test::headlessConfig(dir.path)};
};

TEST_F(Script, EveryCommandDrivesTheEngine) {
    // Covers comments, a '#' inside the record, targets by id and by position, and a drag. Only
    // the drag takes time, so everything before it is logged at 0 and its end at 200.
    const auto first = run(R"(# opens the screen with a record
open test {"title": "hello # not a comment"}
expect screen test
expect exists #knob
expect visible #button
expect missing #nothing
tap #button          # a trailing comment
tap 100 100 2
drag #knob 200 150 200
)");
    ASSERT_EQ(first.exitCode, 0) << first.error;
    EXPECT_TRUE(logged(R"(0 goto test crossFade 0 {"title":"hello # not a comment"})"));
    ASSERT_TRUE(screen().title);
    EXPECT_EQ(screen().title->text, "hello # not a comment");
    EXPECT_EQ(linesWith("note tapped"), (std::vector<std::string>{"0 note tapped 1", "0 note tapped 2"}))
        << "a scripted tap must not also raise a tap of its own";
    // Six moves in 200 ms put one every 33.3 ms.
    EXPECT_EQ(screen().moves, 6) << "one move a frame over 200 ms";
    EXPECT_DOUBLE_EQ(screen().knob->x, 200);
    EXPECT_DOUBLE_EQ(screen().knob->y, 150);
    EXPECT_TRUE(logged("200 note knob ended"));

    const std::string shot = (dir.path / "shot.png").string(), tree = (dir.path / "tree.json").string();
    // Starts at 200, where the first run left the clock. Touches 3 and 4 are two separate gestures
    // on the knob, one released and one cancelled. The alert is given its second answer, which
    // must leave answer2.txt and no answer1.txt. The wait then brings the clock to 1200, the time
    // of the log line and of the dump.
    const auto second =
        run("down 3 #knob\nmove 3 250 160\nup 3 250 160\ndown 4 #knob\ncancel 4\n"
            "tap #ask\nalert 2\nexpect file answer2.txt\nexpect nofile answer1.txt\n"
            "wait 1000\nlog all done\nscreenshot " +
            shot + "\ndump " + tree + "\n");
    ASSERT_EQ(second.exitCode, 0) << second.error;
    EXPECT_DOUBLE_EQ(screen().knob->x, 250);
    EXPECT_DOUBLE_EQ(screen().knob->y, 160);
    EXPECT_TRUE(logged("200 note knob cancelled"));
    EXPECT_TRUE(logged(R"(200 alert "Really?" "Keep it" "Yes" "No")"));
    EXPECT_TRUE(logged("1200 note all done"));
    std::ifstream png(shot, std::ios::binary);
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    // The eight bytes every PNG file starts with; none of them is zero, so comparing with a
    // literal covers them all.
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    // What it shows: the screen's pixel size, the white button where it stands, the stage beside it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(eng::readPng(shot, 1 << 24),
                                                                           SDL_FreeSurface);
    ASSERT_TRUE(picture);
    // The 480 by 320 units of content at 2 pixels per unit.
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 640);
    const auto rgba = [&](int x, int y) {
        // Rows are pitch bytes apart, which need not equal the width times four.
        const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // Pixel 200, 200 is the point 100, 100 in content units, where the script tapped.
    EXPECT_EQ(rgba(200, 200), (std::array<int, 4>{255, 255, 255, 255})) << "the button";
    EXPECT_NE(rgba(20, 400), rgba(200, 200)) << "beside it";
    std::ifstream dumped(tree);
    const std::string json((std::istreambuf_iterator<char>(dumped)), std::istreambuf_iterator<char>());
    const auto parsed = eng::Value::parse(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->get("time").asNumber(), 1200);

    const auto third = run("open other\nexpect screen other\n");
    EXPECT_EQ(third.exitCode, 0) << third.error;
    EXPECT_TRUE(logged("1200 remove test")) << "the screen shown before is removed";
    // The weak pointer shows that the screen object itself is gone, not merely off the stage.
    EXPECT_TRUE(engine.screens.instance("test").expired());
}

TEST_F(Script, FailedExpectationsAreReportedAndTheRunGoesOn) {
    const auto r =
        run("open test {\"hideMiddle\": true}\n"
            "expect screen other\n"
            "tap #nothing\n"
            "alert 1\n"
            "expect visible #dot@3\n"
            "  log still running  \n"
            "expect exists #dot@3\n"
            "expect file answer1.txt\n"
            "open nowhere\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        linesWith("expect-failed"),
        (std::vector<std::string>{"0 expect-failed 2 expect screen other", "0 expect-failed 3 tap #nothing",
                                  "0 expect-failed 4 alert 1", "0 expect-failed 5 expect visible #dot@3",
                                  "0 expect-failed 8 expect file answer1.txt", "0 expect-failed 9 open nowhere"}));
    EXPECT_TRUE(logged("0 note still running"));
    // A failed open leaves the current screen in place.
    EXPECT_EQ(engine.screens.current(), "test");
}

TEST_F(Script, IdTargetsCountShownObjectsInDrawingOrder) {
    struct Case {
        const char* record;
        const char* target;
        const char* hit;
    };
    // Without a number the target is the topmost shown object; with one, counting starts at 1 from
    // the bottom. Once the middle dot is hidden, the third becomes number 2.
    const Case cases[] = {
        {"{}", "#dot", "dot 3"},  // the topmost
        {"{}", "#dot@1", "dot 1"},
        {"{}", "#dot@2", "dot 2"},
        {R"({"hideMiddle": true})", "#dot@2", "dot 3"},  // hidden objects are not counted
        {R"({"hideMiddle": true})", "#dot", "dot 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Lines of the previous round would otherwise be found again below, since all rounds log
        // at time 0.
        engine.events.clear();
        // Going to the other screen first drops the test screen of the round before, so this one
        // is built from its own record.
        const auto r = run(std::string("open other\nopen test ") + c.record + "\ntap " + c.target + "\n");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(linesWith("note dot"), std::vector<std::string>{std::string("0 note ") + c.hit});
    }
}

TEST_F(Script, VisibleMeansShownAndOnTheScreen) {
    ASSERT_EQ(run("open test\n").exitCode, 0);
    auto& s = screen();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    // The changes add up, so the order of the cases matters: each one first undoes the change
    // before it, leaving a single reason for the knob to be hidden.
    const Case cases[] = {
        {"as built", [] {}, true},
        {"alpha 0", [&] { s.knob->alpha = 0; }, false},
        {"parent hidden",
         [&] {
             s.knob->alpha = 1;
             s.view().visible = false;
         },
         false},
        {"off the screen",
         [&] {
             s.view().visible = true;
             s.knob->x = 5000;
         },
         false},
        {"back", [&] { s.knob->x = 300; }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(run("expect visible #knob\n").exitCode, c.visible ? 0 : 1) << c.what;
        // Existence must hold in every case, whatever hides the knob.
        EXPECT_EQ(run("expect exists #knob\n").exitCode, 0) << c.what;
    }
}

TEST_F(Script, MalformedLinesStopTheScriptBeforeItRuns) {
    // Each entry breaks the syntax in its own way: an unknown command, too few or too many
    // arguments, a number that is no number or out of range, a bad record, a repeated modifier.
    // Indexes start at 1, so #a@0 is refused, and a comment after dump does not count as its path.
    const char* bad[] = {"jump 1",
                         "wait",
                         "wait soon",
                         "wait -5",
                         "wait 100 200",
                         "tap 10",
                         "tap #",
                         "tap #a@0",
                         "tap #a@x",
                         "tap 1 2 0",
                         "tap 1 2 1.5",
                         "drag 1 2 3 4",
                         "drag #a #b",
                         "down x 1 2",
                         "down 1",
                         "cancel",
                         "alert 0",
                         "alert",
                         "open test {bad",
                         "open test [1]",
                         "open",
                         "expect",
                         "expect color #a",
                         "expect exists 1 2",
                         "expect screen",
                         "expect file",
                         "log",
                         "screenshot",
                         "dump  # only a comment",
                         "wheel",
                         "wheel 1 2",
                         "wheel #a soon",
                         "wheel #a 1 ctrl",
                         "wheel #a 1 shift shift",
                         "wait 1e10",
                         "wait 3600001",
                         "drag 10 10 20 20 1e9",
                         "drag 10 10 20 20 1e12"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        engine.events.clear();
        // The blank line is counted, which puts the bad line third. The valid log line in front
        // would leave an event if commands ran before the whole script was checked.
        const auto r = run(std::string("log first\n\n") + line + "\nlog never\n");
        EXPECT_EQ(r.exitCode, 2);
        // Finding the text at position 0 means that the error starts with it.
        EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
        EXPECT_TRUE(engine.events.lines().empty()) << "something ran before the check";
    }
}

TEST_F(Script, WheelTurnsAtTheTargetWithOrWithoutShift) {
    ASSERT_EQ(run("open test\n").exitCode, 0);
    std::vector<std::string> got;
    // Positions are cut to whole numbers here and in the expected centre alike, so fractions
    // cannot make them differ. The amount is printed with six decimals, as in 2.000000.
    screen().knob->onWheel = [&](const eng::WheelEvent& e) {
        got.push_back(std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + " " + std::to_string(e.dy) +
                      (e.shift ? " shift" : ""));
        return true;
    };
    const eng::Bounds b = screen().knob->contentBounds();
    const std::string centre =
        std::to_string(int((b.xMin + b.xMax) / 2)) + "," + std::to_string(int((b.yMin + b.yMax) / 2));
    // Turning the wheel where nothing takes it is no failure: the run still ends with 0 and only
    // two events arrive.
    const auto r = run("wheel #knob 2\nwheel #knob -0.5 shift\nwheel 1 1 3\n");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(got, (std::vector<std::string>{centre + " 2.000000", centre + " -0.500000 shift"}))
        << "nothing under 1 1 takes the wheel";
    EXPECT_EQ(run("wheel #nothing 1\n").exitCode, 1) << "a target that is not shown fails";
}

TEST_F(Script, ScriptFiles) {
    // A script that cannot be read gives the same code as a malformed one.
    EXPECT_EQ(eng::ScriptRunner(engine).runFile((dir.path / "none.txt").string()).exitCode, 2);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // runner reads it. The carriage returns must be dropped, or the note would not match the whole
    // line expected below.
    std::ofstream((dir.path / "ok.txt").string()) << "log from a file\r\nwait 10\r\n";
    EXPECT_EQ(eng::ScriptRunner(engine).runFile((dir.path / "ok.txt").string()).exitCode, 0);
    EXPECT_TRUE(logged("0 note from a file"));
    EXPECT_DOUBLE_EQ(engine.clock.now(), 10);
}

TEST_F(Script, TimesAreBoundedAndAByteOrderMarkIsPassedOver) {
    // The mark is passed over only at the very start, and 3600000 is the largest time accepted;
    // the list of malformed lines holds 3600001.
    const auto r = run("\xEF\xBB\xBFlog marked\nwait 3600000\n");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_TRUE(logged("0 note marked"));
    EXPECT_DOUBLE_EQ(engine.clock.now(), 3600000) << "an hour is the longest wait";
    const auto tooLong = run("wait 1e10\n");
    EXPECT_EQ(tooLong.error, "line 1: time '1e10' is longer than 3600000 ms in 'wait 1e10'");
    EXPECT_EQ(run("log a\n\xEF\xBB\xBFlog b\n").exitCode, 2) << "a mark inside the script is no command";
}

// Only regular files are scripts: a device or a pipe would be read for ever (or block),
// a folder is no script at all.
TEST_F(Script, OnlyARegularFileIsReadAsAScript) {
    const std::string pipe = (dir.path / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* error;
    };
    // An absent file has its own message, so it can be told apart from something that exists but
    // is no regular file.
    const Case cases[] = {
        {"/dev/zero", "the script /dev/zero is not a regular file"},
        {dir.path.string(), "is not a regular file"},
        {pipe, "is not a regular file"},
        {(dir.path / "none.txt").string(), "cannot read the script"},
    };
    for (const Case& c : cases) {
        // Nobody writes to the pipe, so opening it in the usual way to read would hang the test
        // instead of failing it.
        const auto r = eng::ScriptRunner(engine).runFile(c.path);
        EXPECT_EQ(r.exitCode, 2) << c.path;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_TRUE(engine.events.lines().empty());
}

// Screenshots and dumps write to a new name or over a regular file; a pipe, a folder or
// a link at the name stays exactly what it was, and the command fails.
TEST_F(Script, ScreenshotsAndDumpsReplaceOnlyRegularFiles) {
    ASSERT_EQ(run("open test\n").exitCode, 0);
    // The link points to a regular file on purpose: following it would look like an ordinary
    // replacement, and only the text kept in the target shows that it was not followed.
    const std::filesystem::path pipe = dir.path / "pipe", folder = dir.path / "folder", link = dir.path / "link",
                                old = dir.path / "old.json", target = dir.path / "target.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, link);
    std::ofstream(old) << "old";
    for (const char* command : {"screenshot", "dump"}) {
        SCOPED_TRACE(command);
        for (const auto& p : {pipe, folder, link})
            EXPECT_EQ(run(std::string(command) + " " + p.string() + "\n").exitCode, 1) << p;
        EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        // A file written inside the folder, even under another name, would show up here.
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
        // The screenshot replaces the old text, then the dump replaces the screenshot, so each
        // command meets an existing regular file.
        EXPECT_EQ(run(std::string(command) + " " + old.string() + "\n").exitCode, 0) << "a regular file is replaced";
        EXPECT_EQ(
            run(std::string(command) + " " + (dir.path / (std::string("new-") + command)).string() + "\n").exitCode, 0);
    }
}

// `open` of the screen on show leaves it for good and builds a fresh one with the record.
TEST_F(Script, OpeningTheShownScreenBuildsAFreshOneWithTheRecord) {
    ASSERT_EQ(run("open test {\"title\": \"first\"}\n").exitCode, 0);
    // Held weakly so that the test itself does not keep the first screen alive.
    const std::weak_ptr<eng::Screen> first = engine.screens.instance("test");
    engine.events.clear();
    ASSERT_EQ(run("open test {\"title\": \"second\"}\nexpect screen test\n").exitCode, 0);
    EXPECT_TRUE(first.expired()) << "the first instance is gone";
    EXPECT_EQ(screen().title->text, "second");
    // The old instance is hidden and removed before the goto is logged, and only then is the fresh
    // one shown.
    EXPECT_EQ(engine.events.lines(), (std::vector<std::string>{"0 hide test will", "0 hide test did", "0 remove test",
                                                               R"(0 goto test crossFade 0 {"title":"second"})",
                                                               "0 show test will", "0 show test did"}));
    EXPECT_EQ(engine.display.screensLayer()->numChildren(), 1u) << "the old view is gone with its screen";
}

TEST(ScriptComments, HashStartsACommentUnlessItNamesATarget) {
    // At the start of a line '#' opens a comment even with a word right behind it; after tap the
    // same form names a target, and inside quotes it is plain text.
    EXPECT_EQ(eng::stripComment("  # all of it"), "");
    EXPECT_EQ(eng::stripComment("#tap #a"), "");
    EXPECT_EQ(eng::stripComment("tap #a # press a"), "tap #a");
    EXPECT_EQ(eng::stripComment("tap #a"), "tap #a");
    EXPECT_EQ(eng::stripComment(R"(open x {"t": "a # b"} # c)"), R"(open x {"t": "a # b"})");
    // A '#' word where no target can stand is a comment: after the time of wait, and after the
    // number of tap. What remains of the second line is object a, index 2, number 3.
    const auto parsed = eng::parseScript("wait 10 #settle\ntap #a@2 3 #twice\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[1].from.id, "a");
    EXPECT_EQ(parsed.commands[1].from.index, 2);
    EXPECT_EQ(parsed.commands[1].number, 3);
}

TEST(ScriptParse, CommandsAreHandedOnOneAtATimeWithTheirLines) {
    struct Case {
        const char* what;
        std::string text;
        // Lines count from 1, and blank or comment lines are counted although they are not handed
        // on.
        std::vector<std::pair<int, std::string>> handed;  // line, command text
        std::string error;
    };
    // In the case with carriage returns the second line holds nothing but one and must count as
    // blank.
    const Case cases[] = {
        {"blank and comment lines count", "wait 1\n\n# note\ntap 2 3\n", {{1, "wait 1"}, {4, "tap 2 3"}}, ""},
        {"no newline at the end", "wait 1\nlog end", {{1, "wait 1"}, {2, "log end"}}, ""},
        {"carriage returns", "\xEF\xBB\xBFwait 1\r\n\r\nlog x\r\n", {{1, "wait 1"}, {3, "log x"}}, ""},
        {"empty", "", {}, ""},
        {"stops at the first malformed line", "wait 1\nwait soon\nlog never\n", {{1, "wait 1"}}, "line 2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, std::string>> handed;
        // Commands before a malformed line have already been handed over when the error comes
        // back, so a caller that must not start a bad script has to check it first with
        // checkScript.
        const std::string error = eng::forEachCommand(
            c.text, [&](const eng::ScriptCommand& cmd) { handed.emplace_back(cmd.line, cmd.text); });
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        // An empty expected prefix matches whatever error comes back, so this line is what catches
        // an error where none was expected.
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        // Checking alone must give the same error text as handing the commands on.
        EXPECT_EQ(eng::checkScript(c.text), error);
    }
}

}  // namespace
