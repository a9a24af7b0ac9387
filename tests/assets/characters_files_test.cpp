// The character pictures exist in the generated assets at the sizes the app relies on:
// figures, wardrobe items (at the size their placement was drawn for), stickers, and the
// character pictures of the landing, world home and pickers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/kinds.h"
#include "app/data/tables/wardrobe_fit.h"
#include "engine/render/texture.h"

namespace {

using namespace app::data;

// The sides are unsigned like the expected values they are compared with, so the equality checks
// do not mix signed and unsigned numbers.
struct Size {
    uint32_t width, height;
};

/// The size from a picture file's header (PNG, or the WebP assetgen writes under a PNG
/// name); nothing when the file is missing or no picture.
std::optional<Size> pngSize(const std::string& relative) {
    // Both stay local until the read reports success, so a failed read gives an empty optional and
    // not a size of 0 × 0.
    int w = 0, h = 0;
    if (!eng::readPictureSize(std::string(TIDEWISP_TEST_ASSETS) + "/" + relative, w, h)) return std::nullopt;
    return Size{static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
}

// The ASSERT leaves only this helper, not the test that called it: a missing picture is reported
// and the caller's loop goes on to the next one. It also keeps `size` from being read while empty.
void expectPng(const std::string& path, uint32_t w, uint32_t h) {
    const auto size = pngSize(path);
    ASSERT_TRUE(size.has_value()) << path << " is missing or no picture";
    EXPECT_EQ(size->width, w) << path;
    EXPECT_EQ(size->height, h) << path;
}

// Ties three things together: the sizes written here, the anatomy table's and the file's own. A
// figure redrawn at another size needs the table and this list changed with it.
TEST(CharacterFiles, FiguresAtTheirStatedSizes) {
    struct Case {
        std::string character, file;
        uint32_t w, h;
    };
    const std::vector<Case> cases{
        {"meerjungfrau_01", "elfen_187.png", 441, 998}, {"meerjungfrau_02", "elfen_190.png", 441, 987},
        {"elfe_01", "elfen_181.png", 377, 966},         {"elfe_02", "elfen_184.png", 377, 966},
        {"einhorn_01", "elfen_182.png", 546, 595},      {"einhorn_02", "elfen_185.png", 576, 603},
        {"hippo_01", "elfen_188.png", 396, 600},        {"hippo_02", "elfen_189.png", 413, 600},
    };
    for (const auto& c : cases) {
        const FigureAnatomy& f = anatomyOf(c.character);
        EXPECT_EQ(f.image, "images/game_tidewisp/select_char/" + c.file);
        EXPECT_EQ(f.width, c.w);
        EXPECT_EQ(f.height, c.h);
        // Opens the path the table gives, not one built from the case, so the file checked is the
        // one the table names.
        expectPng(f.image, c.w, c.h);
    }
}

TEST(CharacterFiles, EveryCatalogItemAtTheSizeItWasDrawnFor) {
    for (const auto& k : kinds())
        for (const auto& [id, paths] : k.catalog)
            for (const auto& path : paths) {
                const ItemFit* fit = itemFitFor(path);
                // Unlike a wrong size, a path without a fit ends the whole test here, because the
                // next line dereferences the pointer; later items then go unchecked.
                ASSERT_NE(fit, nullptr) << path;
                const ItemPicture picture = itemPicture(*fit);
                expectPng(path, static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height));
            }
}

TEST(CharacterFiles, EveryStickerExists) {
    std::set<std::string> seen;
    for (const auto& [entry, lists] : TIDEWISP_ADDITIONALS())
        for (const auto* list : {&lists.freundinnen, &lists.other})
            for (const auto& path : *list) {
                // A path can stand in several lists; `second` is false on a repeat, so each file
                // is read and reported once.
                if (!seen.insert(path).second) continue;
                const auto size = pngSize(path);
                ASSERT_TRUE(size.has_value()) << path;
                // The shorter side decides: 300 × 90 fails, 100 × 100 passes.
                EXPECT_GE(std::min(size->width, size->height), 100u) << path << " too small for the shelf";
            }
}

TEST(CharacterFiles, LandingHomeAndPickerPictures) {
    struct Case {
        std::string path;
        uint32_t w, h;
    };
    // The folder is part of the case, since one file name can have two sizes: `elfen_s3_06.png` is
    // 364 × 368 under `h` but 455 × 460 under `p`.
    const std::string l = "images/landingpage/", h = "images/tidewisp_home/", p = "images/game_tidewisp/select_char/";
    const std::vector<Case> cases{
        {l + "elfen_182.png", 500, 545},   {l + "elfen_048.png", 313, 600},      {l + "elfen_079.png", 400, 468},
        {l + "elfen_060.png", 383, 401},   {l + "elfen_011.png", 288, 325},      {l + "elfen_056.png", 232, 171},
        {l + "elfen_043.png", 232, 220},   {l + "mask_elfen_079.png", 250, 250}, {l + "mask_elfen_048.png", 250, 250},
        {l + "mask_horn.png", 250, 250},   {h + "elfen_s3_06.png", 364, 368},    {h + "elfen_s3_07.png", 364, 367},
        {h + "elfen_s3_05.png", 356, 396}, {h + "elfen_s3_01.png", 359, 378},    {h + "elfen_s3_03.png", 431, 364},
        {h + "elfen_s3_04.png", 470, 392}, {h + "elfen_s3_02.png", 363, 436},    {p + "elfen_s3_06.png", 455, 460},
        {p + "elfen_s3_07.png", 454, 459}, {p + "elfen_s3_01.png", 449, 473},    {p + "elfen_s3_05.png", 446, 495},
    };
    for (const auto& c : cases) expectPng(c.path, c.w, c.h);
}

}  // namespace
