// Headless drawing: SDL's software renderer into a surface of the device's pixel size,
// each frame painted where it changed (damage.h).
#include <memory>

#include "engine/render/capture.h"
#include "engine/render/damage.h"
#include "engine/render/renderer.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"

namespace eng {

namespace {

class SoftwareRenderer : public Renderer {
public:
    explicit SoftwareRenderer(const ContentMetrics& m)
        : target_(std::make_unique<SurfaceTarget>(m.pixelWidth, m.pixelHeight, GpuTextures::Mode::Persistent)),
          caches_(std::make_unique<DrawCaches>()) {}

    void setMetrics(const ContentMetrics& m) override {
        const Sampling sampling = caches_->sampling;
        caches_.reset();
        target_ = std::make_unique<SurfaceTarget>(m.pixelWidth, m.pixelHeight, GpuTextures::Mode::Persistent);
        caches_ = std::make_unique<DrawCaches>();
        caches_->sampling = sampling;
        damage_.forget();  // a new, empty target: the last frame is gone
    }

    void drawFrame(Display& display, double nowMs) override {
        if (!target_->ok()) return;
        damage_.paint(target_->renderer(), target_->gpu(), *caches_, display, nowMs, target_->surface());
        target_->gpu().endFrame();
        caches_->endFrame();
        display.textures().endFrame();
    }

    void setSampling(Sampling s) override { caches_->sampling = s; }

    bool screenshot(Display& display, double nowMs, const std::string& pngFile) override {
        if (!target_->ok()) return false;
        drawFrame(display, nowMs);
        const bool written = writeTarget(*target_, pngFile);
        damage_.forget();  // writing turned the frame's pixels to plain alpha
        return written;
    }

    using Renderer::capture;
    std::optional<CaptureResult> capture(Display& display, const Node& node, double nowMs, const std::string& pngFile,
                                         Color background, bool includeOffscreen, int folderFd) override {
        return captureNode(*caches_, display, node, nowMs, pngFile, background, includeOffscreen, folderFd);
    }

    std::optional<CapturedPixels> capturePixels(Display& display, const Node& node, double nowMs, Color background,
                                                bool includeOffscreen) override {
        return captureNodePixels(*caches_, display, node, nowMs, background, includeOffscreen);
    }

private:
    std::unique_ptr<SurfaceTarget> target_;  // outlives the caches: their pictures free their uploads on it
    std::unique_ptr<DrawCaches> caches_;
    DamagePainter damage_;  // the frame in target_, painted where it changed
};

}  // namespace

std::unique_ptr<Renderer> makeSoftwareRenderer(const ContentMetrics& m) {
    return std::make_unique<SoftwareRenderer>(m);
}

}  // namespace eng
