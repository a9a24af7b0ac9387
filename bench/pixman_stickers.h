#pragma once
// The yardstick for drawing turned pictures filtered: pixman's bilinear filter, OVER with
// a 0.5 solid mask, on the same stickers at the same places as the painter draws them.
// Pictures and target are in pixman's own a8r8g8b8 order, the one its fast paths take.
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/raster/quad_raster.h"
#include "engine/render/texture.h"

namespace bench {

class PixmanStickers {
public:
    /// The pictures of `stickers` (a group of images) as `display` places them on a
    /// `w` × `h` target of device pixels.
    PixmanStickers(const eng::Display& display, const eng::Group& stickers, int w, int h)
        : target_(size_t(w) * h, 0xFF806040u) {
        dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, target_.data(), w * 4);
        pixman_color_t half{0, 0, 0, 0x8000};
        mask_ = pixman_image_create_solid_fill(&half);
        const eng::ContentMetrics& m = display.metrics();
        const double s = m.pixelsPerUnit;
        const eng::Affine toPixel{s, 0, 0, s, -m.screenOriginX * s, -m.screenOriginY * s};
        for (const eng::NodePtr& n : stickers.children())
            if (auto image = eng::as<eng::Image>(n); image && image->texture)
                add(*image, toPixel * n->contentTransform(), w, h);
    }
    ~PixmanStickers() {
        for (Sticker& s : stickers_) pixman_image_unref(s.image);
        pixman_image_unref(mask_);
        pixman_image_unref(dst_);
    }
    PixmanStickers(const PixmanStickers&) = delete;
    PixmanStickers& operator=(const PixmanStickers&) = delete;

    void draw() {
        for (const Sticker& s : stickers_)
            pixman_image_composite32(PIXMAN_OP_OVER, s.image, mask_, dst_, s.x, s.y, 0, 0, s.x, s.y, s.w, s.h);
    }

private:
    struct Sticker {
        pixman_image_t* image;
        std::vector<uint32_t> texels;  // premultiplied, as pixman takes them
        int x, y, w, h;                // the target box it covers
    };

    void add(const eng::Image& image, const eng::Affine& toPixel, int w, int h) {
        const SDL_Surface* pic = image.texture->surface();
        Sticker s{nullptr, std::vector<uint32_t>(size_t(pic->w) * pic->h), 0, 0, 0, 0};
        for (int y = 0; y < pic->h; ++y)
            for (int x = 0; x < pic->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch + 4 * x;
                auto pre = [&](int v) { return uint32_t((v * p[3] + 127) / 255); };
                s.texels[size_t(y) * pic->w + x] = pre(p[2]) | pre(p[1]) << 8 | pre(p[0]) << 16 | uint32_t{p[3]} << 24;
            }
        const eng::Bounds local{-image.width / 2, -image.height / 2, image.width / 2, image.height / 2, false};
        const eng::Affine back = eng::pixelToTexel({0, 0, pic->w, pic->h}, toPixel, local);
        eng::Bounds box;
        for (eng::Point p : {eng::Point{local.xMin, local.yMin}, eng::Point{local.xMax, local.yMin},
                             eng::Point{local.xMin, local.yMax}, eng::Point{local.xMax, local.yMax}})
            box.add(toPixel.apply(p));
        s.x = std::max(0, int(std::floor(box.xMin)));
        s.y = std::max(0, int(std::floor(box.yMin)));
        s.w = std::min(w, int(std::ceil(box.xMax))) - s.x;
        s.h = std::min(h, int(std::ceil(box.yMax))) - s.y;
        if (s.w <= 0 || s.h <= 0) return;
        s.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, pic->w, pic->h, s.texels.data(), pic->w * 4);
        pixman_f_transform_t f{{{back.a, back.c, back.tx}, {back.b, back.d, back.ty}, {0, 0, 1}}};
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(s.image, &t);
        pixman_image_set_filter(s.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(s.image, PIXMAN_REPEAT_NONE);
        stickers_.push_back(std::move(s));
    }

    std::vector<uint32_t> target_;
    pixman_image_t* dst_ = nullptr;
    pixman_image_t* mask_ = nullptr;
    std::vector<Sticker> stickers_;
};

}  // namespace bench
