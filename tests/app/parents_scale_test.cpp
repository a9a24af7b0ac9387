// The corner with many photos: its photo grid and its bin make only the pictures in view
// (from the thumbnail cache, the bin's kept with its photos), the rest as the view comes
// to them; no picture is larger than its cell whatever its shape; restoring a photo takes
// its row away and leaves the other rows as they were.
#include <gtest/gtest.h>

#include <functional>

#include "app/photos/photo_bin.h"
#include "app/screens/parents/corner_pictures.h"
#include "engine/widgets/scroll_view.h"
#include "parents_support.h"

using apptest::AppHarness;
using namespace galleryphotos;
using namespace parents;

namespace {

// The pictures below `root` that show photos of `folder`, and how many hold pixels.
struct Pictures {
    std::vector<std::shared_ptr<eng::Image>> all;
    size_t held() const {
        return size_t(std::count_if(all.begin(), all.end(), [](const auto& p) { return p->texture != nullptr; }));
    }
};
Pictures picturesOf(const eng::NodePtr& root, const std::string& folder) {
    Pictures out;
    std::function<void(const eng::NodePtr&)> walk = [&](const eng::NodePtr& n) {
        if (auto image = eng::as<eng::Image>(n); image && image->imagePath.rfind(folder, 0) == 0)
            out.all.push_back(image);
        if (auto group = eng::as<eng::Group>(n))
            for (const auto& child : group->children()) walk(child);
    };
    if (root) walk(root);
    return out;
}

void manyPhotos(const std::string& docs, int n) {
    for (int i = 0; i < n; ++i) writePhoto(docs, std::to_string(1780300800 + i) + ".png", 64, 48, i % 5);
}

TEST(CornerScale, ThePhotoGridMakesThePicturesInViewFirstAndTheRestAsTheViewComes) {
    AppHarness h;
    constexpr int kPhotos = 90;
    manyPhotos(h.docs(), kPhotos);
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_photos\nwait 1"), 0);
    Pictures pictures = picturesOf(h.find("corner_photos"), "Gallery/meer/");
    ASSERT_EQ(pictures.all.size(), size_t(kPhotos));
    const size_t first = pictures.held();
    EXPECT_GE(first, 6u) << "the first screenful at once";
    EXPECT_LT(first, size_t(kPhotos) / 3);
    // Scrolled to the end: the last pictures come, the first ones are let go.
    auto scroller = eng::as<eng::ScrollView>(h.find("corner_photos"));
    ASSERT_TRUE(scroller);
    scroller->scrollToPosition(std::nullopt, -1e6, 0);
    ASSERT_EQ(h.run("wait 2000"), 0);
    EXPECT_TRUE(pictures.all.back()->texture);
    EXPECT_FALSE(pictures.all.front()->texture);
    EXPECT_LT(pictures.held(), size_t(kPhotos) / 2);
}

TEST(CornerScale, BinPicturesAreCachedWithTheBinAndARestoreChangesOneRow) {
    AppHarness h;
    constexpr int kPhotos = 30;
    manyPhotos(h.docs(), kPhotos);
    EXPECT_EQ(app::PhotoBin::moveAllToBin(h.engine().documents, 1780400000), kPhotos);
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_bin\nwait 100"), 0);
    const size_t shown = picturesOf(h.find("corner_bin"), "Gallery/.bin/").held();
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, size_t(kPhotos));
    const auto thumbs = filesUnder(fs::path(h.docs()) / app::BIN_THUMBNAIL_FOLDER);
    EXPECT_GE(thumbs.size(), shown) << "kept with the bin's photos";

