// The gallery grid: geometry and order of the thumbnails, their fade-ins and the
// invitation pulse, hostile entries of the photo folder, the thumbnail cache beside it,
// pictures kept only near the view, the tap into the picture view and the way back.
#include <gtest/gtest.h>
#include "case_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/widgets/scroll_view.h"
#include "gallery_photos.h"
#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using namespace galleryphotos;

namespace {

constexpr double W = 0.85 * 480;              // scroller width on the iPad
constexpr double CELL_W = (W - 15 - 30) / 2;  // 181.5
constexpr double CELL_H = 0.71 * CELL_W;

struct Grid {
    AppHarness& h;
    double built = 0;  // clock time of the grid's build

    /// Opens the gallery; `settle` ms after its show "did".
    void open(double settle) {
        ASSERT_EQ(h.run("open gallery"), 0);
        built = timeOf(h, "show gallery did") + 100;
        waitUntil(built + settle);
    }
    void waitUntil(double t) {
        const double now = h.engine().clock.now();
        if (t > now) {
            ASSERT_EQ(h.run("wait " + std::to_string(t - now)), 0);
        }
    }
    std::vector<eng::NodePtr> thumbnails() { return h.findAll("image"); }
    eng::ImagePtr picture(const eng::NodePtr& thumbnail) {
        auto c = eng::as<eng::Group>(thumbnail);
        return c && c->numChildren() ? eng::as<eng::Image>(c->child(0)) : nullptr;
    }
    /// The shadow: the object just below the thumbnail in the scroller.
    eng::NodePtr shadow(const eng::NodePtr& thumbnail) {
        eng::Group* content = thumbnail->parent();
        const int i = content->indexOf(thumbnail.get());
        return i > 0 ? content->child(static_cast<size_t>(i - 1)) : nullptr;
    }
    std::shared_ptr<eng::ScrollView> scroller() {
        auto all = h.findAll("gallerySceneScroller");
        return all.empty() ? nullptr : eng::as<eng::ScrollView>(all[0]);
    }
};

eng::Point centre(int n) {
    const double x = n % 2 ? (CELL_W + 15) / 2 + 7.5 : W - CELL_W / 2 - 7.5;
    // NOLINTNEXTLINE(bugprone-integer-division): the cell's row
    return {x, CELL_H / 2 + 20 + ((n - 1) / 2) * (CELL_H + 15)};
}

TEST(GalleryGrid, ThumbnailsLieInTwoColumnsInListingOrder) {
    AppHarness h;
    writePhoto(h.docs(), "1780300800.png", 2048, 1536);
    writePhoto(h.docs(), "1780300801.png", 360, 480);  // narrower than its cell
    writePhoto(h.docs(), "1780300802.png", 480, 360);
    const auto order = h.engine().documents.list("Gallery/meer/");
    Grid g{h};
    g.open(2000);

    auto scroller = g.scroller();
    ASSERT_TRUE(scroller);
    EXPECT_NEAR(scroller->x, 255, 1e-9);
    EXPECT_NEAR(scroller->y, 180, 1e-9);
    EXPECT_NEAR(scroller->width, W, 1e-9);
    EXPECT_NEAR(scroller->height, 306, 1e-9);
    EXPECT_EQ(scroller->options().topPadding, 5);
    EXPECT_TRUE(scroller->options().horizontalScrollDisabled);

    const auto thumbs = g.thumbnails();
    ASSERT_EQ(thumbs.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto& t = thumbs[static_cast<size_t>(n - 1)];
        EXPECT_EQ(t->type(), eng::NodeType::Container);
        EXPECT_EQ(t->parent(), &scroller->content());
        EXPECT_EQ(t->fields.at("path"), "Gallery/meer/" + order[static_cast<size_t>(n - 1)]);
        EXPECT_NEAR(t->width, CELL_W, 1e-9);
        EXPECT_NEAR(t->height, CELL_H, 1e-9);
        EXPECT_NEAR(t->x, centre(n).x, 1e-9);
        EXPECT_NEAR(t->y, centre(n).y, 1e-9);
        EXPECT_EQ(t->alpha, 1);
        auto pic = g.picture(t);
        ASSERT_TRUE(pic);
        ASSERT_TRUE(pic->texture);
        int w = 0, hgt = 0;
        ASSERT_TRUE(eng::readPictureSize(photoFile(h.docs(), order[static_cast<size_t>(n - 1)]), w, hgt));
        EXPECT_EQ(pic->width, w);  // the photo's own size, scaled to the cell height
        EXPECT_EQ(pic->height, hgt);
        EXPECT_NEAR(pic->yScale, CELL_H / hgt, 1e-9);
        EXPECT_EQ(pic->xScale, pic->yScale);
        EXPECT_EQ(pic->x, 0);
        auto s = g.shadow(t);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->imagePath, "images/game/scenes/scene_small/shadow.png");
        EXPECT_NEAR(s->xScale, CELL_W / 149 * 1.1, 1e-9);
        EXPECT_NEAR(s->x, centre(n).x + 1, 1e-9);
        EXPECT_NEAR(s->y, centre(n).y + 1, 1e-9);
    }
    EXPECT_TRUE(h.find("back_button"));
    EXPECT_NEAR(h.find("back_button")->x, 30, 1e-9);
}

