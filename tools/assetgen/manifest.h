#pragma once
// What assetgen makes: one table of pictures, sounds and copied files. Each entry names
// its output path (relative to the assets folder) and how to make it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Draws into a design space of the picture's stated size (w × h); the context is already
/// scaled to the output's pixels. Must be deterministic.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct Picture {
    std::string path;              ///< e.g. "images/back_button.png"; ".jpg" paths are written as JPEG
    double width = 0, height = 0;  ///< stated size: the plain file's pixel size
    DrawFn draw;
    /// Pixel scales of the "@2x" and "@4x" variants (relative to the stated size), for
    /// pictures the app creates at an explicit content size; empty: no variants.
    std::vector<double> variantScales;
    std::string group;  ///< contact-sheet section ("figures", "items", "buttons", ...)
    /// Written as an 8-bit grey PNG of the drawing's white (a mask): white where the drawing
    /// is white, black where it is black or empty.
    bool grey = false;
};

struct Sound {
    std::string path;  ///< e.g. "audio/holz_klick.mp3"
    /// Mono samples in [-1, 1] at `rate` Hz; or empty when `speech` is set.
    std::function<std::vector<float>(int rate)> synth;
    std::string speech;  ///< German text spoken by espeak-ng instead
};

struct FileCopy {
    std::string path;                     ///< output path
    std::vector<std::string> candidates;  ///< source files; the first that exists is copied
};

struct Manifest {
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::vector<FileCopy> files;
};

/// Figures, wardrobe items and stickers (tools/assetgen/characters/).
void addCharacterAssets(Manifest& m);
/// Everything else: scenes, backgrounds, controls, masks, glitter, intro, info pages,
/// sounds and the font (tools/assetgen/ outside characters/).
void addWorldAssets(Manifest& m);

}  // namespace assetgen