    const auto rows = h.findAll("bin_entry");
    ASSERT_EQ(rows.size(), size_t(kPhotos));
    const double secondY = rows[1]->parent()->y, firstY = rows[0]->parent()->y;
    // The first row's button (a script's "#bin_restore" may name one the list has cut off).
    const auto button = h.find("bin_restore")->contentBounds();
    ASSERT_EQ(h.run("tap " + std::to_string((button.xMin + button.xMax) / 2) + " " +
                    std::to_string((button.yMin + button.yMax) / 2) + "\nwait 100"),
              0);
    const auto after = h.findAll("bin_entry");
    ASSERT_EQ(photoNames(h.docs()).size(), 1u);
    ASSERT_EQ(after.size(), size_t(kPhotos - 1));
    EXPECT_EQ(after[0], rows[1]) << "the same row, not the list built again";
    EXPECT_EQ(after[0]->parent()->y, firstY);
    EXPECT_GT(secondY, firstY);
    EXPECT_EQ(photoNames(h.docs()).size(), 1u);

    // A later visit shows the pictures again.
    ASSERT_EQ(h.run("tap #tab_sound\nwait 100\ntap #tab_bin\nwait 100"), 0);
    EXPECT_GT(picturesOf(h.find("corner_bin"), "Gallery/.bin/").held(), 0u);
    // The restored photo's thumbnails left the bin with it.
    const std::string restored = rows[0]->fields["name"];
    ASSERT_FALSE(restored.empty());
    for (const auto& [name, bytes] : filesUnder(fs::path(h.docs()) / app::BIN_THUMBNAIL_FOLDER))
        EXPECT_NE(name.rfind(restored + "@", 0), 0u) << name;
}

// Odd shapes: the whole picture fits its cell, and its pixels are at most the cell's.
struct ShapeCase {
    int width, height;
};
class CellShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CellShapes, APictureIsAtMostItsCellWhateverItsShape) {
    const auto [w, h] = GetParam();
    constexpr double kCellW = 120, kCellH = 90, kPixelsPerUnit = 4.27;
    const app::FittedPicture fit = app::fitInCell(w, h, kCellW, kCellH, kPixelsPerUnit);
    EXPECT_LE(fit.pixels.width, std::ceil(kCellW * kPixelsPerUnit));
    EXPECT_LE(fit.pixels.height, std::ceil(kCellH * kPixelsPerUnit));
    EXPECT_LE(fit.pixels.width, w);
    EXPECT_LE(fit.pixels.height, h);
    EXPECT_GE(fit.pixels.width, 1);
    EXPECT_GE(fit.pixels.height, 1);
    EXPECT_LE(w * fit.scale, kCellW + 1e-9);
    EXPECT_LE(h * fit.scale, kCellH + 1e-9);
    // It fills the cell in one direction at least.
    EXPECT_TRUE(std::abs(w * fit.scale - kCellW) < 1e-6 || std::abs(h * fit.scale - kCellH) < 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CellShapes,
                         ::testing::Values(ShapeCase{2048, 1536}, ShapeCase{1, 3000}, ShapeCase{3000, 1},
                                           ShapeCase{40, 30}, ShapeCase{1, 1}, ShapeCase{1536, 2048}),
                         [](const auto& c) {
                             return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

TEST(CornerScale, AnOddShapedPhotoGetsAThumbnailNoLargerThanItsCell) {
    AppHarness h;
    writePhoto(h.docs(), "1780300800.png", 1, 3000, 1);
    writePhoto(h.docs(), "1780300801.png", 3000, 1, 2);
    passGate(h);
    ASSERT_EQ(h.run("tap #tab_photos\nwait 500"), 0);
    const auto pictures = picturesOf(h.find("corner_photos"), "Gallery/meer/");
    ASSERT_EQ(pictures.all.size(), 2u);
    const double ppu = h.engine().display.metrics().pixelsPerUnit;
    for (const auto& p : pictures.all) {
        ASSERT_TRUE(p->texture);
        const auto cell = eng::as<eng::Container>(p->parent()->shared_from_this());
        ASSERT_TRUE(cell);
        EXPECT_LE(p->texture->width(), std::ceil(cell->width * ppu));
        EXPECT_LE(p->texture->height(), std::ceil(cell->height * ppu));
    }
    for (const auto& [name, bytes] : filesUnder(fs::path(h.docs()) / app::THUMBNAIL_FOLDER))
        EXPECT_LT(bytes.size(), 200000u) << name;
}

}  // namespace
