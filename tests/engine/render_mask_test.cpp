/*
 * Checks that a mask lets a picture through where it is white, hides it where it is black or does
 * not reach, and dims it in between. The first tests draw a masked sprite or image and read
 * colours from the shot, so they cover placement through the whole drawing path. The last two call
 * MaskedPictures and composeMasked directly, to check the reuse of compositions and the alpha they
 * produce.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/raster/mask_compose.h"
#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;
using namespace fixtures::colours;

namespace {

constexpr Rgba kGlitter{255, 255, 0, 255};
// JPEG is lossy, so white and black may come back a few levels off.
constexpr int kJpegSlack = 8;  // the mask is a JPEG, like the app's

// A glitter sprite of 20 × 20 units (one unit per frame pixel) at the centre, seen
// through a 10 × 10 mask whose left half is white and right half black.
class MaskScene : public fixtures::DrawScene {
protected:
    // All four frames of the sheet have the same colour, so it does not matter which one the
    // playing sprite shows.
    MaskScene() {
        fixtures::writeSolid(dir.file("glitter.png"), 40, 40, kGlitter);  // 2 × 2 frames of 20
        fixtures::writePicture(dir.file("half.jpg"), 10, 10, [](int x, int) { return x < 5 ? kWhite : kBlack; });
        fixtures::writeSolid(dir.file("grey.png"), 30, 30, Rgba{128, 128, 128, 255});
        sheet = display.loadTexture("glitter.png");
        sprite = display.newSprite(nullptr, sheet, 20, 20, 4, {{"glitzer1", {1, 2, 3, 4}, 500, 0}});
        sprite->x = sprite->y = 50;
        sprite->play(0);
        sprite->mask = std::make_shared<Mask>();
        sprite->mask->texture = display.loadTexture("half.jpg");
    }
    // Colour at (dx, dy) content units from the sprite's centre.
    Rgba seen(const fixtures::Picture& p, double dx, double dy) { return at(p, 50 + dx, 50 + dy); }
    TexturePtr sheet;
    SpritePtr sprite;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The offsets stay in content axes and do not turn or scale with the sprite.
struct MaskCase {
    const char* name;
    double spriteXScale, spriteRotation;
    double maskX, maskRotation, maskXScale;
    std::vector<Point> shows, hidden;  // content offsets from the sprite's centre
};

class MaskPlacement : public MaskScene, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskPlacement, WhiteShowsBlackAndOutsideHide) {
    const MaskCase& c = GetParam();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->mask->texture, nullptr);
    sprite->xScale = c.spriteXScale;
    sprite->rotation = c.spriteRotation;
    sprite->mask->x = c.maskX;
    sprite->mask->rotation = c.maskRotation;
    sprite->mask->xScale = c.maskXScale;
    auto p = shot();
    for (Point s : c.shows)
        EXPECT_TRUE(fixtures::near(seen(*p, s.x, s.y), kGlitter, kJpegSlack)) << "at " << s.x << "," << s.y;
    for (Point h : c.hidden)
        EXPECT_TRUE(fixtures::near(seen(*p, h.x, h.y), kBlack, kJpegSlack)) << "at " << h.x << "," << h.y;
}

// The plain mask spans -5 to 5 and is white from -5 to 0: -3 shows, 3 is in the black half, and -8
// is on the sprite but beyond the mask. An offset of 5 moves the white to 0 to 5, so 2 shows and 7
// does not. A sprite scaled by 2 stretches the mask to -10 to 10, so -6 shows while -12 lies
// outside. A quarter turn brings the left half to the top, hence (0, -3).
INSTANTIATE_TEST_SUITE_P(
    Render, MaskPlacement,
    ::testing::Values(MaskCase{"plain", 1, 0, 0, 0, 1, {{-3, 0}, {-1, 4}}, {{3, 0}, {-8, 0}, {-3, -8}, {8, 8}}},
                      MaskCase{"mirroredSprite", -1, 0, 0, 0, 1, {{3, 0}}, {{-3, 0}, {8, 0}}},
                      MaskCase{"turnedSprite", 1, 90, 0, 0, 1, {{0, -3}}, {{0, 3}, {-8, 0}}},
                      MaskCase{"maskOffset", 1, 0, 5, 0, 1, {{2, 0}}, {{-3, 0}, {7, 0}}},
                      MaskCase{"maskTurned", 1, 0, 0, 180, 1, {{3, 0}}, {{-3, 0}}},
                      MaskCase{"maskScaled", 1, 0, 0, 0, 2, {{-8, 0}, {-3, 0}}, {{3, 0}, {8, 0}}},
                      MaskCase{"scaledSpriteScalesItsMask", 2, 0, 0, 0, 1, {{-6, 0}}, {{-12, 0}, {4, 0}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The 30 × 30 mask covers the whole sprite. Grey 128 of 255 leaves 255 × 128 / 255 = 128 of red
// and green, and an alpha of 0.5 halves that to 64; the slack of 3 allows for rounding.
TEST_F(MaskScene, GreyShowsPartlyAndAlphaStillApplies) {
    sprite->mask->texture = display.loadTexture("grey.png");
    Rgba half = seen(*shot(), 0, 0);
    EXPECT_TRUE(fixtures::near(half, Rgba{128, 128, 0, 255}, 3)) << half;
    sprite->alpha = 0.5;
    Rgba quarter = seen(*shot(), 0, 0);
    EXPECT_TRUE(fixtures::near(quarter, Rgba{64, 64, 0, 255}, 3)) << quarter;
}

// The sprite is hidden so that it cannot show at the same spot, and the image shares its Mask
// object. The point at -8 lies outside the mask, where no JPEG value plays a part, so it must
// match exactly.
TEST_F(MaskScene, ImagesTakeMasksToo) {
    sprite->visible = false;
    ImagePtr img = display.newImageRect(nullptr, "glitter.png", 20, 20);
    img->x = img->y = 50;
    img->mask = sprite->mask;
    auto p = shot();
    EXPECT_TRUE(fixtures::near(seen(*p, -3, 0), kGlitter, kJpegSlack));
    EXPECT_TRUE(fixtures::near(seen(*p, 3, 0), kBlack, kJpegSlack));
    EXPECT_EQ(seen(*p, -8, 0), kBlack);
}

TEST(MaskedPictures, OneCompositionPerFrameAndPlacement) {
    fixtures::TempDir dir;
    fixtures::writeSolid(dir.file("sheet.png"), 8, 8, kGlitter);
    fixtures::writeSolid(dir.file("mask.png"), 4, 4, kWhite);
    TextureCache cache;
    TexturePtr sheet = cache.load(dir.file("sheet.png"));
    Mask mask;
    mask.texture = cache.load(dir.file("mask.png"));
    MaskedPictures masked;
    std::vector<TexturePtr> first;
    for (int pass = 0; pass < 2; ++pass)
        for (int frame = 1; frame <= 4; ++frame) {
            // Frames count from 1, row by row over a 2 × 2 sheet: frame 3 gives column 0 and row
            // 1, so the source starts at (0, 4).
            PixelRect src{((frame - 1) % 2) * 4, ((frame - 1) / 2) * 4, 4, 4};
            TexturePtr t = masked.get(sheet, frame, src, 4, 4, mask);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width(), 4);
            if (pass == 0)
                first.push_back(t);
            else
                EXPECT_EQ(t, first[frame - 1]);
        }
    EXPECT_EQ(masked.size(), 4u);
    mask.x = 1;  // moved mask: composed anew
    // The vector still holds the first composition, so its address cannot have been reused and the
    // comparison is sound.
    EXPECT_NE(masked.get(sheet, 1, {0, 0, 4, 4}, 4, 4, mask), first[0]);
    EXPECT_EQ(masked.size(), 5u);
    // These are 91 frames without a get. The size falls to 0 although the vector still holds
    // pictures, as it counts the cache's own entries.
    for (uint64_t i = 0; i <= 90; ++i) masked.endFrame();
    EXPECT_EQ(masked.size(), 0u);  // unused compositions go
}

TEST(MaskedPictures, OutsideTheMaskIsTransparent) {
    // A 4 × 4 white picture over 4 × 4 units and a 2 × 2 white mask: only the middle stays.
    SDL_Surface* pic = fixtures::makeSurface(4, 4, [](int, int) { return kWhite; });
    SDL_Surface* mask = fixtures::makeSurface(2, 2, [](int, int) { return kWhite; });
    // The 2 × 2 mask is centred, so it covers columns and rows 1 and 2: (1, 1) and (2, 2) stay
    // opaque, while (0, 1) and (3, 3) fall outside. The mask's pixels are passed as a surface, and
    // the default Mask gives only the placement.
    SDL_Surface* out = composeMasked(pic, {0, 0, 4, 4}, 4, 4, mask, Mask{});
    ASSERT_NE(out, nullptr);
    auto alphaAt = [out](int x, int y) { return static_cast<const uint8_t*>(out->pixels)[y * out->pitch + 4 * x + 3]; };
    EXPECT_EQ(alphaAt(1, 1), 255);
    EXPECT_EQ(alphaAt(2, 2), 255);
    EXPECT_EQ(alphaAt(0, 1), 0);
    EXPECT_EQ(alphaAt(3, 3), 0);
    SDL_FreeSurface(out);
    SDL_FreeSurface(mask);
    SDL_FreeSurface(pic);
}

}  // namespace
