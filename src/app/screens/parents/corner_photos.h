#pragma once
// The corner's photos: the gallery's photos in a grid (their pictures from the gallery's
// thumbnail cache), chosen one by one or all at once, and kept outside the app through
// the engine's picture export. The parent reads how many went where. Where the export
// takes them one by one, they go one photo at a time (only one photo's bytes held), a
// few each frame, with a bar that shows how far it is and a button that stops it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/screens/parents/corner_pictures.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerPhotos : public CornerSection {
public:
    explicit CornerPhotos(const CornerArea& area);

private:
    void buildGrid(double height);
    void buildBar(double y);
    void toggle(size_t index);
    void selectAll();
    void keepOutside();
    /// Keeps the next photos of the queue, a frame's worth, then leaves the rest to a
    /// later frame (or to a keep that answers later).
    void keepSome();
    void keepDone();
    void showProgress();
    void say(const std::string& text);

    CornerArea area_;
    ThumbnailCache cache_;
    CornerPictures pictures_{area_.app, cache_};
    std::vector<PhotoInfo> photos_;
    std::set<size_t> chosen_;
    std::vector<eng::NodePtr> marks_;
    eng::TextPtr message_;
    eng::TextPtr selectAllLabel_;
    /// The keep in progress: the photos to go, how far it is, what arrived where.
    struct Keeping {
        std::vector<std::string> names;
        size_t next = 0;
        int kept = 0;
        std::string place;
        bool stopped = false, waiting = false, inside = false;
        eng::GroupPtr bar;
        eng::RectPtr fill;
    };
    std::unique_ptr<Keeping> keeping_;
};

}  // namespace app
