// The camera of the dress-up screen: the timeline (sound, busy overlay, capture, preview),
// the photo's content (the view as shown, without toolbar or overlays), the preview's
// layout and its two ways out, two photos in one second, and a write that fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/screens/dressup/dressup_screen.h"
#include "app/photos/photo_files.h"
#include "engine/widgets/scroll_view.h"
#include "gallery_photos.h"
#include "harness.h"

namespace fs = std::filesystem;
using apptest::AppHarness;
using namespace galleryphotos;

namespace {

const std::string kOpenElf =
    "open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
    "\"type\":\"elfe\",\"sceneIndex\":2,\"isUnderwater\":false}\n";

const app::DressUpScreen* dressUpScreen(AppHarness& h) {
    return dynamic_cast<const app::DressUpScreen*>(h.engine().screens.currentScreen());
}

class Camera : public ::testing::Test {
protected:
    AppHarness h;

    void SetUp() override {
        // The staging phase: OK turns the dressed figure into the snapshot on the scene.
        ASSERT_EQ(h.run(kOpenElf + "wait 2500\ntap #scene_button\nwait 1350"), 0);
        const app::DressUpScreen* screen = dressUpScreen(h);
        ASSERT_TRUE(screen);
        toolbar = screen->toolbar()->group();
        ASSERT_TRUE(toolbar && toolbar->isShown());
        const eng::GroupPtr& pinch = screen->staging()->pinchGroup();
        ASSERT_TRUE(pinch && pinch->numChildren() == 1);
    }

    double now() { return h.engine().clock.now(); }
    /// The capture events of photos (the figure snapshot reports its own).
    std::vector<std::string> photoCaptures() {
        std::vector<std::string> out;
        for (const auto& e : h.eventTexts("capture"))
            if (e.rfind("capture Gallery/", 0) == 0) out.push_back(e);
        return out;
    }
    void waitUntil(double t) {
        if (t > now()) {
            ASSERT_EQ(h.run("wait " + std::to_string(t - now())), 0);
        }
    }
    /// Top-level overlays: groups on the stage above the screens holding a veil of `width`.
    eng::GroupPtr overlay(double width) {
        for (const auto& n : h.engine().display.stage().children()) {
            auto g = eng::as<eng::Group>(n);
            if (!g || g == h.engine().display.screensLayer() || g->numChildren() == 0) continue;
            auto veil = eng::as<eng::Rect>(g->child(0));
            if (veil && veil->width == width && veil->fill.a == 0.75f) return g;
        }
        return nullptr;
    }
    eng::GroupPtr busy() { return overlay(482); }
    eng::GroupPtr preview() { return overlay(480); }
    eng::NodePtr previewPart(const std::string& image) {
        auto p = preview();
        if (p)
            for (const auto& c : p->children())
                if (c->imagePath == image) return c;
        return nullptr;
    }

