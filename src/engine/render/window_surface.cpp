/*
 * Keeps a window surface showing a scaled copy of a frame by rewriting just the parts that differ.
 * fit() works out the placement and a table of source taps per window column and row; after it,
 * show() is called per frame with the painted regions. The first show() goes through drawAll();
 * later ones narrow each region to the box that differs, then write it. At one to one the window
 * itself is the record compared against, while a scaled frame is compared with a copy in shown_.
 * The surface pointer is borrowed, so it has to stay valid until the next fit().
 */
#include "engine/render/window_surface.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace eng {

namespace {

// Frames are RGBA32: bytes R, G, B, A, whatever the machine's byte order.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr int kR = 0, kG = 8, kB = 16;
#else
constexpr int kR = 24, kG = 16, kB = 8;
#endif

// Between pixels `a` and `b` by weight `w` of 256 (b's), each byte on its own, rounded.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    // The weights add up to 256, so a byte's sum is at most 255 * 256 + 128 = 65408. That fits 16
    // bits, which lets two bytes share one multiplication without carrying into each other. Bytes
    // 10 and 20 at w = 128 give (1280 + 2560 + 128) >> 8 = 15, and w = 0 returns a exactly.
    const uint32_t v = 256 - w;
    const uint32_t low = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    // The odd bytes were moved down before multiplying, so their results already sit in the high
    // half of each lane and need a mask but no shift.
    const uint32_t high = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return low | high;
}

// The source taps of `out` pixels spread over `in`, from pixel centres.
template <class Tap>
std::vector<Tap> taps(int in, int out) {
    std::vector<Tap> t(static_cast<size_t>(out));
    for (int i = 0; i < out; ++i) {
        // With 4 pixels spread over 8, i = 1 gives 1.5 * 4 / 8 - 0.5 = 0.25: pixel 0 with weight
        // 64 for pixel 1. Positions never decrease with i, which the binary searches in draw()
        // depend on.
        const double at = (i + 0.5) * in / out - 0.5;
        Tap& p = t[static_cast<size_t>(i)];
        if (at <= 0) continue;
        p.at = static_cast<int>(at);
        // The last pixel has no neighbour, so its weight stays 0 and draw() then does not read
        // past the edge.
        if (p.at >= in - 1) {
            p.at = in - 1;
            continue;
        }
        p.w = std::min(255u, static_cast<uint32_t>((at - p.at) * 256));
    }
    return t;
}

// Frame pixels into the window's format, opaque.
void convert(const uint32_t* __restrict from, uint32_t* __restrict to, int n, int rs, int gs, int bs, uint32_t opaque) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = from[i];
        to[i] = (((p >> kR) & 0xFFu) << rs) | (((p >> kG) & 0xFFu) << gs) | (((p >> kB) & 0xFFu) << bs) | opaque;
    }
}

inline const uint32_t* row(const SDL_Surface* s, int y) {
    // The pitch counts bytes and may include padding, so the step is made on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<ptrdiff_t>(y) * s->pitch);
}
inline uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace

bool FittedFrame::fit(int frameW, int frameH, SDL_Surface* window) {
    // Cleared first, so that after a refused fit show() returns without drawing.
    window_ = nullptr;
    all_ = true;
    const SDL_PixelFormat* f = window ? window->format : nullptr;
    // No loss means eight full bits per colour, so converting a pixel takes shifts alone.
    if (!f || f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || frameW <= 0 || frameH <= 0 ||
        window->w <= 0 || window->h <= 0)
        return false;
    window_ = window;
    windowW_ = window->w;
    windowH_ = window->h;
    frameW_ = frameW;
    frameH_ = frameH;
    rShift_ = f->Rshift;
    gShift_ = f->Gshift;
    bShift_ = f->Bshift;
    opaque_ = f->Amask;
    // As a renderer's logical size places it: the whole width or height, centred.
    const int64_t ww = window->w, wh = window->h;
    placed_ = {0, 0, window->w, window->h};
    // Shapes are compared by cross-multiplying in 64 bits, without division. A 320 × 240 frame in
    // a 1000 × 600 window gives 192000 < 240000, so the width becomes 320 * 600 / 240 = 800 and x
    // becomes 100.
    if (frameW * wh > frameH * ww) {
        placed_.h = std::max<int>(1, static_cast<int>(frameH * ww / frameW));
        placed_.y = (window->h - placed_.h) / 2;
    } else if (frameW * wh < frameH * ww) {
        placed_.w = std::max<int>(1, static_cast<int>(frameW * wh / frameH));
        placed_.x = (window->w - placed_.w) / 2;
    }
    columns_ = taps<Tap>(frameW, placed_.w);
    rows_ = taps<Tap>(frameH, placed_.h);
    identity_ = placed_.w == frameW && placed_.h == frameH;
    shown_.assign(identity_ ? 0 : static_cast<size_t>(frameW) * frameH, 0);
    return true;
}

