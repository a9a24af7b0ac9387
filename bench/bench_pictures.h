#pragma once
// The pictures of the drawing benchmarks, made here: a scene like the app's and a round
// sticker with a soft edge, and the benchmark screen built from them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/image/png_writer.h"

namespace bench {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Something like the app's scenes: a vertical gradient, soft hills, a few flat shapes
// and a little painterly grain; saved as JPEG like them.
inline Pixels makeScene(int w, int h) {
    Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            double t = static_cast<double>(y) / h;
            double hill = h * (0.65 + 0.08 * std::sin(x * 0.006) + 0.04 * std::sin(x * 0.021 + 1));
            int r = static_cast<int>(40 + 120 * t), g = static_cast<int>(90 + 100 * t),
                b = static_cast<int>(200 - 60 * t);
            if (y > hill) r = 60, g = static_cast<int>(150 - 40 * (y - hill) / h), b = 70;
            double dx = x - w * 0.7, dy = y - h * 0.25;
            if (dx * dx + dy * dy < (h * 0.08) * (h * 0.08)) r = 250, g = 240, b = 200;  // the moon
            int n = grain(rng);
            o[0] = static_cast<uint8_t>(std::clamp(r + n, 0, 255));
            o[1] = static_cast<uint8_t>(std::clamp(g + n, 0, 255));
            o[2] = static_cast<uint8_t>(std::clamp(b + n, 0, 255));
            o[3] = 255;
        }
    return p;
}

// A round sticker with a soft edge on a transparent ground.
inline Pixels makeSticker(int size) {
    Pixels p{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* o = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
            double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
            o[0] = static_cast<uint8_t>(200 + 50 * (x % 16 < 8));
            o[1] = static_cast<uint8_t>(80 + y * 150 / size);
            o[2] = 160;
            o[3] = static_cast<uint8_t>(std::clamp((1 - d) * 8, 0.0, 1.0) * 255);
        }
    return p;
}

inline bool savePng(const Pixels& p, const std::string& file) {
    return eng::writePng(file, p.rgba.data(), p.width, p.height, p.width * 4);
}

inline bool saveJpeg(const Pixels& p, const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32,
                                                        p.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SaveJPG(s, file.c_str(), 85) == 0;
    SDL_FreeSurface(s);
    return ok;
}

/// The benchmark screen under the screens layer of `display` (content 480 × 360 on an
/// iPad, 2048 × 1536): a cover-scaled 1536 × 899 scene and a group of 40 turned,
/// half-transparent 200 × 200 stickers at their pixel size, the group last. Writes the
/// pictures into `folder`, which must be the display's assets folder.
inline eng::GroupPtr buildStickerScene(eng::Display& display, const std::string& folder) {
    saveJpeg(makeScene(1536, 899), folder + "/scene.jpg");
    savePng(makeSticker(200), folder + "/sticker.png");
    const eng::ContentMetrics& metrics = display.metrics();
    eng::GroupPtr view = display.newGroup(display.screensLayer().get());
    eng::ImagePtr scene = display.newImage(view.get(), "scene.jpg");
    // Cover scale: the picture covers the whole visible screen, centred.
    double cover = std::max(metrics.actualWidth / scene->width, metrics.actualHeight / scene->height);
    scene->xScale = scene->yScale = cover;
    scene->x = display.centerX();
    scene->y = display.centerY();
    eng::GroupPtr stickers = display.newGroup(view.get());
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> ux(0, 480), uy(0, 360), turn(0, 360), fade(0.4, 0.9);
    for (int i = 0; i < 40; ++i) {
        // 200 × 200 pictures shown at their pixel size on the device screen.
        double side = 200 / metrics.pixelsPerUnit;
        eng::ImagePtr s = display.newImageRect(stickers.get(), "sticker.png", side, side);
        s->x = ux(rng);
        s->y = uy(rng);
        s->rotation = turn(rng);
        s->alpha = fade(rng);
    }
    return view;
}

}  // namespace bench
