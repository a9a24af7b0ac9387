#pragma once
// Setting text with SDL_ttf: measuring for layout and rasterising for drawing.
#include <string>

#include "engine/display/node.h"

struct SDL_Surface;

namespace eng {

/// The font used when a text's font file is missing or unreadable.
extern const char* const kFallbackFontFile;

/// What a text object looks like once rasterised; the renderer caches by this.
struct TextLook {
    std::string text, fontFile;
    int pixelSize = 0;
    int wrapPixels = 0;  ///< 0: lines break only at "\n"
    Color color;
    TextAlign align = TextAlign::Center;
    bool operator==(const TextLook& o) const;
};

/// The look of `t` drawn at `pixelsPerUnit`.
TextLook textLook(const Text& t, double pixelsPerUnit);
/// The text set as an RGBA32 surface (caller frees), nullptr when it has no pixels
/// (empty text) or no font could be opened.
SDL_Surface* rasteriseText(const TextLook& look);
/// Pixel size of the set text; false when no font could be opened. Empty text is one
/// line high and 0 wide.
bool measureText(const TextLook& look, int& width, int& height);

}  // namespace eng
