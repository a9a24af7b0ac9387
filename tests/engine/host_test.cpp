// The host in-process: command line, the order of start-up and shut-down, scripts and
// their exit codes, with a small stand-in app.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "automation_fixture.h"
#include "engine/host/host.h"
#include "engine/engine.h"

namespace {

using automation_test::ScratchDir;

TEST(HostOptions, ParsesEveryOption) {
    eng::HostOptions o;
    std::string error;
    // A value may follow as the next argument or after an equals sign, as in --assets=a.
    ASSERT_TRUE(eng::parseHostOptions(
        {"--device", "iPad", "--screen", "2048x1536", "--lang", "de", "--platform", "Android", "--touch", "--documents",
         "d", "--assets=a", "--script", "s.txt", "--clock", "2026-06-01 10:00:00", "--seed", "7"},
        o, error))
        << error;
    EXPECT_EQ(o.device, "iPad");
    // The sides are sorted by size, not by position: 2048x1536 here and 768x1024 below both put
    // the smaller number in screenShort.
    EXPECT_EQ(o.screenShort, 1536) << "the short side is the width";
    EXPECT_EQ(o.screenLong, 2048);
    EXPECT_EQ(o.lang, "de");
    EXPECT_EQ(o.platform, "Android");
    EXPECT_TRUE(o.touch);
    EXPECT_EQ(o.documents, "d");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.headless) << "a script run is headless";
    EXPECT_TRUE(o.clockStart.has_value());
    EXPECT_EQ(o.seed, 7u);

    eng::HostOptions portrait;
    ASSERT_TRUE(eng::parseHostOptions({"--screen", "768x1024"}, portrait, error));
    EXPECT_EQ(portrait.screenShort, 768);
    EXPECT_EQ(portrait.screenLong, 1024);
    EXPECT_FALSE(portrait.headless);
    EXPECT_FALSE(portrait.mouseDots) << "by default the mouse is one finger";
    ASSERT_TRUE(eng::parseHostOptions({"--mouse-dots"}, portrait, error));
    EXPECT_TRUE(portrait.mouseDots);
    EXPECT_TRUE(eng::hostDevice(portrait).mouseDots);
    // The parsed mouseDots option stays set; hostDevice weighs it against touch when it builds the
    // device.
    portrait.touch = true;
    EXPECT_FALSE(eng::hostDevice(portrait).mouseDots) << "fingers need no stand-in";
    EXPECT_FALSE(portrait.events) << "a window prints no event lines unless asked";
    ASSERT_TRUE(eng::parseHostOptions({"--events"}, portrait, error));
    EXPECT_TRUE(portrait.events);
}

// Both limits are inclusive: 8192 passes here, while the rejected list below has 8193 and 0.
TEST(HostOptions, ScreenSidesAreBounded) {
    eng::HostOptions o;
    std::string error;
    ASSERT_TRUE(eng::parseHostOptions({"--screen", "8192x8192"}, o, error)) << error;
    EXPECT_EQ(o.screenLong, 8192);
    EXPECT_FALSE(eng::parseHostOptions({"--screen", "99999x99999"}, o, error));
    EXPECT_EQ(error, "bad value '99999x99999' for --screen (each side 1 to 8192 pixels)");
}

// The rows cover unknown options, a stray word, missing and empty values, malformed sizes, times
// and seeds, and a value given to a plain switch. 8193x100 shows that one side over the limit is
// enough to refuse the pair.
TEST(HostOptions, RejectsBadOptionsNamingThem) {
    const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                       {"extra"},
                                                       {"--screen"},
                                                       {"--screen", "12"},
                                                       {"--screen", "0x5"},
                                                       {"--screen", "ax5"},
                                                       {"--clock", "tomorrow"},
                                                       {"--seed", "-1"},
                                                       {"--seed", "x"},
                                                       {"--touch=yes"},
                                                       {"--device", ""},
                                                       {"--script"},
                                                       {"--screen", "99999x99999"},
                                                       {"--screen", "8193x100"}};
    for (const auto& args : bad) {
        eng::HostOptions o;
        std::string error;
        EXPECT_FALSE(eng::parseHostOptions(args, o, error)) << args[0];
        // The message has to contain the part before any equals sign, so --touch=yes is looked up
        // as --touch. Without an equals sign, find gives npos and substr keeps the whole argument.
        EXPECT_NE(error.find(args[0].substr(0, args[0].find('='))), std::string::npos) << error;
    }
}

// A stand-in app: records what the host gives it and in which order things happen.
struct Record {
    eng::DeviceInfo device;
    eng::ContentMetrics metrics;
    eng::EngineConfig config;
    // Lifecycle names and the final "stop" share this list, so their relative order can be
    // compared.
    std::vector<std::string> order;
};

