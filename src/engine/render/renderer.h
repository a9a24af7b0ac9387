#pragma once
// Drawing the display tree. One renderer per run: accelerated in a window (software as a
// fallback), software into an off-screen surface when headless. Images are textured quads
// with their full transform, alpha multiplies down the tree, containers clip.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/raster/sampling.h"

namespace eng {

/// No folder given: a picture file is named by its path.
inline constexpr int kNoFolder = -1;

struct CaptureResult {
    int width = 0, height = 0;  ///< pixels written
};

/// A capture's pixels in memory, as drawn: 8-bit RGBA, `width` × 4 bytes a row, colour
/// premultiplied by alpha until straighten() (which any thread may run).
struct CapturedPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// Plain RGBA from here on: semi-transparent parts keep their true colour.
    void straighten();
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the whole stage at clock time `nowMs` (sprites pick their frame from it).
    virtual void drawFrame(Display& display, double nowMs) = 0;
    /// Shows the last drawn frame (windowed runs); nothing headless.
    virtual void present() {}
    /// What the window showed is gone (uncovered, shown again, resized): the next present
    /// shows all of it, not only what changed.
    virtual void forgetShown() {}
    /// How pictures drawn in software are sampled from now on (Filtered unless set).
    virtual void setSampling(Sampling) {}
    /// The screen's new size and content metrics (a resized window): drawn so from the next frame.
    virtual void setMetrics(const ContentMetrics& m) = 0;
    /// Draws the stage and writes the whole screen, at the device's pixel size, as PNG.
    virtual bool screenshot(Display& display, double nowMs, const std::string& pngFile) = 0;
    /// Draws `node` alone (with its own subtree and transform) into a PNG at the screen's
    /// pixel density. `background` fills first (alpha 0: transparent). With
    /// `includeOffscreen` the whole content bounds of the node are kept, else only the
    /// part on the screen. With `folderFd` (an open folder) `pngFile` is an entry name in
    /// it, written relative to it without following links. nullopt when nothing could be
    /// written.
    virtual std::optional<CaptureResult> capture(Display& display, const Node& node, double nowMs,
                                                 const std::string& pngFile, Color background, bool includeOffscreen,
                                                 int folderFd) = 0;
    std::optional<CaptureResult> capture(Display& display, const Node& node, double nowMs, const std::string& pngFile,
                                         Color background, bool includeOffscreen) {
        return capture(display, node, nowMs, pngFile, background, includeOffscreen, kNoFolder);
    }
    /// The same drawing, kept in memory instead of written (the writing may then run on
    /// another thread). nullopt when nothing could be drawn.
    virtual std::optional<CapturedPixels> capturePixels(Display& display, const Node& node, double nowMs,
                                                        Color background, bool includeOffscreen) = 0;
};

/// Headless: SDL's software renderer into a surface of the device's pixel size.
std::unique_ptr<Renderer> makeSoftwareRenderer(const ContentMetrics& m);
/// Windowed: `sdlWindow` is an SDL_Window*; accelerated on a GPU, else painted in software
/// and put into the window's own surface (SDL's software renderer where there is none).
std::unique_ptr<Renderer> makeWindowRenderer(void* sdlWindow, const ContentMetrics& m);

}  // namespace eng
