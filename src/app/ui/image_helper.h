#pragma once
#include <optional>

#include "engine/display/node.h"

namespace app {

struct DeviceValues;

/// The cover scale of full-screen pictures.
namespace ImageHelper {
/// The factor that makes `image` cover the visible screen, measured on its current size.
/// Mode absent: the larger of the width and height ratios; true: the height ratio; false:
/// the width ratio. Without an image: 1.
double getBackgroundScaleFactor(const DeviceValues& device, const eng::Node* image,
                                std::optional<bool> mode = std::nullopt);
}  // namespace ImageHelper

}  // namespace app
