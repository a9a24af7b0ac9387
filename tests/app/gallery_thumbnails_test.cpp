// The gallery's thumbnails: made from the photo file while it is read, they look like the
// photo drawn small by the renderer, the same whether made from the file or from a photo
// already decoded, and a screenful made side by side gives every cell its own photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "app/screens/gallery/gallery_thumbnails.h"
#include "gallery_photos.h"
#include "harness.h"

using apptest::AppHarness;
using namespace galleryphotos;

namespace {

constexpr double CELL_H = 0.71 * (0.85 * 480 - 45) / 2;  // units, on the iPad

// Something like a photo of a scene: a sky gradient, hills, a moon with a hard edge, grain.
std::vector<uint8_t> scene(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const double hill =
                h * (0.65 + 0.08 * std::sin(x * 0.006 * 2048 / w) + 0.04 * std::sin(x * 0.021 * 2048 / w + 1));
            int r = int(150 + 80.0 * y / h), g = int(130 + 90.0 * y / h), b = int(230 - 40.0 * y / h);
            if (y > hill) r = 110, g = int(170 - 40 * (y - hill) / h), b = 110;
            const double dx = x - w * 0.7, dy = y - h * 0.25;
            if (dx * dx + dy * dy < (h * 0.08) * (h * 0.08)) r = 250, g = 240, b = 200;
            const int n = grain(rng);
            p[0] = uint8_t(std::clamp(r + n, 0, 255));
            p[1] = uint8_t(std::clamp(g + n, 0, 255));
            p[2] = uint8_t(std::clamp(b + n, 0, 255));
            p[3] = 255;
        }
    return px;
}

struct Photo {
    app::PhotoInfo info;
    app::PixelSize size;
};

Photo photoIn(AppHarness& h, const std::string& name) {
    auto info = app::inspectPhoto(h.engine().documents, name);
    EXPECT_TRUE(info) << name;
    if (!info) return {};
    return {*info, app::thumbnailPixels(info->width, info->height, CELL_H, h.engine().display.metrics().pixelsPerUnit)};
}

// The photo drawn alone at the thumbnail's pixel size by the renderer and captured, the
// way thumbnails were made before they were made while reading.
eng::TexturePtr drawnByTheRenderer(AppHarness& h, const eng::TexturePtr& photo, app::PixelSize size) {
    eng::Engine& e = h.engine();
    const eng::ContentMetrics& m = e.display.metrics();
    const double w = size.width / m.pixelsPerUnit, hgt = size.height / m.pixelsPerUnit;
    eng::Image image;
    image.texture = photo;
    image.width = photo->width();
    image.height = photo->height();
    image.xScale = w / photo->width();
    image.yScale = hgt / photo->height();
    image.x = m.screenOriginX + w / 2;
    image.y = m.screenOriginY + hgt / 2;
    const std::string file = h.docs() + "/drawn.png";
    if (!e.renderer->capture(e.display, image, e.clock.now(), file, eng::Color{0, 0, 0, 0}, true)) return nullptr;
    return decode(file);
}

struct Difference {
    double mean = 0;
    int most = 0;
};

Difference difference(const eng::Texture& a, const eng::Texture& b) {
    Difference d;
    if (a.width() != b.width() || a.height() != b.height()) return {1e9, 255};
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = pixel(a, x, y), q = pixel(b, x, y);
            for (int c : {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)}) {
                sum += c;
                d.most = std::max(d.most, c);
            }
        }
    d.mean = double(sum) / (4.0 * a.width() * a.height());
    return d;
}

void writeScene(const std::string& docs, const std::string& name, int w, int h) {
    fs::create_directories(docs + "/Gallery/meer");
    const auto px = scene(w, h);
    ASSERT_TRUE(eng::writePng(photoFile(docs, name), px.data(), w, h, w * 4));
}

TEST(GalleryThumbnails, LookLikeThePhotoDrawnSmallByTheRenderer) {
    AppHarness h;
    writeScene(h.docs(), "1780300800.png", 2048, 1536);
    const Photo p = photoIn(h, "1780300800.png");
    ASSERT_EQ(p.size, (app::PixelSize{734, 550}));
    app::ThumbnailCache cache(h.engine());
    const eng::TexturePtr made = cache.load(p.info, p.size);
    ASSERT_TRUE(made);
    EXPECT_EQ(cache.made(), 1u);
    const eng::TexturePtr drawn = drawnByTheRenderer(h, decode(photoFile(h.docs(), "1780300800.png")), p.size);
    ASSERT_TRUE(drawn);
    const Difference d = difference(*made, *drawn);
    // Flat parts agree to the grain; the moon's and the hills' edges differ by how much of
    // a pixel each filter lets in.
    EXPECT_LT(d.mean, 0.75);
    EXPECT_LE(d.most, 32);
    // The cached file holds the very pixels shown.
    const eng::TexturePtr again = cache.cached(p.info, p.size);
    ASSERT_TRUE(again);
    EXPECT_EQ(difference(*made, *again).most, 0);
}

