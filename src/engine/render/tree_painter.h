#pragma once
// Draws display objects with an SDL_Renderer: pictures as textured quads (two triangles)
// with their full transform, shapes as triangles (rectangles level with the pixel grid
// filled straight into a software target, edges covered in part), alpha multiplied down the tree,
// containers clipping to their axis-aligned bounds in pixels.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/node.h"
#include "engine/render/gpu_textures.h"
#include "engine/render/raster/mask_compose.h"
#include "engine/render/raster/sampling.h"
#include "engine/render/text_cache.h"

namespace eng {

/// Content -> target pixels: px = (x - originX) * ppu - offsetX (same for y).
struct PixelMapping {
    double pixelsPerUnit = 1;
    double originX = 0, originY = 0;
    double offsetX = 0, offsetY = 0;
    Affine transform() const {
        return {
            pixelsPerUnit, 0, 0, pixelsPerUnit, -originX * pixelsPerUnit - offsetX, -originY * pixelsPerUnit - offsetY};
    }
};

/// Pictures made for drawing that outlive one frame (set text, masked frames).
struct DrawCaches {
    TextPictures texts;
    MaskedPictures masked;
    /// How the painters drawing with these caches sample pictures in software.
    Sampling sampling = Sampling::Filtered;
    void endFrame() {
        texts.endFrame();
        masked.endFrame();
    }
};

class TreePainter {
public:
    /// With a `direct` target (the software renderer's own RGBA32 surface) pictures and
    /// rectangles level with the pixel grid are drawn straight into it (see quad_raster.h,
    /// rect_fill.h); other shapes still go through `r`.
    TreePainter(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, PixelMapping map, double nowMs,
                SDL_Surface* direct = nullptr);
    /// Runs what is still queued on the renderer (before the target's pixels are read).
    void finish();
    /// From here on only the pixels of `area` are painted, each as a paint of everything
    /// would leave it (clips place what is drawn; this only keeps the rest as it is).
    void paintOnly(const SDL_Rect& area);
    /// From here on only the pictures and shapes in `leaves` (sorted; all when null) are
    /// drawn, or with `drawThem` false all but them.
    void drawLeaves(const std::vector<const Node*>* leaves, bool drawThem) {
        leaves_ = leaves;
        drawLeaves_ = drawThem;
    }
    /// Sets every pixel of `area` to `c`, without blending.
    void fill(const SDL_Rect& area, SDL_Color c);
    /// Draws `node` and its subtree. `parentToContent` and `parentAlpha` are what lies
    /// above it; `clip` is the enclosing clip rectangle in target pixels.
    void draw(const Node& node, const Affine& parentToContent, double parentAlpha, const SDL_Rect& clip);

private:
    void drawGroup(const Group& g, const Affine& toContent, double alpha, const SDL_Rect& clip);
    void drawPicture(const Node& n, const TexturePtr& picture, PixelRect src, int frame, const Affine& toContent,
                     double alpha);
    void drawSprite(const Sprite& s, const Affine& toContent, double alpha);
    void drawText(const Text& t, const Affine& toContent, double alpha);
    void drawRect(const Rect& r, const Affine& toContent, double alpha);
    void drawCircle(const Circle& c, const Affine& toContent, double alpha);
    void drawLine(const Line& l, const Affine& toContent, double alpha);
    /// Fills `outer` but for `inner` (local units, level with the pixel grid under
    /// `toPixel`) straight into the direct target; false when it cannot.
    bool fillLevel(const Affine& toPixel, const Bounds& outer, const Bounds& inner, SDL_Color color);
    void drawQuad(SDL_Texture* tex, const Affine& toPixel, Bounds local, SDL_FPoint uv0, SDL_FPoint uv1,
                  SDL_Color color);
    /// A picture's quad: straight into the direct target, else as an SDL texture.
    void drawPictureQuad(const TexturePtr& picture, PixelRect src, const Affine& toPixel, const Bounds& local,
                         double alpha);
    /// Blends a picture straight into the direct target; false when it cannot.
    bool blendDirect(const Texture& picture, PixelRect src, const Affine& toPixel, const Bounds& local, uint8_t alpha);
    void drawTriangles(const SDL_Vertex* v, int nv, const int* idx, int ni, SDL_Texture* tex = nullptr);
    void setClip(const SDL_Rect& clip);
    /// True when a shape within the bounding box of `points` cannot touch the clip.
    bool outsideClip(const Point* points, int n) const;

    SDL_Renderer* r_;
    GpuTextures& gpu_;
    DrawCaches& caches_;
    PixelMapping map_;
    Affine toPixel_;
    double nowMs_;
    SDL_Surface* direct_;
    SDL_Rect clip_{0, 0, -1, -1};    // none set yet
    std::vector<uint32_t> scratch_;  // a row of texels for direct drawing
    std::vector<Point> points_;      // a shape's corners, to skip it where it cannot show
    // The pixels painted (see paintOnly), and clip_ within them.
    SDL_Rect only_{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX};
    SDL_Rect drawn_{0, 0, 0, 0};
    const std::vector<const Node*>* leaves_ = nullptr;  // see drawLeaves
    bool drawLeaves_ = true;
};

/// The axis-aligned pixel rectangle covering `b` (content units) under `map`.
SDL_Rect pixelRect(const Bounds& b, const PixelMapping& map);
/// The overlap of two rectangles (w or h 0 when they do not meet).
SDL_Rect intersectRects(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace eng

namespace eng {

/// Fills `whole` with the display's background and draws the stage on it (the screens
/// layer first, then what lies above every screen). With `bandRows` > 0 the stage is
/// drawn band by band, that many target rows at a time: each band's rows stay in the
/// processor's caches while everything on them is blended; the pixels are the same.
/// With `parts` only those rectangles of `whole` are painted, as painting it all would
/// leave them; the rest of the target stays as it is. With a `layer` the ground and the
/// pictures and shapes below it are copied from it or, while it is made, into it.
struct StageLayer;
void paintStage(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, Display& display, double nowMs,
                const SDL_Rect& whole, SDL_Surface* direct = nullptr, int bandRows = 0,
                const std::vector<SDL_Rect>* parts = nullptr, StageLayer* layer = nullptr);

/// What lies below the objects that change, kept at the target's resolution: the ground
/// and the pictures and shapes `below` (the first ones painted, sorted by address) as a
/// full paint leaves them, row by row (`pixels` holds the target's width × height). While
/// `making`, a paint of the whole direct target puts them there on its way; else a paint
/// copies them from there instead of drawing them (the same pixels: painted in parts,
/// everything is as painted whole).
struct StageLayer {
    std::vector<uint32_t>& pixels;
    const std::vector<const Node*>& below;
    bool making = false;
};

/// Rows of a band for painting into `target` in memory: about a megabyte of them, which
/// measured fastest (smaller bands spend more on setting up every object per band).
int cacheBandRows(const SDL_Surface* target);

}  // namespace eng
