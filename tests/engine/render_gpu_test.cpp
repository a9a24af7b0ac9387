/*
 * Checks how long the SDL texture uploaded for a picture lives, and who may use it. A
 * SurfaceTarget supplies the renderer and its GpuTextures; get uploads a picture or returns the
 * upload it has, and endFrame moves on the count of frames by which idle uploads and spares
 * expire. In persistent mode the picture's gpuHandle and the live count must agree, whichever of
 * picture or renderer goes first.
 */
#include <gtest/gtest.h>

#include "engine/render/gpu_textures.h"
#include "engine/render/surface_target.h"
#include "render_fixtures.h"

using namespace eng;

namespace {

TexturePtr smallPicture() {
    return std::make_shared<Texture>(fixtures::makeSurface(4, 4, [](int, int) { return fixtures::Rgba{}; }), "p");
}

// The count drops with no endFrame in between, so it is the picture's end that releases the
// upload. The uploader must not hold a reference that keeps the picture alive.
TEST(GpuTextures, UploadLivesWithItsPicture) {
    SurfaceTarget target(8, 8, GpuTextures::Mode::Persistent);
    ASSERT_TRUE(target.ok());
    TexturePtr t = smallPicture();
    SDL_Texture* up = target.gpu().get(t);
    ASSERT_NE(up, nullptr);
    EXPECT_NE(t->gpuHandle, nullptr);
    EXPECT_EQ(target.gpu().get(t), up);  // uploaded once
    EXPECT_EQ(target.gpu().liveUploads(), 1u);
    t.reset();  // the last holder lets go: the upload goes with it
    EXPECT_EQ(target.gpu().liveUploads(), 0u);
}

TEST(GpuTextures, UnusedUploadsAreDroppedAndComeBack) {
    SurfaceTarget target(8, 8, GpuTextures::Mode::Persistent);
    TexturePtr kept = smallPicture(), idle = smallPicture();
    target.gpu().get(idle);
    // Runs kKeepFrames + 1 times; a limit of 3 would give 4 frames. The idle picture was fetched
    // only before the first of them, so it passes the limit while kept is renewed each round.
    for (uint64_t i = 0; i <= GpuTextures::kKeepFrames; ++i) {
        target.gpu().get(kept);  // drawn every frame
        target.gpu().endFrame();
    }
    EXPECT_EQ(idle->gpuHandle, nullptr);
    EXPECT_NE(kept->gpuHandle, nullptr);
    EXPECT_EQ(target.gpu().liveUploads(), 1u);
    EXPECT_NE(target.gpu().get(idle), nullptr);
    EXPECT_EQ(target.gpu().liveUploads(), 2u);
}

// SDL destroys a renderer's textures along with it, so a handle left on the picture would dangle.
// It has to be null before a second renderer meets the picture.
TEST(GpuTextures, PicturesOutliveTheirRenderer) {
    TexturePtr t = smallPicture();
    {
        SurfaceTarget target(8, 8, GpuTextures::Mode::Persistent);
        ASSERT_NE(target.gpu().get(t), nullptr);
    }
    EXPECT_EQ(t->gpuHandle, nullptr);
    SurfaceTarget second(8, 8, GpuTextures::Mode::Persistent);
    EXPECT_NE(second.gpu().get(t), nullptr);
}

// A capture uploads for itself and must neither replace the handle nor, when it ends, clear the
// one that the main renderer still uses.
TEST(GpuTextures, TransientUploadsLeaveHandlesAlone) {
    SurfaceTarget main(8, 8, GpuTextures::Mode::Persistent);
    TexturePtr t = smallPicture();
    main.gpu().get(t);
    void* handle = t->gpuHandle;
    {
        SurfaceTarget capture(8, 8, GpuTextures::Mode::Transient);
        EXPECT_NE(capture.gpu().get(t), nullptr);
        EXPECT_EQ(t->gpuHandle, handle);
    }
    EXPECT_EQ(t->gpuHandle, handle);
    EXPECT_EQ(main.gpu().liveUploads(), 1u);
}

// A picture has one handle, and an SDL texture works only with the renderer that made it, so the
// second upload displaces the first.
TEST(GpuTextures, SecondRendererTakesThePictureOver) {
    SurfaceTarget a(8, 8, GpuTextures::Mode::Persistent), b(8, 8, GpuTextures::Mode::Persistent);
    TexturePtr t = smallPicture();
    a.gpu().get(t);
    b.gpu().get(t);
    EXPECT_EQ(a.gpu().liveUploads(), 0u);
    EXPECT_EQ(b.gpu().liveUploads(), 1u);
}

TexturePtr filledPicture(int w, int h, fixtures::Rgba colour) {
    return std::make_shared<Texture>(fixtures::makeSurface(w, h, [colour](int, int) { return colour; }), "p");
}

// The upload of a picture that went is kept for the next picture of its size, which takes
// its pixels into it (and shows them, not the old ones); one of another size gets its own;
// a spare nobody takes is freed after kSpareFrames frames, and at most kMaxSpares wait.
TEST(GpuTextures, AGonePicturesUploadIsReusedForOneOfItsSize) {
    SurfaceTarget target(4, 4, GpuTextures::Mode::Persistent);
    ASSERT_TRUE(target.ok());
    GpuTextures& gpu = target.gpu();
    TexturePtr red = filledPicture(4, 4, {255, 0, 0, 255}), other = filledPicture(4, 4, {0, 0, 0, 255});
    SDL_Texture* first = gpu.get(red);
    gpu.get(other);
    ASSERT_NE(first, nullptr);
    // The numbers work out for a limit of one spare: red's upload waits, other's finds no room,
    // and blue later takes the one that waits.
    red.reset();
    other.reset();
    EXPECT_EQ(gpu.spareUploads(), GpuTextures::kMaxSpares);
    EXPECT_EQ(gpu.liveUploads(), 0u);
    TexturePtr wide = filledPicture(5, 4, {0, 255, 0, 255});
    EXPECT_NE(gpu.get(wide), first) << "another size";
    TexturePtr blue = filledPicture(4, 4, {0, 0, 255, 255});
    EXPECT_EQ(gpu.get(blue), first);
    EXPECT_EQ(gpu.spareUploads(), 0u);
    ASSERT_EQ(SDL_RenderCopy(target.renderer(), first, nullptr, nullptr), 0);
    // SDL may queue draw calls, so the surface is read only after a flush.
    SDL_RenderFlush(target.renderer());
    const Uint8* p = static_cast<const Uint8*>(target.surface()->pixels);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), target.surface()->format, &r, &g, &b, &a);
    EXPECT_EQ((fixtures::Rgba{r, g, b, a}), (fixtures::Rgba{0, 0, 255, 255})) << "the new picture's pixels";
    blue.reset();
    // The spare is counted before each endFrame, so it must last until the final one and go
    // exactly there. The wide picture is still held and adds no spare.
    for (uint64_t i = 0; i < GpuTextures::kSpareFrames; ++i) {
        EXPECT_EQ(gpu.spareUploads(), 1u);
        gpu.endFrame();
    }
    EXPECT_EQ(gpu.spareUploads(), 0u);
}

}  // namespace