TEST(GalleryGrid, ThumbnailsFadeInThreeHundredMillisecondsApart) {
    AppHarness h;
    for (int i = 0; i < 3; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png");
    Grid g{h};
    g.open(0);
    EXPECT_EQ(g.thumbnails().size(), 3u);
    const double checks[] = {290, 560, 860, 1160};  // before the first, after each
    for (int step = 0; step < 4; ++step) {
        g.waitUntil(g.built + checks[step]);
        const auto thumbs = g.thumbnails();
        for (int n = 1; n <= 3; ++n) {
            const double expected = n <= step ? 1 : 0;
            EXPECT_EQ(thumbs[static_cast<size_t>(n - 1)]->alpha, expected) << "n " << n << " step " << step;
            EXPECT_EQ(g.shadow(thumbs[static_cast<size_t>(n - 1)])->alpha, expected) << "n " << n;
        }
    }
}

// In a long grid the cells below the first screenful fade in as they come into view, with
// the same short fade, and not n × 300 ms after the grid was built.
TEST(GalleryGrid, LateCellsFadeInWhenTheyComeIntoView) {
    AppHarness h;
    constexpr int kPhotos = 40;
    for (int i = 0; i < kPhotos; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png", 48, 36, i % 6);
    Grid g{h};
    g.open(3000);
    auto thumbs = g.thumbnails();
    ASSERT_EQ(thumbs.size(), size_t(kPhotos));
    EXPECT_EQ(thumbs[0]->alpha, 1);
    EXPECT_EQ(thumbs[kPhotos - 1]->alpha, 0) << "out of view, not faded in yet";
    // Scrolled to the end of the grid: its last cells fade in at once.
    ASSERT_EQ(h.run("drag 200 300 200 -3000 300\nwait 2000\n"), 0);
    thumbs = g.thumbnails();
    EXPECT_EQ(thumbs[kPhotos - 1]->alpha, 1) << "the last cell shows well before 40 × 300 ms";
    EXPECT_EQ(g.shadow(thumbs[kPhotos - 1])->alpha, 1);
}

// A finger dragged very far (content positions far beyond any whole number) leaves the
// grid working.
TEST(GalleryGrid, FarAwayDragsKeepTheGridWorking) {
    AppHarness h;
    for (int i = 0; i < 6; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png", 48, 36, i);
    Grid g{h};
    g.open(2500);
    for (const char* drag : {"drag 200 200 200 1e15 300", "drag 200 200 200 -1e15 300", "drag 200 200 1e15 200 300"}) {
        SCOPED_TRACE(drag);
        ASSERT_EQ(h.run(std::string(drag) + "\nwait 3000\n"), 0);
        EXPECT_EQ(g.thumbnails().size(), 6u);
    }
    // Back to the top, where a photo opens as ever.
    ASSERT_EQ(h.run("drag 200 100 200 3000 300\nwait 3000\ntap #image@1\nwait 1500\nexpect screen picture_view\n"), 0);
}

struct PulseCase {
    int photos;
    double at;                   // ms after the build
    std::vector<double> scales;  // of the thumbnails then
};

class GalleryPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(GalleryPulse, OneOrTwoPhotosPulseInTurn) {
    const auto& c = GetParam();
    AppHarness h;
    for (int i = 0; i < c.photos; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png");
    Grid g{h};
    g.open(c.at);
    const auto thumbs = g.thumbnails();
    ASSERT_EQ(thumbs.size(), c.scales.size());
    for (size_t i = 0; i < thumbs.size(); ++i) {
        EXPECT_NEAR(thumbs[i]->xScale, c.scales[i], 1e-6) << "thumbnail " << i + 1;
        EXPECT_EQ(thumbs[i]->xScale, thumbs[i]->yScale);
        EXPECT_EQ(g.shadow(thumbs[i])->xScale, CELL_W / 149 * 1.1);  // shadows never pulse
    }
}

INSTANTIATE_TEST_SUITE_P(Timeline, GalleryPulse,
                         ::testing::Values(PulseCase{0, 6000, {}}, PulseCase{1, 1000, {1}}, PulseCase{1, 1450, {1.1}},
                                           PulseCase{1, 1900, {1}},
                                           PulseCase{1, 3350, {1.1}},  // again: 1000 wait, 450 up
                                           PulseCase{2, 1450, {1.1, 1}}, PulseCase{2, 2650, {1, 1}},
                                           PulseCase{2, 3100, {1, 1.1}},
                                           PulseCase{2, 5000, {1.1, 1}},  // and the first again
                                           PulseCase{3, 1450, {1, 1, 1}}, PulseCase{3, 3100, {1, 1, 1}}),
                         [](const auto& testCase) {
                             return test_names::caseName({std::to_string(testCase.param.photos) + "Photos",
                                                          "At" + test_names::number(testCase.param.at) + "ms"});
                         });

TEST(GalleryGrid, HostileEntriesAreSkippedAndTheGridKeepsWorking) {
    AppHarness h;
    const std::string meer = h.docs() + "/Gallery/meer";
    writePhoto(h.docs(), "1.png");
    writePhoto(h.docs(), "2.png");
    const std::string good = readBytes(meer + "/1.png");
    writeBytes(meer + "/empty.png", "");
    writeBytes(meer + "/text.png", "just some words, no picture");
    writeBytes(meer + "/truncated.png", good.substr(0, good.size() / 3));
    std::string huge = good;  // the header declares 100000 × 100000 pixels
    for (int i : {16, 20}) huge.replace(static_cast<size_t>(i), 4, std::string("\x00\x01\x86\xa0", 4));
    writeBytes(meer + "/huge.png", huge);
    fs::create_directories(meer + "/folder.png/inside");
    ASSERT_EQ(::mkfifo((meer + "/pipe.png").c_str(), 0644), 0);  // opening it would block
    fs::create_symlink("/dev/zero", meer + "/endless.png");
    Grid g{h};
    g.open(3000);

    std::set<std::string> shown;
    for (const auto& t : g.thumbnails()) {
        shown.insert(t->fields.at("path"));
        const bool broken = t->fields.at("path") == "Gallery/meer/truncated.png";
        EXPECT_EQ(g.picture(t)->texture == nullptr, broken) << t->fields.at("path");  // an empty cell
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Gallery/meer/1.png", "Gallery/meer/2.png", "Gallery/meer/truncated.png"}));
    // Still alive: a photo opens.
    ASSERT_EQ(h.run("tap #image\nwait 1500\nexpect screen picture_view"), 0);
}

TEST(GalleryGrid, ThumbnailCacheLiesBesideThePhotosAndFollowsThem) {
    AppHarness h;
    const std::string meer = h.docs() + "/Gallery/meer";
    const std::string thumbs = h.docs() + "/Gallery/.thumbs";
    writePhoto(h.docs(), "1.png", 480, 360, 1);
    writePhoto(h.docs(), "2.png", 480, 360, 2);
    writePhoto(h.docs(), "3.png", 480, 360, 3);
    auto cached = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(thumbs)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        Grid g{h};
        g.open(1500);
    }
    EXPECT_EQ(photoNames(h.docs()), (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    const auto first = cached();
    ASSERT_EQ(first.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(first[i].rfind(std::to_string(i + 1) + ".png@", 0), 0u) << first[i];

    // A cached thumbnail is used without decoding the photo: spoil its pixel data but keep
    // its header, size and time; the cell still shows its picture.
    std::string spoilt = readBytes(meer + "/1.png");
    const auto stamp = fs::last_write_time(meer + "/1.png");
    for (size_t i = 40; i + 12 < spoilt.size(); ++i) spoilt[i] = 0;
    writeBytes(meer + "/1.png", spoilt);
    fs::last_write_time(meer + "/1.png", stamp);
    // A photo replaced by another picture, and one deleted behind the app's back.
    writePhoto(h.docs(), "2.png", 480, 360, 5);
    fs::last_write_time(meer + "/2.png", stamp + std::chrono::seconds(7));
    fs::remove(meer + "/3.png");

    ASSERT_EQ(h.run("open select_game"), 0);
    Grid g{h};
    g.open(1500);
    for (const auto& t : g.thumbnails()) {
        const auto tex = g.picture(t)->texture;
        ASSERT_TRUE(tex) << t->fields.at("path");
        if (t->fields.at("path") == "Gallery/meer/2.png") {  // the new picture's colour, not the old one's
            EXPECT_EQ(pixel(*tex, tex->width() / 2, tex->height() / 2).b, 5 * 40);
        }
    }
    const auto second = cached();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);
    EXPECT_EQ(second[1].rfind("2.png@", 0), 0u);
}

TEST(GalleryGrid, OnlyCellsNearTheViewHoldPictures) {
    AppHarness h;
    writePhoto(h.docs(), "0.png");
    for (int i = 1; i < 40; ++i)
        fs::create_hard_link(photoFile(h.docs(), "0.png"), photoFile(h.docs(), std::to_string(i) + ".png"));
    Grid g{h};
    g.open(1000);
    auto rowsWithPictures = [&] {
        std::set<int> rows;
        const auto thumbs = g.thumbnails();
        for (size_t i = 0; i < thumbs.size(); ++i)
            if (g.picture(thumbs[i])->texture) rows.insert(static_cast<int>(i / 2));
        return rows;
    };
    // Rows 0 and 1 are visible; row 2 is loaded ahead.
    EXPECT_EQ(rowsWithPictures(), (std::set<int>{0, 1, 2}));
    auto scroller = g.scroller();
    // The scroll height grows from 800 with the grid: the last shadow's bottom.
    const double lastShadowBottom = centre(40).y + 1 + 111 * CELL_W / 149 * 1.1 / 2;
    EXPECT_NEAR(scroller->scrollHeight(), lastShadowBottom, 1e-6);
    scroller->scrollToPosition(std::nullopt, -1e9, 0);  // limited to the end
    g.waitUntil(h.engine().clock.now() + 1000);
    EXPECT_EQ(rowsWithPictures(), (std::set<int>{16, 17, 18, 19}));
}

TEST(GalleryGrid, TapZoomsAndOpensThePictureViewAtTheSavedPlace) {
    AppHarness h;
    for (int i = 0; i < 8; ++i) writePhoto(h.docs(), std::to_string(1780300800 + i) + ".png");
    Grid g{h};
    g.open(3000);
    g.scroller()->scrollToPosition(std::nullopt, -100, 0);
    const auto target = g.thumbnails()[2];
    const std::string path = target->fields.at("path");
    const size_t sounds = h.events("sound").size();
    ASSERT_EQ(h.run("tap #image@3"), 0);
    const double tapped = h.engine().clock.now();
    EXPECT_DOUBLE_EQ(h.app().state.galleryScrollY, -100);
    g.waitUntil(tapped + 499);
    EXPECT_TRUE(h.eventTexts("goto").back().rfind("goto gallery", 0) == 0);
    g.waitUntil(tapped + 500);
    EXPECT_NEAR(target->xScale, 1.1, 1e-9);
    EXPECT_NEAR(g.shadow(target)->xScale, 1.1, 1e-9);  // its own picture at 1.1
    EXPECT_EQ(h.eventTexts("goto").back(), "goto picture_view slideLeft 700 {\"path\":\"" + path + "\"}");
    const double left = timeOf(h, "goto picture_view slideLeft 700 {\"path\":\"" + path + "\"}");
    g.waitUntil(left + 900);
    EXPECT_EQ(timeOf(h, "remove gallery"), left + 800);
    EXPECT_EQ(h.events("sound").size(), sounds);  // navigation is silent

    // Back in the gallery, the grid stands where it was left.
    ASSERT_EQ(h.run("tap #back_button\nwait 1000"), 0);
    EXPECT_EQ(h.engine().screens.current(), "gallery");
    EXPECT_DOUBLE_EQ(g.scroller()->contentPosition().y, -100);
}

TEST(GalleryGrid, BackGoesToTheStartMenuAndStopsStartedMusic) {
    AppHarness h;
    writePhoto(h.docs(), "1.png");
    Grid g{h};
    // Music never started: nothing to stop.
    g.open(200);
    ASSERT_EQ(h.run("tap #back_button\nwait 900"), 0);
    EXPECT_EQ(h.eventTexts("goto").back(), "goto select_game slideRight 700");
    EXPECT_TRUE(h.events("stop").empty());

    ASSERT_EQ(h.run("open gallery\nwait 50"), 0);  // before the grid is built
    h.app().startBackgroundMusicElfen();
    const int channel = h.app().music.bgMusicChannelElfen;
    ASSERT_GT(channel, 0);
    ASSERT_EQ(h.run("tap #back_button\nwait 300"), 0);
    EXPECT_EQ(h.eventTexts("stop").back(), "stop " + std::to_string(channel));
    EXPECT_FALSE(h.app().music.bgMusicElfenIsPlaying);
    EXPECT_TRUE(g.thumbnails().empty());  // the pending build was cancelled
    const double left = timeOf(h, "goto select_game slideRight 700");
    g.waitUntil(left + 900);
    EXPECT_EQ(timeOf(h, "remove gallery"), left + 800);
}

}  // namespace

TEST(GalleryGrid, AThousandPhotosShowTheFirstScreenAtOnceAndTheRestFollows) {
    AppHarness h;
    constexpr int kPhotos = 1000;
    writePhoto(h.docs(), "0.png", 96, 72);
    for (int i = 1; i < kPhotos; ++i)
        fs::create_hard_link(photoFile(h.docs(), "0.png"), photoFile(h.docs(), std::to_string(i) + ".png"));
    const std::string thumbs = h.docs() + "/Gallery/.thumbs";
    fs::create_directories(thumbs);
    for (const char* stale : {"gone.png@1-2-3x4.png", "0.png@1-2-3x4.png"}) writeBytes(thumbs + "/" + stale, "x");
    Grid g{h};
    g.open(0);
    const size_t first = g.thumbnails().size();
    EXPECT_GE(first, 6u) << "the first screen";
    EXPECT_LT(first, size_t(kPhotos)) << "the rest comes frame by frame";
    const auto order = h.engine().documents.list("Gallery/meer/");
    g.waitUntil(h.engine().clock.now() + 2000);
    const auto all = g.thumbnails();
    ASSERT_EQ(all.size(), size_t(kPhotos));
    for (size_t i = 0; i < all.size(); ++i) {  // in listing order, each in its place
        EXPECT_EQ(all[i]->fields.at("path"), "Gallery/meer/" + order[i]) << i;
        EXPECT_NEAR(all[i]->y, centre(int(i) + 1).y, 1e-6) << i;
    }
    EXPECT_NEAR(g.scroller()->scrollHeight(), centre(kPhotos).y + 1 + 111 * CELL_W / 149 * 1.1 / 2, 1e-6);
    // Pruned once every photo had its cell: the stale entries go, the shown ones stay.
    EXPECT_FALSE(fs::exists(thumbs + "/gone.png@1-2-3x4.png"));
    EXPECT_FALSE(fs::exists(thumbs + "/0.png@1-2-3x4.png"));
    const auto kept = std::distance(fs::directory_iterator(thumbs), fs::directory_iterator());
    EXPECT_GE(kept, 6) << "the thumbnails of the first screen";
}
