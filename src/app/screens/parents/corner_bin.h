#pragma once
// The corner's recently deleted photos: every photo of the bin with its deletion date, to
// bring back into the gallery or to delete for good (after a confirmation).
#include <vector>

#include "app/photos/photo_bin.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerBin : public CornerSection {
public:
    explicit CornerBin(const CornerArea& area);

private:
    void buildRow(eng::Group& content, const PhotoBin::Entry& entry, double y, double rowHeight);
    void restore(const std::string& binName);
    void confirmErase(const std::string& binName);

    CornerArea area_;
};

}  // namespace app
