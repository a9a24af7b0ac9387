#pragma once
// The corner's recently deleted photos: every photo of the bin with its deletion date, to
// bring back into the gallery or to delete for good (after a confirmation). The rows'
// pictures are thumbnails kept with the bin's photos, made as the view comes to them; a
// restored or deleted photo takes its row away and the rows below move up.
#include <vector>

#include "app/photos/photo_bin.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/screens/parents/corner_pictures.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerBin : public CornerSection {
public:
    explicit CornerBin(const CornerArea& area);

private:
    struct Row {
        std::string binName;
        eng::GroupPtr group;
        size_t picture = SIZE_MAX;  ///< its slot in pictures_
    };
    void buildRow(eng::Group& content, const PhotoBin::Entry& entry, double y, double rowHeight);
    void restore(const std::string& binName);
    void confirmErase(const std::string& binName);
    /// The row of `binName` goes, the rows below move up; the section is built afresh when
    /// it was the last.
    void removeRow(const std::string& binName);
    void takeRowAway(const std::string& binName);

    CornerArea area_;
    ThumbnailCache cache_;
    CornerPictures pictures_{area_.app, cache_};
    std::vector<Row> rows_;
};

}  // namespace app
