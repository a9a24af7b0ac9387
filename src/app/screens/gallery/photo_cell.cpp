/*
 * Fills in an image node by hand, with its file path resolved through the documents folder, so no
 * texture is loaded here.
 */
#include "app/screens/gallery/photo_cell.h"

#include <memory>

namespace app {

eng::ImagePtr newPhotoPicture(const eng::Documents& docs, const std::string& relPath, int width, int height,
                              double scale) {
    auto picture = std::make_shared<eng::Image>();
    picture->imagePath = relPath;
    picture->resolvedFile = docs.path(relPath);
    picture->width = width;
    picture->height = height;
    picture->xScale = picture->yScale = scale;
    return picture;
}

}  // namespace app