void FittedFrame::show(const SDL_Surface* frame, const std::vector<SDL_Rect>& painted, std::vector<SDL_Rect>& put) {
    // A frame of another size is ignored before all_ is touched, so a pending full draw stays
    // pending.
    if (!window_ || !frame || frame->w != frameW_ || frame->h != frameH_) return;
    if (all_) {
        drawAll(frame);
        put.push_back({0, 0, window_->w, window_->h});
        return;
    }
    // Regions may overlap: the first one brings the record up to date, so a later one finds no
    // difference in the shared part.
    for (const SDL_Rect& r : painted) {
        if (identity_) {
            if (const SDL_Rect written = writeChanged(frame, r); written.w > 0) put.push_back(written);
        } else if (const SDL_Rect changed = changedWithin(frame, r); changed.w > 0) {
            put.push_back(draw(frame, changed));
        }
    }
}

// Compares in the window's format, so a change in the frame's alpha alone does not count. It
// relies on the window still holding what was last written; forget() is the way to force a full
// draw when it does not.
SDL_Rect FittedFrame::writeChanged(const SDL_Surface* frame, SDL_Rect r) {
    const SDL_Rect whole{0, 0, frameW_, frameH_};
    if (!SDL_IntersectRect(&r, &whole, &r)) return {};
    const int rs = rShift_, gs = gShift_, bs = bShift_;
    const uint32_t opaque = opaque_;
    // The box starts inside out, so the first differing row sets both sides; top stays -1 while no
    // row differs.
    int left = r.x + r.w, right = r.x - 1, top = -1, bottom = -1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* now = row(frame, y);
        uint32_t* shown = row(window_, placed_.y + y) + placed_.x;
        const auto out = [rs, gs, bs, opaque](uint32_t p) {
            return (((p >> kR) & 0xFFu) << rs) | (((p >> kG) & 0xFFu) << gs) | (((p >> kB) & 0xFFu) << bs) | opaque;
        };
        const auto same8 = [&](int at) {  // a fixed count, so that it is done a vector at a time
            uint32_t differ = 0;
            for (int i = 0; i < 8; ++i) differ |= out(now[at + i]) ^ shown[at + i];
            return differ == 0;
        };
        // Eight pixels at a time from either end to the first that differ.
        const int end = r.x + r.w;
        int a = r.x;
        while (a + 8 <= end && same8(a)) a += 8;
        while (a < end && out(now[a]) == shown[a]) ++a;
        if (a == end) continue;
        // Pixel a is known to differ, so the scan from the right stops there at the latest and
        // needs no bound. With differences at 9 and 12 in columns 0 to 19, a ends at 9 and b at
        // 12, and four pixels are written, equal ones between included.
        int b = end - 1;
        while (b - 8 >= a && same8(b - 7)) b -= 8;
        while (out(now[b]) == shown[b]) --b;
        convert(now + a, shown + a, b - a + 1, rs, gs, bs, opaque);
        left = std::min(left, a);
        right = std::max(right, b);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return {};
    return {placed_.x + left, placed_.y + top, right - left + 1, bottom - top + 1};
}

