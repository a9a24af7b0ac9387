#pragma once
// The pictures of a corner section's cells, made as the gallery makes its grid's: the
// cells are built at once without pixels, the visible ones get their pictures at once
// (from the thumbnail cache, those not cached made side by side), the ones just outside
// the view one a frame afterwards, and pictures far from the view are let go. So a
// section with a thousand photos opens as fast as one with ten and holds as little.
#include <cstddef>
#include <string>
#include <vector>

#include "app/screens/gallery/gallery_thumbnails.h"
#include "engine/core/scheduler.h"
#include "engine/display/node.h"
#include "engine/widgets/scroll_view.h"

namespace app {

class App;

/// The pixel size of a `width` × `height` picture fitted into a `cellW` × `cellH` cell
/// (the whole picture shown, at most the cell's size on both sides) at `pixelsPerUnit`,
/// and the scale that fits it.
struct FittedPicture {
    PixelSize pixels;
    double scale = 0;
};
FittedPicture fitInCell(int width, int height, double cellW, double cellH, double pixelsPerUnit);

class CornerPictures {
public:
    /// `cache` outlives this (both are members of the section).
    CornerPictures(App& app, ThumbnailCache& cache) : app_(app), cache_(cache) {}
    CornerPictures(const CornerPictures&) = delete;
    CornerPictures& operator=(const CornerPictures&) = delete;

    /// A cell's picture: `picture` (in the tree, without pixels yet) of `photo` at
    /// `pixels`, its cell spanning [top, bottom] of the scroller's content. Its slot.
    size_t add(PhotoInfo photo, eng::ImagePtr picture, PixelSize pixels, double top, double bottom);
    /// The cell of `slot` went: its picture is not made any more.
    void drop(size_t slot);
    /// The cell of `slot` moved by `dy` in the content.
    void shift(size_t slot, double dy);
    /// The visible pictures now, then the rest near the view once a frame while `alive`.
    void start(eng::ScrollViewPtr scroller, const eng::Guard& alive);
    /// The cache names of every cell's picture (to prune what no cell shows).
    std::vector<std::string> keys() const;
    /// Pictures held now (for tests: pictures far from the view are let go).
    size_t held() const;

private:
    struct Slot {
        PhotoInfo photo;
        eng::ImagePtr picture;
        PixelSize pixels;
        double top = 0, bottom = 0;
        bool failed = false, gone = false;
    };
    /// The content's rows in view: [top, bottom].
    std::pair<double, double> view() const;
    void loadVisible();
    void frame();
    void load(Slot& slot);

    App& app_;
    ThumbnailCache& cache_;
    std::vector<Slot> slots_;
    eng::ScrollViewPtr scroller_;
};

}  // namespace app
