#pragma once
// The display profile: chosen once at launch from the device's model name and pixel size.
#include <string>
#include <utility>
#include <vector>

namespace app {

struct DisplayProfile {
    int row = 7;                       ///< the profile table's row that matched (1–7)
    double width = 320, height = 512;  ///< portrait frame (width = short side)
    bool notifications = true;         ///< declares the types "badge", "sound", "alert"
    /// Landscape content size.
    double contentWidth() const { return height; }
    double contentHeight() const { return width; }
};

/// The first row whose condition holds, for a model name and the short and long pixel side.
DisplayProfile chooseProfile(const std::string& model, int pixelShort, int pixelLong);

/// Pixels per inch of the screen, from the model name and the pixel sides: the densest
/// screen known of that model and size, so that a size in millimetres worked out from it
/// is at least that large on each of them (a larger iPad of the mini's pixels, say).
double pixelsPerInch(const std::string& model, int pixelShort, int pixelLong);

constexpr int kFrameRate = 30;
constexpr int kAudioFrequency = 22050;
constexpr const char* kScaleMode = "letterBox";
constexpr const char* kAlignX = "center";
constexpr const char* kAlignY = "center";

struct ImageSuffix {
    const char* suffix;
    double fromScale;
};
/// "@2x" from a device scale of 1.5, "@4x" from 3 (the engine applies the rule).
constexpr ImageSuffix kImageSuffixes[] = {{"@2x", 1.5}, {"@4x", 3}};

/// The narrowest and the widest landscape shape (long side / short side) of the profiles.
std::pair<double, double> profileShapes();

/// The profile of the smallest content area (its landscape size fills the smallest window).
DisplayProfile smallestProfile();

const std::vector<std::string>& notificationTypes(const DisplayProfile& p);

struct BuildInfo {
    const char* version;
    const char* build;
    const char* mode;
};
constexpr BuildInfo kBuildInfo{"1.6", "2022.3677", "release"};

}  // namespace app
