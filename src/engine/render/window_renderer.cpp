// Windowed drawing: an accelerated SDL renderer, or SDL's software one when there is no
// GPU. The device's screen is drawn at its own pixel size and scaled to fit the window,
// centred, with black bars where the window's shape differs.
//
// Without a GPU the frame is drawn exactly as headless (pictures blended straight into a
// surface, see quad_raster.h; only what changed, see damage.h) and shown as one streamed
// texture, so the fallback looks like the screenshots.
#include <SDL.h>

#include "engine/render/capture.h"
#include "engine/render/damage.h"
#include "engine/render/renderer.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"

namespace eng {

namespace {

class WindowRenderer : public Renderer {
public:
    WindowRenderer(SDL_Window* window, const ContentMetrics& m) : metrics_(m) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return;
        SDL_RenderSetLogicalSize(renderer_, m.pixelWidth, m.pixelHeight);
        gpu_ = std::make_unique<GpuTextures>(renderer_, GpuTextures::Mode::Persistent);
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        makeFrame();
    }

    void setMetrics(const ContentMetrics& m) override {
        metrics_ = m;
        if (!renderer_) return;
        SDL_RenderSetLogicalSize(renderer_, m.pixelWidth, m.pixelHeight);
        makeFrame();
    }
    ~WindowRenderer() override {
        frame_.reset();
        gpu_.reset();
        if (shown_) SDL_DestroyTexture(shown_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }

    void drawFrame(Display& display, double nowMs) override {
        if (!renderer_) return;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the bars
        if (frame_) {
            // Only the rows that changed are painted and uploaded again.
            const SDL_Surface* s = frame_->surface();
            for (const SDL_Rect& rows :
                 damage_.paint(frame_->renderer(), frame_->gpu(), caches_, display, nowMs, frame_->surface()))
                SDL_UpdateTexture(shown_, &rows, static_cast<const uint8_t*>(s->pixels) + rows.y * s->pitch, s->pitch);
            SDL_RenderCopy(renderer_, shown_, nullptr, nullptr);
            frame_->gpu().endFrame();
        } else {
            paintStage(renderer_, *gpu_, caches_, display, nowMs, {0, 0, metrics_.pixelWidth, metrics_.pixelHeight});
            gpu_->endFrame();
        }
        caches_.endFrame();
        display.textures().endFrame();
    }

    void setSampling(Sampling s) override { caches_.sampling = s; }

    void present() override {
        if (renderer_) SDL_RenderPresent(renderer_);
    }

    bool screenshot(Display& display, double nowMs, const std::string& pngFile) override {
        // At the device's size, whatever the window's.
        return screenshotOffscreen(caches_, display, nowMs, pngFile);
    }

    using Renderer::capture;
    std::optional<CaptureResult> capture(Display& display, const Node& node, double nowMs, const std::string& pngFile,
                                         Color background, bool includeOffscreen, int folderFd) override {
        return captureNode(caches_, display, node, nowMs, pngFile, background, includeOffscreen, folderFd);
    }

    std::optional<CapturedPixels> capturePixels(Display& display, const Node& node, double nowMs, Color background,
                                                bool includeOffscreen) override {
        return captureNodePixels(caches_, display, node, nowMs, background, includeOffscreen);
    }

private:
    // A software renderer draws into a frame of the device's size, shown as one texture.
    void makeFrame() {
        if (!software_) return;
        frame_.reset();
        if (shown_) SDL_DestroyTexture(shown_);
        shown_ = nullptr;
        frame_ =
            std::make_unique<SurfaceTarget>(metrics_.pixelWidth, metrics_.pixelHeight, GpuTextures::Mode::Persistent);
        shown_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, metrics_.pixelWidth,
                                   metrics_.pixelHeight);
        if (!frame_->ok() || !shown_) frame_.reset();
        damage_.forget();  // the new frame and texture hold nothing yet
    }

    ContentMetrics metrics_;
    bool software_ = false;
    DrawCaches caches_;  // outlives the uploads below, which may be of its pictures
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GpuTextures> gpu_;
    std::unique_ptr<SurfaceTarget> frame_;  // software only: the frame drawn as headless
    DamagePainter damage_;                  // ...what changed painted into it
    SDL_Texture* shown_ = nullptr;          // ...and shown through this
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(void* sdlWindow, const ContentMetrics& m) {
    if (!sdlWindow) return nullptr;
    return std::make_unique<WindowRenderer>(static_cast<SDL_Window*>(sdlWindow), m);
}

}  // namespace eng
