// Windowed drawing. With a GPU, an accelerated SDL renderer draws the stage; the device's
// screen is drawn at its own pixel size and scaled to fit the window, centred, with black
// bars where the window's shape differs.
//
// Without one, or when the OpenGL found rasterizes on the CPU (which costs far more than our
// own painter), the frame is drawn exactly as headless (pictures blended straight into a
// surface, see quad_raster.h; only what changed, see damage.h), and only the window pixels
// whose picture changed are scaled into the window's own surface and put on the screen (see
// window_surface.h), so a small change costs little end to end. Where the window has no
// surface of its own, SDL's software renderer shows the frame as one streamed texture.
//
// TIDEWISP_WINDOW_DRAWING=renderer or =surface takes one way whatever the machine (to
// measure them apart).
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/render/capture.h"
#include "engine/render/damage.h"
#include "engine/render/renderer.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"
#include "engine/render/window_surface.h"

namespace eng {

namespace {

enum class Way { Any, Renderer, Surface };

Way askedWay() {
    const char* asked = std::getenv("TIDEWISP_WINDOW_DRAWING");
    const std::string way = asked ? asked : "";
    if (way == "renderer") return Way::Renderer;
    if (way == "surface") return Way::Surface;
#if defined(__EMSCRIPTEN__)
    return Way::Renderer;  // a page's canvas takes the whole surface every frame
#else
    return Way::Any;
#endif
}

// Whether `r` draws on a GPU: not SDL's software renderer, nor OpenGL rasterized on the CPU.
bool onGpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return true;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return !name || !softwareRasterizer(reinterpret_cast<const char*>(name));
}

class WindowRenderer : public Renderer {
public:
    WindowRenderer(SDL_Window* window, const ContentMetrics& m) : window_(window), metrics_(m) {
        // The window's own surface is put on the screen as it is, not through a renderer's texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        const Way way = askedWay();
        constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        if (way != Way::Surface) renderer_ = SDL_CreateRenderer(window, -1, kAccelerated);
        if (way != Way::Renderer && !(renderer_ && onGpu(renderer_))) {
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            if (SDL_GetWindowSurface(window)) {
                surface_ = true;
                makeFrame();
                return;
            }
            renderer_ = SDL_CreateRenderer(window, -1, kAccelerated);
        }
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
        if (surface_) makeFrame();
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
        if (surface_) {
            drawIntoSurface(display, nowMs);
            return;
        }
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
        if (!put_.empty()) SDL_UpdateWindowSurfaceRects(window_, put_.data(), static_cast<int>(put_.size()));
        put_.clear();
    }

    void forgetShown() override { fitted_.forget(); }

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
    // Only what changed is painted into the frame, and of that only what looks different
    // is written into the window's surface, to be put on the screen.
    void drawIntoSurface(Display& display, double nowMs) {
        // A new surface after each resize (and the frame's size may have changed).
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (!window || !frame_) return;
        SDL_Surface* s = frame_->surface();
        const bool fits = fitted_.fits(window, s->w, s->h) || fitted_.fit(s->w, s->h, window);
        const std::vector<SDL_Rect> painted =
            damage_.paint(frame_->renderer(), frame_->gpu(), caches_, display, nowMs, s);
        if (fits) fitted_.show(s, painted, put_);
        frame_->gpu().endFrame();
        caches_.endFrame();
        display.textures().endFrame();
    }

    // A software renderer, or the window's surface, is shown a frame of the device's size
    // (through one texture, for the renderer).
    void makeFrame() {
        if (!software_ && !surface_) return;
        frame_.reset();
        if (shown_) SDL_DestroyTexture(shown_);
        shown_ = nullptr;
        frame_ =
            std::make_unique<SurfaceTarget>(metrics_.pixelWidth, metrics_.pixelHeight, GpuTextures::Mode::Persistent);
        damage_.forget();  // the new frame (and texture) hold nothing yet
        if (surface_) {
            if (!frame_->ok()) frame_.reset();
            fitted_.forget();
            return;
        }
        shown_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, metrics_.pixelWidth,
                                   metrics_.pixelHeight);
        if (!frame_->ok() || !shown_) frame_.reset();
    }

    SDL_Window* window_;
    ContentMetrics metrics_;
    bool software_ = false;
    bool surface_ = false;  // drawn into the window's own surface, without a renderer
    DrawCaches caches_;     // outlives the uploads below, which may be of its pictures
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GpuTextures> gpu_;
    std::unique_ptr<SurfaceTarget> frame_;  // software only: the frame drawn as headless
    DamagePainter damage_;                  // ...what changed painted into it
    SDL_Texture* shown_ = nullptr;          // ...and shown through this
    FittedFrame fitted_;                    // ...or put into the window's surface
    std::vector<SDL_Rect> put_;             // ...here, to be put on the screen
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(void* sdlWindow, const ContentMetrics& m) {
    if (!sdlWindow) return nullptr;
    return std::make_unique<WindowRenderer>(static_cast<SDL_Window*>(sdlWindow), m);
}

}  // namespace eng
