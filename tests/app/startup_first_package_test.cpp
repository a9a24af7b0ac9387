// The browser's first package holds everything the start shows and plays: the intro, the
// title and the start menu run from it alone (the later packages not there yet) exactly
// as from the whole assets folder, the same pictures on the screen and the same sounds,
// in German and in English, on a tablet and on a phone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using apptest::HarnessOptions;

namespace {

// The files of the later packages, from the plan that assetgen writes beside the assets.
std::set<std::string> laterPackageFiles() {
    std::ifstream in(fs::path(TIDEWISP_TEST_ASSETS) / "web" / "packages.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto plan = eng::Value::parse(text);
    std::set<std::string> files;
    if (!plan) return files;
    for (const eng::Value& package : plan->get("packages").elements())
        for (const eng::Value& file : package.get("files").elements()) files.insert(file.asString());
    return files;
}

/// A copy of the assets folder without the later packages' files: what a browser has
/// when the play button goes live.
struct FirstPackageFolder {
    fs::path root = fs::temp_directory_path() / ("tidewisp-first-package-" + std::to_string(::getpid()));
    explicit FirstPackageFolder(const std::set<std::string>& later) {
        const fs::path assets(TIDEWISP_TEST_ASSETS);
        for (const auto& entry : fs::recursive_directory_iterator(assets)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = fs::relative(entry.path(), assets).generic_string();
            if (later.count(path)) continue;
            fs::create_directories((root / path).parent_path());
            fs::copy_file(entry.path(), root / path, fs::copy_options::overwrite_existing);
        }
    }
    ~FirstPackageFolder() { fs::remove_all(root); }
};

void collectImages(const eng::Node& node, std::vector<std::string>& out) {
    if (!node.imagePath.empty()) out.push_back(node.imagePath);
    if (const auto* group = dynamic_cast<const eng::Group*>(&node))
        for (const auto& child : group->children()) collectImages(*child, out);
}

struct StartRun {
    std::vector<std::vector<std::string>> images;  // the pictures on the screen at each moment
    std::vector<std::string> sounds;
    std::string screen;
};

// The intro's first frames, the title, then the start menu.
StartRun runStart(const HarnessOptions& o) {
    AppHarness h(o);
    StartRun run;
    for (const char* step : {"wait 1000\n", "wait 5000\n", "wait 8000\nexpect screen select_game\nwait 1000\n"}) {
        EXPECT_EQ(h.run(step), 0);
        run.images.emplace_back();
        collectImages(h.engine().display.stage(), run.images.back());
    }
    run.sounds = h.eventTexts("sound");
    for (const std::string& stream : h.eventTexts("stream")) run.sounds.push_back(stream);
    run.screen = h.engine().screens.current();
    return run;
}

struct StartCase {
    const char* name;
    const char* device;
    int shortSide, longSide;
    const char* lang;
};

class FirstPackage : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstPackage, TheStartRunsFromItAsFromTheWholeAssets) {
    const StartCase& c = GetParam();
    const std::set<std::string> later = laterPackageFiles();
    ASSERT_GT(later.size(), 100u) << "assetgen's plan names the later packages";
    const FirstPackageFolder first(later);
    HarnessOptions o;
    o.device = c.device;
    o.shortSide = c.shortSide;
    o.longSide = c.longSide;
    o.lang = c.lang;
    const StartRun whole = runStart(o);
    o.assets = first.root.string();
    const StartRun partial = runStart(o);
    EXPECT_EQ(whole.screen, "select_game");
    EXPECT_EQ(partial.screen, whole.screen);
    ASSERT_EQ(partial.images.size(), whole.images.size());
    for (size_t i = 0; i < whole.images.size(); ++i) {
        EXPECT_FALSE(whole.images[i].empty());
        EXPECT_EQ(partial.images[i], whole.images[i]) << "moment " << i;
    }
    EXPECT_FALSE(whole.sounds.empty());
    EXPECT_EQ(partial.sounds, whole.sounds);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstPackage,
                         ::testing::Values(StartCase{"ipad_de", "iPad", 1536, 2048, "de"},
                                           StartCase{"phone_en", "Android Phone", 1080, 2340, "en"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
