/*
 * Runs the whole app headless inside a test, driven by script text and observed through event
 * lines and the node tree. The constructor turns the options into a device and an engine
 * configuration, starts the app and sends Start; the destructor takes it all down in the opposite
 * order. Each run() plays its script on the same engine, so screens, clock and events carry over
 * from one script to the next.
 */
#include "harness.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <regex>

#include <gtest/gtest.h>

#include "app/app_description.h"
#include "engine/automation/dump.h"
#include "engine/automation/script.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

// The process id keeps parallel test processes apart, the counter the harnesses within one
// process. A folder left by an earlier process with the same id is cleared first.
std::string freshFolder() {
    static std::atomic<int> counter{0};
    fs::path p =
        fs::temp_directory_path() / ("tidewisp_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Walks depth first, a parent before its children, which fixes the order find() counts in. A node
// that is not shown still has its children visited.
void collect(const eng::NodePtr& node, const std::string& id, bool shownOnly, std::vector<eng::NodePtr>& out) {
    if (!node) return;
    if (node->id == id && (!shownOnly || node->isShown())) out.push_back(node);
    if (auto g = eng::as<eng::Group>(node))
        for (const auto& c : g->children()) collect(c, id, shownOnly, out);
}

// Every asset a script names (a quoted path into images/, audio/ or fonts/, as records
// carry them) must be in the build's assets: a fixture naming a missing one would test a
// screen without it.
void expectNamedAssetsExist(const std::string& script) {
    static const std::regex named("\"((?:images|audio|fonts)/[^\"]*\\.[A-Za-z0-9]+)\"");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), named); it != std::sregex_iterator(); ++it) {
        const std::string path = (*it)[1].str();
        EXPECT_TRUE(fs::is_regular_file(fs::path(assetsDir()) / path)) << "the script names a missing asset: " << path;
    }
}

}  // namespace

std::string assetsDir() { return TIDEWISP_TEST_ASSETS; }

AppHarness::AppHarness(const HarnessOptions& o) {
    ownDocs_ = o.documents.empty();
    docs_ = ownDocs_ ? freshFolder() : o.documents;
    eng::DeviceInfo device;
    device.model = o.device;
    device.pixelWidth = o.shortSide;
    device.pixelHeight = o.longSide;
    device.language = o.lang;
    device.locale = o.lang;
    device.platform = o.platform;
    device.isDevice = o.touch;
    // Mouse dots are dropped on a touch device, even if the options ask for them.
    device.mouseDots = o.mouseDots && !o.touch;
    const eng::AppLaunch launch = app::configure(device);

    eng::EngineConfig config;
    config.headless = true;
    // The device reports its short side as the width, but the content is laid out in landscape, so
    // the long side comes first here.
    config.metrics = eng::letterbox(launch.contentWidth, launch.contentHeight, o.longSide, o.shortSide);
    config.fps = launch.fps;
    config.audioFrequency = launch.audioFrequency;
    config.assetsDir = o.assets.empty() ? assetsDir() : o.assets;
    config.documentsDir = docs_;
    config.device = device;
    eng::parseLocalTime(o.clock, config.wallClockStart);
    config.seed = o.seed;
    config.app = app::appDescription();
    engine_ = std::make_unique<eng::Engine>(config);
    // Log lines become events, so events("log") finds them. The sink holds a bare pointer to the
    // engine that owns the log.
    engine_->log.setSink([e = engine_.get()](const std::string& line) { e->events.emit("log " + line); });
    app_ = app::start(*engine_);
    engine_->lifecycle.dispatch(eng::Lifecycle::Start);  // as the host does
}

// The app hears Exit while it still runs and is stopped before its engine goes. A documents folder
// passed in by the caller is left in place.
AppHarness::~AppHarness() {
    engine_->lifecycle.dispatch(eng::Lifecycle::Exit);
    app::stop(app_);
    engine_.reset();
    if (ownDocs_) fs::remove_all(docs_);
}

int AppHarness::run(const std::string& script) {
    expectNamedAssetsExist(script);
    return eng::ScriptRunner(*engine_).runText(script).exitCode;
}

std::vector<std::string> AppHarness::events(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : engine_->events.lines()) {
        if (kind.empty()) {
            out.push_back(line);
            continue;
        }
        // Lines read "<time> <kind> <rest>". The kind must match as a whole word: "goto" finds
        // "1000 goto gallery" but not "1000 gotos".
        const auto sp = line.find(' ');
        if (sp != std::string::npos &&
            (line.compare(sp + 1, kind.size() + 1, kind + " ") == 0 || line.substr(sp + 1) == kind))
            out.push_back(line);
    }
    return out;
}

std::vector<std::string> AppHarness::eventTexts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : events(kind)) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

eng::Value AppHarness::dump() {
    auto v = eng::Value::parse(eng::dumpTree(*engine_));
    return v ? *v : eng::Value();
}

// `n` counts from 1 among the shown nodes with this id; a number out of range gives null.
eng::NodePtr AppHarness::find(const std::string& id, int n) {
    std::vector<eng::NodePtr> all;
    collect(engine_->display.stagePtr(), id, true, all);
    return n >= 1 && n <= static_cast<int>(all.size()) ? all[static_cast<size_t>(n - 1)] : nullptr;
}

std::vector<eng::NodePtr> AppHarness::findAll(const std::string& id) {
    std::vector<eng::NodePtr> all;
    collect(engine_->display.stagePtr(), id, false, all);
    return all;
}

}  // namespace apptest
