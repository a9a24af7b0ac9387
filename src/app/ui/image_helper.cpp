/*
 * Works out the factor that fits a picture to the visible screen, starting from its size as
 * already scaled.
 */
#include "app/ui/image_helper.h"

#include <algorithm>
#include <cmath>

#include "app/data/settings.h"

namespace app::ImageHelper {

double getBackgroundScaleFactor(const DeviceValues& device, const eng::Node* image, std::optional<bool> mode) {
    if (!image) return 1;
    // A mirrored picture has a negative scale; fabs keeps its size positive.
    const double w = image->width * std::fabs(image->xScale);
    const double h = image->height * std::fabs(image->yScale);
    if (w <= 0 || h <= 0) return 1;
    const double widthRatio = device.actualCWidth / w;
    const double heightRatio = device.actualCHeight / h;
    // A 400 × 300 picture on a 480 × 320 screen gives 1.2 and about 1.07; taking 1.2 leaves no
    // bare strip.
    if (!mode) return std::max(widthRatio, heightRatio);
    return *mode ? heightRatio : widthRatio;
}

}  // namespace app::ImageHelper
