/*
 * Draws one node, or the whole stage, into an off-screen SurfaceTarget and hands the picture on as
 * a PNG or as pixels in memory. captureNode and captureNodePixels both go through drawNode, which
 * asks captureRect for the size in pixels, so a file and an in-memory copy of the same node cover
 * the same area. writeTarget turns the alpha straight before encoding, while captureNodePixels
 * leaves the pixels as drawn until its caller runs straighten().
 */
#include "engine/render/capture.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/image/png_writer.h"

namespace eng {

namespace {
// Bounds that land within this of a pixel edge are taken to lie on it.
constexpr double kPixelSlack = 1e-4;
}

// Starts round down and ends round up, so partly covered pixels are included. At 2 pixels per unit
// with the origin at 0, x from 10.25 to 20.25 becomes 20.5 to 40.5, hence pixels 20 to 41, 21
// wide. The slack keeps an end computed as 40.00001 from growing the picture to 41.
SDL_Rect captureRect(const Bounds& b, const ContentMetrics& m) {
    if (b.empty) return {0, 0, 0, 0};
    double ppu = m.pixelsPerUnit;
    int x0 = static_cast<int>(std::floor((b.xMin - m.screenOriginX) * ppu + kPixelSlack));
    int y0 = static_cast<int>(std::floor((b.yMin - m.screenOriginY) * ppu + kPixelSlack));
    int x1 = static_cast<int>(std::ceil((b.xMax - m.screenOriginX) * ppu - kPixelSlack));
    int y1 = static_cast<int>(std::ceil((b.yMax - m.screenOriginY) * ppu - kPixelSlack));
    // Bounds with their ends swapped give a size of 0 rather than a negative one, and drawNode
    // turns such a size down.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The alpha is straightened before the pixels are read, so the PNG writer gets straight alpha. The
// pitch goes along because surface rows may be padded.
bool writeTarget(SurfaceTarget& target, const std::string& pngFile, int folderFd) {
    target.straightenAlpha();
    const SDL_Surface* s = target.surface();
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    if (folderFd != kNoFolder) return writePngAt(folderFd, pngFile, pixels, s->w, s->h, s->pitch);
    return writePng(pngFile, pixels, s->w, s->h, s->pitch);
}

namespace {

// Draws `node` alone into a new target of its capture's size; nullptr when nothing can be drawn.
std::unique_ptr<SurfaceTarget> drawNode(DrawCaches& caches, const Display& display, const Node& node, double nowMs,
                                        Color background, bool includeOffscreen) {
    const ContentMetrics& m = display.metrics();
    Bounds area = node.contentBounds();
    if (!includeOffscreen) {
        Bounds screen{m.screenOriginX, m.screenOriginY, m.screenOriginX + m.actualWidth,
                      m.screenOriginY + m.actualHeight, false};
        // An object wholly off the screen is left with no area here, and the size check below then
        // ends the capture.
        area = area.intersect(screen);
    }
    SDL_Rect px = captureRect(area, m);
    // Widened before multiplying: 50000 × 50000 is 2.5 billion, past what a 32-bit int holds.
    if (px.w <= 0 || px.h <= 0 || static_cast<long long>(px.w) * px.h > kMaxPicturePixels) return nullptr;

    auto target = std::make_unique<SurfaceTarget>(px.w, px.h, GpuTextures::Mode::Transient);
    if (!target->ok()) return nullptr;
    target->clear(background);
    // The last two values shift the drawing so that the capture's corner on the screen lands on
    // the target's pixel 0, 0.
    PixelMapping map{m.pixelsPerUnit, m.screenOriginX, m.screenOriginY, static_cast<double>(px.x),
                     static_cast<double>(px.y)};
    TreePainter painter(target->renderer(), target->gpu(), caches, map, nowMs, target->surface());
    // The node with its place on the screen, but none of its ancestors' alpha or clipping.
    Affine parentToContent = node.parent() ? node.parent()->contentTransform() : Affine{};
    painter.draw(node, parentToContent, 1, target->whole());
    painter.finish();
    return target;
}

}  // namespace

// The result is empty both when nothing could be drawn and when the file could not be written. The
// size reported is the drawn target's, which is smaller than the node when the screen cut it.
std::optional<CaptureResult> captureNode(DrawCaches& caches, const Display& display, const Node& node, double nowMs,
                                         const std::string& pngFile, Color background, bool includeOffscreen,
                                         int folderFd) {
    const std::unique_ptr<SurfaceTarget> target = drawNode(caches, display, node, nowMs, background, includeOffscreen);
    if (!target || !writeTarget(*target, pngFile, folderFd)) return std::nullopt;
    return CaptureResult{target->width(), target->height()};
}

std::optional<CapturedPixels> captureNodePixels(DrawCaches& caches, const Display& display, const Node& node,
                                                double nowMs, Color background, bool includeOffscreen) {
    const std::unique_ptr<SurfaceTarget> target = drawNode(caches, display, node, nowMs, background, includeOffscreen);
    if (!target) return std::nullopt;
    const SDL_Surface* s = target->surface();
    // The copy is packed tightly, 4 bytes per pixel. A picture 3 pixels wide has 12-byte rows here
    // even if the surface's pitch is 16, which is why rows are copied one by one.
    CapturedPixels out{s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * s->h * 4)};
    const size_t row = static_cast<size_t>(s->w) * 4;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[y * row], static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    row);
    return out;
}

// The stride of width * 4 relies on the tight packing above. Nothing records that the conversion
// was done, so run it once per capture.
void CapturedPixels::straighten() {
    if (width > 0 && height > 0) straightenRgba(rgba.data(), width, height, width * 4);
}

bool screenshotOffscreen(DrawCaches& caches, Display& display, double nowMs, const std::string& pngFile) {
    const ContentMetrics& m = display.metrics();
    SurfaceTarget target(m.pixelWidth, m.pixelHeight, GpuTextures::Mode::Transient);
    if (!target.ok()) return false;
    paintStage(target.renderer(), target.gpu(), caches, display, nowMs, target.whole(), target.surface());
    return writeTarget(target, pngFile);
}

}  // namespace eng
