#pragma once
// Pictures of the display written as PNG files, drawn off-screen with SDL's software
// renderer so that transparency comes out exact whatever draws the screen.
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"

namespace eng {

/// `node` alone into a PNG at the screen's density (see Renderer::capture).
/// With `folderFd` (an open folder) `pngFile` is an entry name in it (see writePngAt).
std::optional<CaptureResult> captureNode(DrawCaches& caches, const Display& display, const Node& node, double nowMs,
                                         const std::string& pngFile, Color background, bool includeOffscreen,
                                         int folderFd = kNoFolder);

/// `node` alone drawn as captureNode draws it, its pixels kept in memory.
std::optional<CapturedPixels> captureNodePixels(DrawCaches& caches, const Display& display, const Node& node,
                                                double nowMs, Color background, bool includeOffscreen);

/// The pixel rectangle a capture of content bounds `b` covers (whole pixels outward).
SDL_Rect captureRect(const Bounds& b, const ContentMetrics& m);

/// Writes the target's drawn picture as PNG (turning it to straight alpha on the way).
bool writeTarget(SurfaceTarget& target, const std::string& pngFile, int folderFd = kNoFolder);

/// The whole screen drawn off-screen at the device's pixel size, written as PNG.
bool screenshotOffscreen(DrawCaches& caches, Display& display, double nowMs, const std::string& pngFile);

}  // namespace eng
