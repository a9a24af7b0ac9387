#pragma once
// The corner's photos: the gallery's photos in a grid (their pictures from the gallery's
// thumbnail cache), chosen one by one or all at once, and kept outside the app through
// the engine's picture export. The parent reads how many went where.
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
    void say(const std::string& text);

    CornerArea area_;
    ThumbnailCache cache_;
    CornerPictures pictures_{area_.app, cache_};
    std::vector<PhotoInfo> photos_;
    std::set<size_t> chosen_;
    std::vector<eng::NodePtr> marks_;
    eng::TextPtr message_;
    eng::TextPtr selectAllLabel_;
};

}  // namespace app