SDL_Rect FittedFrame::changedWithin(const SDL_Surface* frame, SDL_Rect r) {
    const SDL_Rect whole{0, 0, frameW_, frameH_};
    if (!SDL_IntersectRect(&r, &whole, &r)) return {};
    int left = r.x + r.w, right = r.x - 1, top = -1, bottom = -1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* now = row(frame, y);
        uint32_t* was = shown_.data() + static_cast<ptrdiff_t>(y) * frameW_;
        // Eight pixels at a time from either end to the first that differ.
        const int end = r.x + r.w;
        int a = r.x;
        while (a + 8 <= end && std::memcmp(now + a, was + a, 32) == 0) a += 8;
        while (a < end && now[a] == was[a]) ++a;
        if (a == end) continue;
        int b = end - 1;
        while (b - 8 >= a && std::memcmp(now + b - 7, was + b - 7, 32) == 0) b -= 8;
        while (now[b] == was[b]) --b;
        // The record is updated before the window is, so the caller has to draw the returned box;
        // the next comparison would no longer report it.
        std::memcpy(was + a, now + a, static_cast<size_t>(b - a + 1) * 4);
        left = std::min(left, a);
        right = std::max(right, b);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

SDL_Rect FittedFrame::draw(const SDL_Surface* frame, const SDL_Rect& r) {
    // The window pixels reading frame pixels within r: those whose first tap lies in r or
    // just before it (their second one lies in r then).
    const auto span = [](const std::vector<Tap>& t, int from, int to) {
        // Starts at from - 1 because a tap there blends in pixel from. With 4 columns spread over
        // 8, changed column 2 gives window columns 3 to 6; column 3 reads pixel 1 and a quarter of
        // pixel 2.
        const auto lo = std::partition_point(t.begin(), t.end(), [from](const Tap& p) { return p.at < from - 1; });
        const auto hi = std::partition_point(lo, t.end(), [to](const Tap& p) { return p.at < to; });
        return std::array<int, 2>{static_cast<int>(lo - t.begin()), static_cast<int>(hi - t.begin())};
    };
    const auto [x0, x1] = identity_ ? std::array<int, 2>{r.x, r.x + r.w} : span(columns_, r.x, r.x + r.w);
    const auto [y0, y1] = identity_ ? std::array<int, 2>{r.y, r.y + r.h} : span(rows_, r.y, r.y + r.h);
    const int rs = rShift_, gs = gShift_, bs = bShift_;
    const uint32_t opaque = opaque_;
    const auto out = [rs, gs, bs, opaque](uint32_t p) {
        return (((p >> kR) & 0xFFu) << rs) | (((p >> kG) & 0xFFu) << gs) | (((p >> kB) & 0xFFu) << bs) | opaque;
    };
    for (int y = y0; y < y1; ++y) {
        uint32_t* to = row(window_, placed_.y + y) + placed_.x;
        if (identity_) {
            convert(row(frame, y) + x0, to + x0, x1 - x0, rs, gs, bs, opaque);
            continue;
        }
        const Tap ty = rows_[static_cast<size_t>(y)];
        const uint32_t* top = row(frame, ty.at);
        // A zero weight means the row below is not needed, and at the last row it does not exist.
        const uint32_t* below = ty.w ? row(frame, ty.at + 1) : top;
        for (int x = x0; x < x1; ++x) {
            const Tap tx = columns_[static_cast<size_t>(x)];
            const int next = tx.w ? tx.at + 1 : tx.at;
            const uint32_t upper = mix(top[tx.at], top[next], tx.w);
            // Blending is done on frame pixels, across and then down, and the result is converted
            // once at the end.
            to[x] = out(ty.w ? mix(upper, mix(below[tx.at], below[next], tx.w), ty.w) : upper);
        }
    }
    return {placed_.x + x0, placed_.y + y0, x1 - x0, y1 - y0};
}

void FittedFrame::drawAll(const SDL_Surface* frame) {
    all_ = false;
    // The alpha bits with zero colours make opaque black. The fill covers the whole window, so it
    // has to come before the frame is drawn.
    SDL_FillRect(window_, nullptr, opaque_);  // the bars
    // Copied row by row because shown_ is packed while the frame's rows may be padded. Without
    // this copy the next changedWithin() would compare against stale pixels.
    for (int y = 0; !identity_ && y < frameH_; ++y)
        std::memcpy(shown_.data() + static_cast<ptrdiff_t>(y) * frameW_, row(frame, y),
                    static_cast<size_t>(frameW_) * 4);
    draw(frame, {0, 0, frameW_, frameH_});
}

bool softwareRasterizer(std::string_view glRenderer) {
    std::string name(glRenderer);
    // The names searched for are lower case, so the copy is lowered first and matched anywhere
    // within it. Taking unsigned char keeps bytes above 127 from reaching tolower as negative
    // values, which is undefined.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader", "gdi generic"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace eng