// Holds references, so both the engine and the record must outlive it. The destructor writes to
// the engine's log, which makes a stop after the engine's end an error the tests would run into.
struct StandIn {
    eng::Engine& engine;
    Record& record;
    ~StandIn() {
        record.order.push_back("stop");
        engine.log.write("stopped");  // the engine is still there
    }
};

// The app's callbacks are free functions with no parameter for the test's data, so they reach the
// record through this pointer. The Host fixture sets it, and it must be set before a callback
// runs.
Record* current = nullptr;

// Keeps a copy of the device for the tests. The 512 returned here comes back as metrics.width in
// the script run.
eng::AppLaunch configureStandIn(const eng::DeviceInfo& d) {
    current->device = d;
    return {512, 320, 30, 22050};
}

// The test screens are registered before gotoScreen names one, and the listener is added before
// the host announces applicationStart, so that event is caught. Metrics and config are copied into
// the record, because the tests read them after runHost has returned and the engine is gone.
std::unique_ptr<StandIn> startStandIn(eng::Engine& e) {
    automation_test::registerTestScreens(e);
    e.lifecycle.addListener([&e](eng::Lifecycle l) {
        current->order.push_back(eng::lifecycleName(l));
        e.log.write(eng::lifecycleName(l));
    });
    current->metrics = e.display.metrics();
    current->config = e.config();
    e.log.write("started");
    e.screens.gotoScreen("test", "crossFade", 0);
    // Braces, not make_unique: clang 14 (and so clang-tidy) builds no aggregate from parentheses.
    return std::unique_ptr<StandIn>(new StandIn{e, *current});
}

// Resetting the pointer runs the StandIn destructor, which records "stop" and logs, so the engine
// must still be alive at this call.
void stopStandIn(std::unique_ptr<StandIn>& app) { app.reset(); }

class Host : public testing::Test {
protected:
    // The record is a member, so every test starts with an empty one; clearing the pointer
    // afterwards keeps it from dangling.
    Host() { current = &record; }
    ~Host() override { current = nullptr; }
    // Runs the host once and returns its exit code. A non-empty script is saved to a file and
    // passed with --script; an empty one adds no option. Documents go to the scratch folder. Both
    // streams are emptied first, so they hold the output of the latest run alone, but the record
    // is not cleared: a test with several runs has to do that itself.
    int run(std::vector<std::string> args, const std::string& script = "") {
        if (!script.empty()) {
            std::ofstream(dir.path / "script.txt") << script;
            args.insert(args.end(), {"--script", (dir.path / "script.txt").string()});
        }
        args.insert(args.end(), {"--documents", (dir.path / "docs").string()});
        out.str("");
        err.str("");
        return eng::runHost(args, app, out, err);
    }
    ScratchDir dir{"tidewisp-host"};
    Record record;
    // The last argument is the assets folder used when no --assets is given. Tests may change the
    // description in this object before a run.
    eng::HostApp app = eng::hostAppOf(&configureStandIn, &startStandIn, &stopStandIn, "build-assets");
    std::ostringstream out, err;
};

