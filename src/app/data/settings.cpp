/*
 * Turns the raw device description into the values that layout code reads: sizes are copied, and
 * the flags follow from model name and pixel sides.
 */
#include "app/data/settings.h"

namespace app {

std::string deviceLanguage(const eng::DeviceInfo& device) {
    const std::string& setting = device.platform == "Android" ? device.locale : device.language;
    // "de_AT" becomes "de"; an empty setting stays empty.
    return setting.substr(0, 2);
}

DeviceValues computeDeviceValues(const eng::DeviceInfo& device, double cWidth, double cHeight, double actualCWidth,
                                 double actualCHeight) {
    DeviceValues v;
    v.cWidth = cWidth;
    v.cHeight = cHeight;
    v.actualCWidth = actualCWidth;
    v.actualCHeight = actualCHeight;
    v.pixelW = device.pixelWidth;
    v.pixelH = device.pixelHeight;
    v.model = device.model;
    v.isIpad = device.model == "iPad";
    v.isIpadMini = v.isIpad && v.pixelH == 1024 && v.pixelW == 768;
    v.isIphoneX = device.model.starts_with("iP") && v.pixelH > 2400;
    v.iphoneXScale = v.isIphoneX ? 0.83 : 1;
    // Short side over long side: 768 / 1024 = 0.75 is a tablet, 1080 / 1920 = 0.5625 is not. The
    // first test prevents a division by zero.
    v.isTablet = v.pixelH > 0 && static_cast<double>(v.pixelW) / v.pixelH > 0.58;
    v.language = deviceLanguage(device);
    return v;
}

}  // namespace app
