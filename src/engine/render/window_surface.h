#pragma once
// Showing the device's frame in a window without a renderer: the frame (RGBA32, the device's
// pixels) scaled to fit the window's own surface, centred, with black bars where the shapes
// differ, a region at a time. Only the window pixels whose picture changed are written and
// handed on to be put on the screen, so a small change costs its own size end to end and a
// frame that changed nothing puts nothing.
//
// Each window pixel is computed from the whole frame's fit alone (bilinear between pixel
// centres), never from the region it was asked for, so any sequence of regions leaves the
// surface holding exactly what scaling the whole frame gives.
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class FittedFrame {
public:
    /// Fits frames of `frameW` × `frameH` into `window` (32 bits a pixel, 8 a colour);
    /// false when it cannot take them. The next show() shows everything.
    bool fit(int frameW, int frameH, SDL_Surface* window);
    /// Whether fit() was given this window surface, at its size, and frames of this size.
    bool fits(const SDL_Surface* window, int frameW, int frameH) const {
        return window && window == window_ && window->w == windowW_ && window->h == windowH_ && frameW == frameW_ &&
               frameH == frameH_;
    }
    /// The next show() draws the bars and the whole frame, and puts the whole window.
    void forget() { all_ = true; }
    /// Shows what changed of `frame` (of the size fitted) within `painted`, the regions
    /// painted since the last show; appends the window's rectangles written to `put`.
    void show(const SDL_Surface* frame, const std::vector<SDL_Rect>& painted, std::vector<SDL_Rect>& put);
    /// Where the frame lies in the window, in window pixels.
    SDL_Rect placed() const { return placed_; }

private:
    struct Tap {
        int at = 0;      // the first source pixel (the other is the next, but at the edge)
        uint32_t w = 0;  // the next one's weight, 0..255
    };
    // The box of the pixels that differ from what was last shown within `r` (empty if none);
    // what was shown is brought up to date.
    SDL_Rect changedWithin(const SDL_Surface* frame, SDL_Rect r);
    // One frame pixel a window pixel, the window holds what was shown: the pixels that
    // differ within `r` written into it; the window's box of them (empty if none).
    SDL_Rect writeChanged(const SDL_Surface* frame, SDL_Rect r);
    // The window's pixels over frame pixels `r`, computed again; the window's rectangle.
    SDL_Rect draw(const SDL_Surface* frame, const SDL_Rect& r);
    void drawAll(const SDL_Surface* frame);

    SDL_Surface* window_ = nullptr;
    int windowW_ = 0, windowH_ = 0, frameW_ = 0, frameH_ = 0;
    SDL_Rect placed_{};
    std::vector<Tap> columns_, rows_;  // per placed window column and row
    bool identity_ = false;            // one frame pixel a window pixel
    bool all_ = true;
    int rShift_ = 0, gShift_ = 0, bShift_ = 0;
    uint32_t opaque_ = 0;          // the window's alpha bits, all set
    std::vector<uint32_t> shown_;  // the frame as last shown (when scaled)
};

/// Whether an OpenGL renderer's name (GL_RENDERER) is a rasterizer that runs on the CPU.
bool softwareRasterizer(std::string_view glRenderer);

}  // namespace eng
