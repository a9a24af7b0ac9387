#pragma once
// The gallery: the saved photos as a two-column grid of thumbnails in a vertical scroller.
// A thumbnail opens the photo in the picture view; back leads to the start menu.
//
// Every photo gets its cell (a clipping container "image" holding the photo's picture at
// its natural size, scaled to the cell height, with its shadow below), but only cells
// near the visible part of the scroller hold decoded pixels: the visible ones are loaded
// when the grid is built, the rows around them one per frame afterwards, and cells that
// scroll far away let theirs go. So a thousand photos cost as little memory as ten.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <optional>
#include <vector>

#include "app/screens/app_screen.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "engine/widgets/scroll_view.h"

namespace app {

/// The grid's geometry in the scroller's content coordinates, for scroller width `width`.
struct GalleryGrid {
    static constexpr double GAP = 15;
    double width = 0;
    double cellWidth() const { return (width - GAP - 30) / 2; }
    double cellHeight() const { return 0.71 * cellWidth(); }
    /// Centre of thumbnail n (from 1): odd n in the left column, even n in the right.
    eng::Point centre(int n) const;
    /// Row of thumbnail n (from 1).
    static int row(int n) { return (n - 1) / 2; }
    double rowTop(int r) const { return 20 + r * (cellHeight() + GAP); }
    double rowBottom(int r) const { return rowTop(r) + cellHeight(); }
};

/// Stores the grid's thumbnail of the photo `name` from its already decoded `picture`, so
/// that the gallery shows a new photo without decoding it again.
void cacheGalleryThumbnail(App& app, const std::string& name, const eng::TexturePtr& picture);
/// The same as work for another thread: what it needs of the app is read now.
std::function<void()> galleryThumbnailWork(App& app, const std::string& name, const eng::TexturePtr& picture);

class GalleryScreen : public AppScreen {
public:
    explicit GalleryScreen(App& app);
    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    /// The grid's scroll position goes over to the gallery built for another screen size.
    std::optional<eng::Value> saveLayout() override;
    void restoreLayout(const eng::Value& saved) override;
    void hide(eng::Phase phase) override;

private:
    struct Cell {
        PhotoInfo photo;
        std::shared_ptr<eng::Container> thumbnail;  ///< id "image", field "path"
        eng::ImagePtr picture;                      ///< inside the thumbnail
        eng::ImagePtr shadow;
        PixelSize pixels;     ///< of the picture as shown
        bool failed = false;  ///< the photo could not be decoded
        bool fading = false;  ///< its fade-in has started
    };
    struct PulseStep {
        size_t cell;
        double waitMs;
    };

    void clearGrid();
    void buildGrid();
    /// Looks at the folder's next entries until the grid has `cells` cells (and at a few
    /// hundred entries at least), each picture getting its cell.
    void addCells(size_t cells);
    /// Once a frame until every entry was looked at: the grid's next share.
    void growGrid();
    void addCell(PhotoInfo photo);
    /// A cell's shadow in `content` (nullptr when its picture is missing).
    eng::ImagePtr newShadow(eng::Group* content);
    void fitScrollHeight();
    void fadeIn(Cell& cell, double delayMs);
    void fadeInFirstScreenful();
    /// Cells of rows [first, last] that come into view fade in now.
    void fadeInArrivals(int firstRow, int lastRow);
    void startPulse();
    void pulse(size_t step);
    void stopPulse();

    /// Rows [first, last] that the scroller shows now (empty range when there are none).
    std::pair<int, int> visibleRows() const;
    /// The first screenful and the rows around it: cached thumbnails decoded and those not
    /// cached made, side by side.
    void loadCellsNearView();
    /// Once a frame: frees pictures far from the view, then does one piece of work: a
    /// missing visible picture, else a picture of the rows around.
    void keepPicturesNearView();
    bool nextMissingPicture(int firstRow, int lastRow);
    void loadPicture(Cell& cell);
    void pruneCache();

    bool onTap(const eng::TapEvent& e);
    void openPhoto(Cell& cell);
    void goBack();

    GalleryGrid grid_;
    eng::ScrollViewPtr scroller_;
    std::optional<double> carriedScrollY_;  ///< from the gallery this one replaced
    /// Threads of a long folder that look at its entries and decode the first screenful
    /// with this one, until every entry was looked at (a short one does without).
    std::unique_ptr<WorkTeam> team_;
    std::optional<PhotoFolder> folder_;  ///< held open while the grid grows: entries remain
    std::vector<Cell> cells_;
    std::vector<PulseStep> pulse_;
    ThumbnailCache thumbnails_;
    eng::TexturePtr shadowPicture_;  ///< every cell's shadow, once looked up
    bool shadowLooked_ = false;
    eng::TimerId buildTimer_ = 0;
    eng::ListenerId frameListener_ = 0;
    eng::TweenId pulseTween_ = 0;
    bool built_ = false, pruned_ = false, leaving_ = false, opening_ = false;
};

}  // namespace app