    eng::GroupPtr toolbar;
};

TEST_F(Camera, TapRunsTheTimelineAndShowsThePreview) {
    const size_t clicks = h.events("sound audio/holz_klick.mp3").size();
    ASSERT_EQ(h.run("tap #photo_button"), 0);
    const double t0 = now();
    const std::string sound = h.events("sound").back();  // at once
    EXPECT_EQ(sound.rfind(std::to_string(static_cast<int>(t0)) + " sound audio/camera_sound.mp3 ", 0), 0u) << sound;
    EXPECT_FALSE(busy());
    waitUntil(t0 + 10);
    ASSERT_TRUE(busy());
    EXPECT_FALSE(toolbar->visible);
    const auto box = eng::as<eng::Rect>(busy()->child(1));
    EXPECT_EQ(box->width, 200);
    EXPECT_EQ(box->height, 80);
    EXPECT_EQ(eng::as<eng::Text>(busy()->child(2))->text, ". . .");
    EXPECT_TRUE(photoCaptures().empty());

    waitUntil(t0 + 210);
    const std::string name = std::to_string(h.engine().wallClock.epochSeconds()) + ".png";
    ASSERT_EQ(photoCaptures().size(), 1u);
    EXPECT_EQ(photoCaptures()[0], "capture Gallery/meer/" + name + " 2048x1536");
    EXPECT_EQ(photoNames(h.docs()), std::vector<std::string>{name});
    EXPECT_TRUE(toolbar->visible);
    ASSERT_TRUE(preview());
    EXPECT_EQ(preview()->alpha, 0);
    waitUntil(t0 + 710);
    EXPECT_EQ(preview()->alpha, 1);
    EXPECT_FALSE(busy());

    // The preview: the photo (content height − 110 high) in its frame, OK and gallery below.
    const auto photo = previewPart("Gallery/meer/" + name);
    ASSERT_TRUE(photo);
    const double scale = (360.0 - 110) / 1536;
    EXPECT_NEAR(photo->xScale, scale, 1e-9);
    EXPECT_EQ(photo->x, 240);
    EXPECT_EQ(photo->y, 180);
    const auto frame = eng::as<eng::Rect>(preview()->child(1));
    EXPECT_NEAR(frame->width, 2048 * scale + 4, 1e-9);
    EXPECT_NEAR(frame->height, 1536 * scale + 4, 1e-9);
    const auto ok = previewPart("images/ok_button.png"), gallery = previewPart("images/gallerie.png");
    ASSERT_TRUE(ok && gallery);
    EXPECT_EQ(ok->x, 200);
    EXPECT_EQ(gallery->x, 280);
    EXPECT_NEAR(ok->y, 180 + 125 + 20 + 10, 1e-9);
    EXPECT_EQ(gallery->y, ok->y);
    EXPECT_EQ(h.events("sound audio/holz_klick.mp3").size(), clicks);  // the camera has no click

    // Nothing beneath reacts meanwhile: the home button is covered.
    ASSERT_EQ(h.run("tap 30 30\nwait 100"), 0);
    EXPECT_EQ(h.engine().screens.current(), "game_elfen");
    EXPECT_TRUE(preview());
}

/// Pixels (in device pixels) of a grid of points inside `b` (content bounds).
std::vector<std::pair<int, int>> pointsIn(const eng::Bounds& b, int steps = 8) {
    const double ppu = 2048.0 / 480;
    std::vector<std::pair<int, int>> points;
    for (int i = 1; i < steps; ++i)
        for (int j = 1; j < steps; ++j) {
            const int x = static_cast<int>((b.xMin + (b.xMax - b.xMin) * i / steps) * ppu);
            const int y = static_cast<int>((b.yMin + (b.yMax - b.yMin) * j / steps) * ppu);
            if (x >= 0 && y >= 0 && x < 2048 && y < 1536) points.emplace_back(x, y);
        }
    return points;
}

TEST_F(Camera, ThePhotoHasSceneSnapshotAndStickersButNoToolbarShelfOverlayOrDot) {
    // A free sticker from the friends shelf, and a finger resting on the snapshot.
    ASSERT_EQ(h.run("tap #freundinnen_button\nwait 600"), 0);
    const auto shelf = eng::as<eng::ScrollView>(h.findAll("add_items_scroll_view").at(0));
    const auto shelfSticker = shelf->content().child(0);
    const eng::Bounds sb = shelfSticker->contentBounds();
    ASSERT_EQ(h.run("tap " + std::to_string((sb.xMin + sb.xMax) / 2) + " " + std::to_string((sb.yMin + sb.yMax) / 2) +
                    "\nwait 100"),
              0);
    const auto sticker = h.findAll("additional_item_group").at(0);
    const auto pinch = dressUpScreen(h)->staging()->pinchGroup();
    const eng::Bounds snapshot = pinch->contentBounds();
    const double fx = snapshot.xMin + (snapshot.xMax - snapshot.xMin) * 0.5,
                 fy = snapshot.yMin + (snapshot.yMax - snapshot.yMin) * 0.3;
    ASSERT_EQ(h.run("down 1 " + std::to_string(fx) + " " + std::to_string(fy)), 0);
    std::vector<eng::NodePtr> dots;
    for (const auto& n : h.engine().display.stage().children())
        if (n->type() == eng::NodeType::Circle) dots.push_back(n);
    ASSERT_EQ(dots.size(), 1u);

    // Screenshots of the screen as it is, and without one thing each.
    auto shot = [&](const std::string& name, const std::vector<eng::NodePtr>& hidden) {
        for (auto& n : hidden) n->visible = false;
        const std::string file = h.docs() + "/" + name + ".png";
        EXPECT_EQ(h.run("screenshot " + file), 0);
        for (auto& n : hidden) n->visible = true;
        return decode(file);
    };
    const auto shown = shot("shown", dots);
    const auto plain = shot("plain", {toolbar, dots[0]});
    const auto withDot = shot("dot", {toolbar});
    const auto noSnapshot = shot("nosnapshot", {toolbar, dots[0], pinch});
    const auto noSticker = shot("nosticker", {toolbar, dots[0], sticker});
    ASSERT_EQ(h.run("tap #photo_button\nwait 400\nup 1 " + std::to_string(fx) + " " + std::to_string(fy)), 0);
    const auto names = photoNames(h.docs());
    ASSERT_EQ(names.size(), 1u);
    const std::string file = photoFile(h.docs(), names[0]);
    EXPECT_TRUE(pngcheckAccepts(file));
    const auto photo = decode(file);
    ASSERT_TRUE(photo && shown && plain && withDot && noSnapshot && noSticker);
    ASSERT_EQ(photo->width(), 2048);
    ASSERT_EQ(photo->height(), 1536);

    // The photo is the screen without the toolbar and the dot: the scene's sparkles glitter
    // on between the two moments, everything else is equal.
    int same = 0, samples = 0;
    for (int y = 8; y < 1536; y += 16)
        for (int x = 8; x < 2048; x += 16, ++samples)
            if (pixel(*photo, x, y) == pixel(*plain, x, y)) ++same;
    EXPECT_GT(same, samples * 95 / 100);
    // The snapshot and the sticker are in it: it differs from the screen without them.
    auto differing = [&](const eng::Texture& without, const eng::Bounds& b) {
        int n = 0;
        for (auto [x, y] : pointsIn(b, 16)) n += !(pixel(*photo, x, y) == pixel(without, x, y));
        return n;
    };
    EXPECT_GT(differing(*noSnapshot, snapshot), 20);
    EXPECT_GT(differing(*noSticker, sticker->contentBounds()), 20);
    // Where the toolbar's buttons, the shelf's band and the dot were shown, it has the scene.
    std::vector<eng::Bounds> covered;
    for (const auto& button : toolbar->children())
        if (button->isShown() && button->type() == eng::NodeType::Image) covered.push_back(button->contentBounds());
    const double bandY = 360 - 0.18 * 360 / 2;
    covered.push_back({200, bandY - 5, 280, bandY + 5, false});
    for (const auto& b : covered) {
        const int x = static_cast<int>((b.xMin + b.xMax) / 2 * 2048 / 480),
                  y = static_cast<int>((b.yMin + b.yMax) / 2 * 2048 / 480);
        EXPECT_EQ(pixel(*photo, x, y), pixel(*plain, x, y)) << x << "," << y;
        EXPECT_FALSE(pixel(*photo, x, y) == pixel(*shown, x, y)) << x << "," << y;
    }
    const int dx = static_cast<int>(fx * 2048 / 480), dy = static_cast<int>(fy * 2048 / 480);
    EXPECT_FALSE(pixel(*withDot, dx, dy) == pixel(*plain, dx, dy)) << "the dot shows on the screen";
    EXPECT_EQ(pixel(*photo, dx, dy), pixel(*plain, dx, dy)) << "but not in the photo";
}

TEST_F(Camera, OkReturnsToTheSceneAndTwoPhotosInOneSecondGiveTwoFiles) {
    // Start just before a second turns, so that both captures fall into the next one.
    // NOLINTNEXTLINE(bugprone-integer-division): whole seconds
    const double turn = (static_cast<int64_t>(now()) / 1000 + 2) * 1000.0;
    waitUntil(turn - 200);
    ASSERT_EQ(h.run("tap #photo_button\nwait 300"), 0);  // capture at turn + 10
    ASSERT_TRUE(preview());
    const size_t clicks = h.events("sound audio/holz_klick.mp3").size();
    const auto ok = previewPart("images/ok_button.png");
    ASSERT_TRUE(ok);
    ASSERT_EQ(h.run("tap " + std::to_string(ok->x) + " " + std::to_string(ok->y)), 0);
    const double tapped = now();
    waitUntil(tapped + 499);
    EXPECT_TRUE(preview());
    waitUntil(tapped + 500);
    EXPECT_FALSE(preview());
    EXPECT_EQ(h.events("sound audio/holz_klick.mp3").size(), clicks + 1);
    EXPECT_TRUE(toolbar->isShown());
    EXPECT_EQ(h.engine().screens.current(), "game_elfen");
    // A further photo at once, still within the same second.
    ASSERT_EQ(h.run("tap #photo_button\nwait 300"), 0);
    ASSERT_LT(now(), turn + 1000);
    const std::string second = std::to_string(h.engine().wallClock.epochSeconds());
    EXPECT_EQ(photoNames(h.docs()), (std::vector<std::string>{second + ".png", second + "_1.png"}));
}

TEST_F(Camera, GalleryButtonLeadsToTheGalleryWithTheNewPhoto) {
    ASSERT_EQ(h.run("tap #photo_button\nwait 800"), 0);
    const auto names = photoNames(h.docs());
    ASSERT_EQ(names.size(), 1u);
    // The thumbnail is there before the gallery ever opened.
    ASSERT_TRUE(fs::exists(h.docs() + "/Gallery/.thumbs"));
    EXPECT_EQ(std::distance(fs::directory_iterator(h.docs() + "/Gallery/.thumbs"), fs::directory_iterator()), 1);
    const auto gallery = previewPart("images/gallerie.png");
    ASSERT_TRUE(gallery);
    ASSERT_EQ(h.run("tap " + std::to_string(gallery->x) + " " + std::to_string(gallery->y) + "\nwait 500"), 0);
    EXPECT_EQ(h.eventTexts("goto").back(), "goto gallery slideLeft 700");
    const double left = timeOf(h, "goto gallery slideLeft 700");
    ASSERT_EQ(h.run("wait 1500\nexpect screen gallery"), 0);
    EXPECT_EQ(timeOf(h, "remove game_elfen"), left + 700);
    const auto thumbs = h.findAll("image");
    ASSERT_EQ(thumbs.size(), 1u);
    EXPECT_EQ(thumbs[0]->fields.at("path"), "Gallery/meer/" + names[0]);
    EXPECT_FALSE(preview());
    // The whole way on: the picture view, and deleting the photo leaves an empty gallery.
    ASSERT_EQ(h.run("tap #image\nwait 1500\nexpect screen picture_view\ntap #trash_button\nalert 1\n"
                    "wait 3000\nexpect screen gallery"),
              0);
    EXPECT_TRUE(photoNames(h.docs()).empty());
    EXPECT_TRUE(h.findAll("image").empty());
}

TEST_F(Camera, AFailedWriteShowsNoPreview) {
    const std::string meer = h.docs() + "/Gallery/meer";
    fs::remove_all(meer);
    writeBytes(meer, "a file where the folder belongs");
    ASSERT_EQ(h.run("tap #photo_button\nwait 260"), 0);
    EXPECT_TRUE(photoCaptures().empty());
    EXPECT_FALSE(preview());
    EXPECT_TRUE(toolbar->visible);
    EXPECT_TRUE(h.find("photo_not_kept")) << "the camera says, without words, that no photo was kept";
    ASSERT_TRUE(busy());
    ASSERT_EQ(h.run("wait 500"), 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(readBytes(meer), "a file where the folder belongs");
    EXPECT_TRUE(!fs::exists(h.docs() + "/Gallery/.tmp") || fs::is_empty(h.docs() + "/Gallery/.tmp"));
}

// Where the documents are kept elsewhere (a browser's storage), the preview waits for the
// photo to be kept; a photo that cannot be kept is not left in the gallery.
TEST_F(Camera, ThePreviewWaitsUntilThePhotoIsKept) {
    std::vector<eng::Storage::Done> asked;
    h.engine().storage.setKeeper([&asked](eng::Storage::Done done) { asked.push_back(std::move(done)); });
    ASSERT_EQ(h.run("tap #photo_button\nwait 1000"), 0);
    ASSERT_EQ(photoCaptures().size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(preview()) << "not kept yet";
    asked[0](true);
    ASSERT_EQ(h.run("wait 600"), 0);
    EXPECT_TRUE(preview());
    EXPECT_FALSE(h.find("photo_not_kept"));
    EXPECT_EQ(photoNames(h.docs()).size(), 1u);
}

TEST_F(Camera, APhotoThatCannotBeKeptLeavesNothingAndSaysSo) {
    h.engine().storage.setKeeper([](const eng::Storage::Done& done) { done(false); });
    ASSERT_EQ(h.run("tap #photo_button\nwait 1000"), 0);
    EXPECT_EQ(photoCaptures().size(), 1u) << "written, then refused by the storage";
    EXPECT_FALSE(preview());
    EXPECT_TRUE(photoNames(h.docs()).empty());
    EXPECT_TRUE(h.find("photo_not_kept"));
    EXPECT_TRUE(toolbar->visible) << "the play goes on";
    ASSERT_EQ(h.run("wait 3000"), 0);
    EXPECT_FALSE(h.find("photo_not_kept")) << "the sign goes by itself";
}

TEST_F(Camera, APhotoRefusedAfterTheScreenIsLeftIsNotLeftInTheGallery) {
    std::vector<eng::Storage::Done> asked;
    h.engine().storage.setKeeper([&asked](eng::Storage::Done done) { asked.push_back(std::move(done)); });
    ASSERT_EQ(h.run("tap #photo_button\nwait 1000"), 0);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(photoNames(h.docs()).size(), 1u);
    ASSERT_EQ(h.run("open select_game\nwait 100"), 0);
    asked[0](false);
    EXPECT_TRUE(photoNames(h.docs()).empty());
    ASSERT_EQ(h.run("wait 500\nexpect screen select_game"), 0);
}

TEST_F(Camera, OverlaysNeverOutliveTheScreen) {
    ASSERT_EQ(h.run("tap #photo_button\nwait 100"), 0);
    ASSERT_TRUE(busy());
    ASSERT_EQ(h.run("open select_game\nwait 100"), 0);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(preview());
}

// The figure's hotspot is a sensor for the physics, nothing a person sees: a photo taken
// with it is the same, pixel for pixel, as one taken at the same moment without it.
TEST_F(Camera, APhotoHasNoPixelOfTheHotspot) {
    auto* screen = dynamic_cast<app::DressUpScreen*>(h.engine().screens.currentScreen());
    ASSERT_TRUE(screen && screen->scene().hotspot);
    const auto& hotspot = screen->scene().hotspot;
    ASSERT_TRUE(hotspot->isShown());
    toolbar->visible = false;
    const auto with = app::PhotoFiles::writePhoto(h.engine(), screen->view(), 1000);
    hotspot->visible = false;
    const auto without = app::PhotoFiles::writePhoto(h.engine(), screen->view(), 1001);
    ASSERT_TRUE(with && without);
    const auto a = decode(h.docs() + "/" + *with), b = decode(h.docs() + "/" + *without);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    const eng::Bounds box = hotspot->contentBounds();
    const double ppu = h.engine().display.metrics().pixelsPerUnit;
    int differing = 0;
    for (int y = std::max(0, int(box.yMin * ppu)); y < std::min(a->height(), int(box.yMax * ppu)); y += 3)
        for (int x = std::max(0, int(box.xMin * ppu)); x < std::min(a->width(), int(box.xMax * ppu)); x += 3) {
            const Rgba p = pixel(*a, x, y), q = pixel(*b, x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    EXPECT_EQ(0, differing);
}

}  // namespace
