// Links and stray files where the app's own files and folders belong in the documents
// folder: every file the app creates, writes, clears or deletes there. Each case plants a
// link to a folder (or file) outside with a sentinel in it, plays the feature that uses
// the path, and checks that the outside is exactly as it was, that the link is still
// there, and that the feature went on without it. Also the leftovers of a killed run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <map>
#include <memory>

#include "app/photos/photo_files.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "gallery_photos.h"
#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace galleryphotos;

namespace {

const std::string kOpenElf =
    "open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
    "\"type\":\"elfe\",\"sceneIndex\":2,\"isUnderwater\":false}\n";
const std::string kStage = kOpenElf + "wait 2500\ntap #scene_button\nwait 1350\n";
const std::string kPhoto = "tap #photo_button\nwait 2500\n";

/// Every entry below `dir` with its bytes ("" for folders and links).
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? readBytes(e.path()) : "";
    return out;
}

/// A documents folder and an outside folder beside it holding a sentinel photo and a text
/// file; removed afterwards.
class PlantedLink : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidewisp-links-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        docs = root / "docs";
        outside = root / "outside";
        fs::create_directories(docs);
        fs::create_directories(outside);
        const auto px = picture(48, 36, 1);  // a real photo outside
        ASSERT_TRUE(eng::writePng((outside / "1780300000.png").string(), px.data(), 48, 36, 48 * 4));
        writeBytes((outside / "notes.txt").string(), "precious");
        before = contents(outside);
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<AppHarness> boot() {
        HarnessOptions o;
        o.documents = docs.string();
        return std::make_unique<AppHarness>(o);
    }
    void expectOutsideUntouched() { EXPECT_EQ(contents(outside), before); }

    fs::path root, docs, outside;
    std::map<std::string, std::string> before;
};

struct LinkCase {
    const char* entry;   ///< where the link goes in the documents folder
    const char* target;  ///< what it points to, inside the outside folder ("" for the folder)
    std::function<void(AppHarness&)> play;
};

TEST_F(PlantedLink, NoFeatureFollowsOrRemovesALink) {
    const auto gallery = [](AppHarness& h) { ASSERT_EQ(h.run("open gallery\nwait 3000\n"), 0); };
    const auto photo = [](AppHarness& h) { ASSERT_EQ(h.run(kStage + kPhoto), 0); };
    const auto snapshot = [](AppHarness& h) { ASSERT_EQ(h.run(kStage), 0); };
    const auto startOnly = [](AppHarness&) {};
    const LinkCase cases[] = {
        {"Gallery/.thumbs", "", gallery},
        {"Gallery/.tmp", "", photo},
        {"char.png", "1780300000.png", snapshot},
        {"app_data", "notes.txt", startOnly},
        {"app_data", "new.db", startOnly},  // a link to nothing yet: no database made outside
        {"app_data-journal", "journal", startOnly},
        {"Gallery/meer", "", gallery},
        {"Gallery/meer", "", photo},
        {"Gallery", "", photo},
        {"Gallery", "", gallery},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.entry);
        fs::remove_all(docs);
        fs::create_directories(docs / "Gallery" / "meer");
        writePhoto(docs.string(), "1780300800.png");
        const fs::path link = docs / c.entry;
        fs::remove_all(link);
        if (*c.target)
            fs::create_symlink(outside / c.target, link);
        else
            fs::create_directory_symlink(outside, link);
        {
            auto h = boot();
            c.play(*h);
            for (const std::string& e : h->eventTexts("capture"))
                EXPECT_EQ(e.rfind("capture Gallery/", 0), std::string::npos) << "no photo through the link: " << e;
        }
        EXPECT_TRUE(fs::is_symlink(link));
        expectOutsideUntouched();
    }
}

TEST_F(PlantedLink, TheGalleryShowsItsPhotosWithoutACacheFolder) {
    fs::create_directories(docs / "Gallery" / "meer");
    writePhoto(docs.string(), "1780300800.png");
    fs::create_directory_symlink(outside, docs / "Gallery" / ".thumbs");
    auto h = boot();
    ASSERT_EQ(h->run("open gallery\nwait 3000\n"), 0);
    const auto cells = h->findAll("image");
    ASSERT_EQ(cells.size(), 1u);
    auto picture = eng::as<eng::Image>(eng::as<eng::Group>(cells[0])->child(0));
    ASSERT_TRUE(picture && picture->texture) << "the photo itself stands in for its thumbnail";
    expectOutsideUntouched();
}

