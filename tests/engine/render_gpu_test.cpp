#include <gtest/gtest.h>

#include "engine/render/gpu_textures.h"
#include "engine/render/surface_target.h"
#include "render_fixtures.h"

using namespace eng;

namespace {

TexturePtr smallPicture() {
    return std::make_shared<Texture>(fixtures::makeSurface(4, 4, [](int, int) { return fixtures::Rgba{}; }), "p");
}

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

TEST(GpuTextures, SecondRendererTakesThePictureOver) {
    SurfaceTarget a(8, 8, GpuTextures::Mode::Persistent), b(8, 8, GpuTextures::Mode::Persistent);
    TexturePtr t = smallPicture();
    a.gpu().get(t);
    b.gpu().get(t);
    EXPECT_EQ(a.gpu().liveUploads(), 0u);
    EXPECT_EQ(b.gpu().liveUploads(), 1u);
}

}  // namespace