TEST(GalleryThumbnails, TheSameFromTheFileAsFromTheDecodedPhoto) {
    AppHarness h;
    writeScene(h.docs(), "1.png", 900, 700);
    writePhoto(h.docs(), "2.png", 120, 90, 3);  // smaller than its cell: enlarged
    for (const char* name : {"1.png", "2.png"}) {
        SCOPED_TRACE(name);
        const Photo p = photoIn(h, name);
        app::ThumbnailCache cache(h.engine());
        const eng::TexturePtr fromFile = cache.load(p.info, p.size);
        ASSERT_TRUE(fromFile);
        ASSERT_TRUE(cache.store(p.info, decode(photoFile(h.docs(), name)), p.size));  // as the camera does
        const eng::TexturePtr stored = cache.cached(p.info, p.size);
        ASSERT_TRUE(stored);
        EXPECT_EQ(difference(*fromFile, *stored).most, 0);
    }
}

TEST(GalleryThumbnails, AScreenfulMadeSideBySideGivesEachCellItsOwnPhoto) {
    AppHarness h;
    constexpr int kPhotos = 9;
    std::vector<std::string> names;
    for (int i = 0; i < kPhotos; ++i) {
        names.push_back(std::to_string(1780300800 + i) + ".png");
        writePhoto(h.docs(), names.back(), 300 + 97 * i, 200 + 61 * i, i);
    }
    writeBytes(photoFile(h.docs(), "broken.png"), readBytes(photoFile(h.docs(), names[0])).substr(0, 400));
    names.push_back("broken.png");
    std::vector<Photo> photos;
    photos.reserve(names.size());
    for (const std::string& name : names) photos.push_back(photoIn(h, name));
    std::vector<app::ThumbnailCache::Wanted> wanted;
    wanted.reserve(photos.size());
    for (const Photo& p : photos) wanted.push_back({&p.info, p.size});

    app::ThumbnailCache sideBySide(h.engine());
    const std::vector<eng::TexturePtr> pictures = sideBySide.loadAll(wanted);
    ASSERT_EQ(pictures.size(), photos.size());
    EXPECT_EQ(sideBySide.made(), size_t(kPhotos));
    EXPECT_FALSE(pictures.back()) << "a broken photo gives no picture";
    // Cached now: decoded side by side, nothing made again but those whose cache file was
    // damaged (no PNG at all, or one cut short).
    const auto cacheFile = [&](const Photo& p) {
        return h.docs() + "/Gallery/.thumbs/" + app::ThumbnailCache::keyOf(p.info, p.size);
    };
    writeBytes(cacheFile(photos[2]), "x");
    writeBytes(cacheFile(photos[5]), readBytes(cacheFile(photos[5])).substr(0, 300));
    const std::vector<eng::TexturePtr> again = sideBySide.loadAll(wanted);
    ASSERT_EQ(again.size(), photos.size());
    EXPECT_EQ(sideBySide.made(), size_t(kPhotos) + 2);
    EXPECT_FALSE(again.back());
    for (int i = 0; i < kPhotos; ++i) {
        ASSERT_TRUE(again[size_t(i)]) << i;
        EXPECT_EQ(difference(*again[size_t(i)], *pictures[size_t(i)]).most, 0) << i;
    }
    fs::remove_all(h.docs() + "/Gallery/.thumbs");
    for (int i = 0; i < kPhotos; ++i) {
        SCOPED_TRACE(names[size_t(i)]);
        ASSERT_TRUE(pictures[size_t(i)]);
        EXPECT_EQ(pictures[size_t(i)]->width(), photos[size_t(i)].size.width);
        EXPECT_EQ(pictures[size_t(i)]->height(), photos[size_t(i)].size.height);
        app::ThumbnailCache alone(h.engine());
        const eng::TexturePtr one = alone.load(photos[size_t(i)].info, photos[size_t(i)].size);
        ASSERT_TRUE(one);
        EXPECT_EQ(difference(*pictures[size_t(i)], *one).most, 0);
    }
}

}  // namespace