TEST_F(Host, AScriptRunBootsTheAppAndPrintsEveryEvent) {
    const int rc = run({"--device", "iPad", "--screen", "2048x1536", "--lang", "de", "--platform", "iOS", "--touch",
                        "--clock", "2026-06-01 10:00:00"},
                       "expect screen test\nwait 100\nlog done\n");
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(record.device.model, "iPad");
    EXPECT_EQ(record.device.pixelWidth, 1536);
    EXPECT_EQ(record.device.pixelHeight, 2048);
    EXPECT_EQ(record.device.language, "de");
    EXPECT_EQ(record.device.platform, "iOS");
    EXPECT_TRUE(record.device.isDevice);
    EXPECT_EQ(record.metrics.width, 512) << "the app's content size, letterboxed";
    // The long side gives 2048 / 512 = 4 pixels per unit and the short side 1536 / 320 = 4.8. The
    // smaller one wins so that all the content fits, which leaves 1536 / 4 = 384 units of height.
    EXPECT_NEAR(record.metrics.pixelsPerUnit, 4, 1e-9);
    EXPECT_NEAR(record.metrics.actualHeight, 384, 1e-9);
    EXPECT_TRUE(record.config.headless);
    EXPECT_EQ(record.config.assetsDir, "build-assets");
    EXPECT_EQ(record.config.seed, uint64_t(record.config.wallClockStart)) << "seeded from the clock's seconds";
    EXPECT_EQ(record.order, (std::vector<std::string>{"applicationStart", "applicationExit", "stop"}));
    const std::string printed = out.str();
    // Lines start with the virtual time, 0 before the wait and 100 after it. A script's log
    // command prints as "note", whereas the engine's own log prints as "log". Each line is
    // searched for separately, so this loop does not check their order.
    for (const char* line : {"0 log started\n", "0 goto test crossFade 0\n", "0 log applicationStart\n",
                             "100 note done\n", "100 log applicationExit\n", "100 log stopped\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "in:\n" << printed;
    EXPECT_LT(printed.find("log started"), printed.find("log applicationStart")) << "Start comes after start-up";
}

TEST_F(Host, ExitCodesOfScriptRuns) {
    EXPECT_EQ(run({}, "expect screen test\n"), 0);
    EXPECT_EQ(run({}, "expect screen other\nlog after\n"), 1);
    EXPECT_NE(out.str().find("expect-failed 1 expect screen other"), std::string::npos);
    // A failed expectation does not end the script: the next command still runs, and the exit code
    // 1 reports the failure.
    EXPECT_NE(out.str().find("note after"), std::string::npos);

    // The runs above did start the app, so the list must be emptied for the check below to mean
    // anything.
    record.order.clear();
    // The first line is valid, yet it prints nothing: the script is checked as a whole before the
    // app starts.
    EXPECT_EQ(run({}, "log fine\nwiggle 3\n"), 2);
    EXPECT_NE(err.str().find("line 2:"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "a malformed script runs nothing, not even the app";
    EXPECT_TRUE(record.order.empty());

    EXPECT_EQ(eng::runHost({"--script", (dir.path / "none.txt").string()}, app, out, err), 2);
    record.order.clear();
    // These calls go to runHost directly and skip the clearing done in run(), so old messages are
    // removed by hand.
    err.str("");
    // /dev/zero has no end, so reading it as a script would not finish; it has to be refused by
    // its file type.
    EXPECT_EQ(eng::runHost({"--script", "/dev/zero"}, app, out, err), 2) << "a device is no script";
    EXPECT_NE(err.str().find("is not a regular file"), std::string::npos) << err.str();
    EXPECT_EQ(eng::runHost({"--script", dir.path.string()}, app, out, err), 2) << "a folder is no script";
    EXPECT_TRUE(record.order.empty());
    EXPECT_EQ(run({"--what"}), 2);
    EXPECT_NE(err.str().find("--what"), std::string::npos);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("--script FILE"), std::string::npos);
}

TEST_F(Host, MessagesAndUsageNameTheProgramOfTheDescription) {
    app.description.name = "standin";
    EXPECT_EQ(run({"--what"}), 2);
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(err.str().rfind("standin: ", 0), 0u) << err.str();
    EXPECT_EQ(run({}, "wiggle 3\n"), 2);
    EXPECT_EQ(err.str().rfind("standin: ", 0), 0u) << err.str();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(out.str().rfind("usage: standin [options]\n", 0), 0u) << out.str();
    // Copied because the next run empties the stream.
    const std::string usage = out.str();
    EXPECT_EQ(run({"-h"}), 0);
    EXPECT_EQ(out.str(), usage) << "-h is --help";
    app.description.version = "2.5";
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.str(), "standin 2.5\n");
    // Covers all the runs above, the two refused ones as well as help and version.
    EXPECT_TRUE(record.order.empty()) << "neither starts the app";
    EXPECT_EQ(run({"-x"}), 2) << "only -h of the short options";
}

// Uses HostSession without runHost: the options are filled in directly and no script is given, so
// the test moves time itself.
TEST_F(Host, ASessionIsTheSameRunInProcess) {
    eng::HostOptions o;
    o.documents = (dir.path / "docs").string();
    o.seed = 5;
    std::ostringstream printed;
    {
        eng::HostSession session(o, app, printed);
        // The constructor has already started the app, whose start function went to this screen.
        EXPECT_EQ(session.engine().screens.current(), "test");
        EXPECT_EQ(session.engine().config().seed, 5u);
        EXPECT_EQ(record.device.pixelWidth, 768) << "the default screen";
        EXPECT_EQ(record.device.pixelHeight, 1024);
        // Moves the virtual clock from 0 to 50, the stamp expected on the line printed next.
        session.engine().advance(50);
        session.engine().events.emit("note inside");
        EXPECT_NE(printed.str().find("50 note inside\n"), std::string::npos) << "printed as it happens";
        EXPECT_TRUE(session.engine().events.lines().empty()) << "printed, not kept: a long play would pile them up";
    }
    // Leaving the block destroyed the session and so stopped the app. The record belongs to the
    // fixture and can still be read.
    EXPECT_EQ(record.order.back(), "stop");
}

}  // namespace