// A link under the very name of a photo's thumbnail in the real cache folder, leading to
// an outside picture of the thumbnail's size: the grid shows the photo, not that picture.
TEST_F(PlantedLink, AThumbnailThatIsALinkIsNotShown) {
    writePhoto(docs.string(), "1780300800.png");
    {
        auto h = boot();
        ASSERT_EQ(h->run("open gallery\nwait 3000\n"), 0);
    }
    const fs::path thumbs = docs / "Gallery" / ".thumbs";
    ASSERT_TRUE(fs::is_directory(thumbs));
    std::vector<fs::path> cached;
    for (const auto& e : fs::directory_iterator(thumbs)) cached.push_back(e.path());
    ASSERT_EQ(cached.size(), 1u);
    const eng::TexturePtr made = decode(cached[0].string());
    ASSERT_TRUE(made);
    const int w = made->width(), h = made->height();
    std::vector<uint8_t> stranger(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < stranger.size(); i += 4) stranger[i] = stranger[i + 3] = 255;  // opaque red
    ASSERT_TRUE(eng::writePng((outside / "stranger.png").string(), stranger.data(), w, h, w * 4));
    before = contents(outside);
    fs::remove(cached[0]);
    fs::create_symlink(outside / "stranger.png", cached[0]);

    auto again = boot();
    ASSERT_EQ(again->run("open gallery\nwait 3000\n"), 0);
    const auto cells = again->findAll("image");
    ASSERT_EQ(cells.size(), 1u);
    auto shown = eng::as<eng::Image>(eng::as<eng::Group>(cells[0])->child(0));
    ASSERT_TRUE(shown && shown->texture);
    ASSERT_EQ(shown->texture->width(), w);
    EXPECT_EQ(pixel(*shown->texture, w / 2, h / 2), pixel(*made, w / 2, h / 2)) << "the photo's own thumbnail";
    EXPECT_TRUE(fs::is_symlink(cached[0]));
    expectOutsideUntouched();
}

TEST_F(PlantedLink, AFolderLinkAboveThePhotosHidesWhatItLeadsTo) {
    fs::create_directory_symlink(outside, docs / "Gallery");
    {
        auto h = boot();
        ASSERT_EQ(h->run("open gallery\nwait 3000\n"), 0);
        EXPECT_TRUE(h->findAll("image").empty()) << "no photo shown from outside";
        ASSERT_EQ(h->run("open picture_view {\"path\":\"Gallery/meer/1780300000.png\"}\nwait 800\n"), 0);
    }
    expectOutsideUntouched();
    EXPECT_FALSE(fs::exists(outside / "meer"));
    EXPECT_FALSE(fs::exists(outside / "model"));
}

// The app's work folders swapped for a link to the outside folder and back, over and over,
// while photos are written (on the UI thread and on a worker) and their thumbnails stored:
// whatever moment a swap meets, the outside folder receives nothing (captures and
// thumbnails are written by the folder they checked, not by its path). Bounded: a fixed
// number of writes against a swapping thread.
TEST_F(PlantedLink, AFolderSwappedForALinkWhileSavingReceivesNothing) {
    fs::create_directories(docs / "Gallery" / "meer");
    auto h = boot();
    ASSERT_EQ(h->run(kStage), 0);
    auto screen = h->engine().screens.instance("game_elfen").lock();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(app::PhotoFiles::writePhoto(h->engine(), screen->view(), 1780300000));
    const auto photo = app::inspectPhoto(h->engine().documents, "1780300000.png");
    ASSERT_TRUE(photo);
    const eng::TexturePtr picture = decode(photoFile(docs.string(), "1780300000.png"));
    ASSERT_TRUE(picture);
    app::ThumbnailCache cache(h->engine());

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const fs::path folders[] = {docs / "Gallery" / ".tmp", docs / "Gallery" / ".thumbs"};
        while (!stop) {
            for (const fs::path& f : folders) {
                const std::string real = f.string() + ".real";
                if (::rename(f.c_str(), real.c_str()) != 0) continue;
                if (::symlink(outside.c_str(), f.c_str()) == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    ::unlink(f.c_str());
                }
                ::rename(real.c_str(), f.c_str());  // fails when the app made a new one meanwhile
                ++swaps;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    });
    int written = 0;
    for (int i = 1; i <= 150; ++i) {
        written += app::PhotoFiles::writePhoto(h->engine(), screen->view(), 1780300000 + i).has_value();
        // Every fifth the same written on a worker (joined at once on the virtual clock).
        if (i % 5 == 0)
            app::PhotoFiles::writePhotoInBackground(
                h->engine(), screen->view(), 1780400000 + i,
                [&](const std::optional<std::string>& path, const eng::TexturePtr&) { written += path.has_value(); });
        cache.store(*photo, picture, {40 + i, 30});
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 0);
    EXPECT_GT(written, 0);
    expectOutsideUntouched();
}

// A kill in the middle of a write leaves its hidden partial file; the next start clears
// them (never a link, nor anything else).
TEST_F(PlantedLink, PartialWritesOfAKilledRunGoAtStart) {
    const fs::path thumbs = docs / "Gallery" / ".thumbs";
    fs::create_directories(thumbs);
    fs::create_directories(docs / "Gallery" / "meer");
    writeBytes((thumbs / ".1.png@1-2-10x10.png.part-a1B2c3").string(), "half");
    writeBytes((thumbs / "1.png@1-2-10x10.png").string(), "whole");
    writeBytes((docs / ".char.png.part-Zz0099").string(), "half");
    writeBytes((docs / "notes.part-1").string(), "someone else's");
    fs::create_symlink(outside / "notes.txt", thumbs / ".x.png.part-linked");
    boot();
    EXPECT_FALSE(fs::exists(thumbs / ".1.png@1-2-10x10.png.part-a1B2c3"));
    EXPECT_FALSE(fs::exists(docs / ".char.png.part-Zz0099"));
    EXPECT_TRUE(fs::exists(thumbs / "1.png@1-2-10x10.png"));
    EXPECT_TRUE(fs::exists(docs / "notes.part-1"));
    EXPECT_TRUE(fs::is_symlink(thumbs / ".x.png.part-linked"));
    expectOutsideUntouched();
}

}  // namespace
