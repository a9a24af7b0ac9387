/*
 * Picks layout and density values from a device's model name and pixel sides. One ordered table of
 * profiles serves the launch choice, the range of shapes and the smallest content area, so a
 * changed row affects all three. Density has its own thresholds and does not read the table.
 */
#include "app/config.h"

#include <algorithm>

namespace app {
namespace {

struct ProfileRow {
    bool (*matches)(const std::string& model, double shortSide, double longSide);
    double width, height;
    bool notifications;
};

// Tried in order; comparisons are strict. Row 2's height is 320 × 19.5 ÷ 9.
const ProfileRow kProfiles[] = {
    {[](const std::string& m, double, double) { return m.starts_with("iPad"); }, 360, 480, true},
    {[](const std::string& m, double, double l) { return m.starts_with("iP") && l > 2400; }, 320, 320 * 19.5 / 9,
     false},
    {[](const std::string& m, double, double l) { return m.starts_with("iP") && l > 960; }, 320, 568, true},
    {[](const std::string& m, double, double) { return m.starts_with("iP"); }, 320, 480, true},
    {[](const std::string&, double s, double l) { return s > 0 && l / s > 1.72; }, 320, 570, false},
    {[](const std::string&, double s, double l) { return s > 0 && l / s > 1.7; }, 300, 512, false},
    {[](const std::string&, double, double) { return true; }, 320, 512, true},
};

}  // namespace

// A model "iPhone" with 1170 × 2532 pixels fails row 1 and matches row 2, as 2532 > 2400. "iPad"
// also starts with "iP", so its row must stay first. The last row accepts everything, which makes
// the loop always return.
DisplayProfile chooseProfile(const std::string& model, int pixelShort, int pixelLong) {
    int row = 1;
    for (const auto& p : kProfiles) {
        if (p.matches(model, pixelShort, pixelLong)) return {row, p.width, p.height, p.notifications};
        ++row;
    }
    return {};
}

double pixelsPerInch(const std::string& model, int pixelShort, int pixelLong) {
    if (model.starts_with("iPad")) return pixelShort >= 1488 ? 326 : 163;  // the mini's density
    if (model.starts_with("iP")) {
        if (pixelLong > 2400) return 460;
        return pixelLong >= 1920 ? 401 : 326;
    }
    // A desktop window at its system's usual scale; a laptop's screen is the densest.
    if (model == "Desktop") return 160;
    if (model.find("Tablet") != std::string::npos) return 300;
    // Other models are graded by the short side alone: 1080 gives 450, 1079 gives 330.
    if (pixelShort >= 1440) return 540;
    if (pixelShort >= 1080) return 450;
    return pixelShort >= 720 ? 330 : 240;
}

std::pair<double, double> profileShapes() {
    // Starts beyond both ends so the first row replaces both values; the table yields 480 / 360 =
    // 1.33 to about 2.17.
    std::pair<double, double> range{1e9, 0};
    for (const auto& p : kProfiles) {
        range.first = std::min(range.first, p.height / p.width);
        range.second = std::max(range.second, p.height / p.width);
    }
    return range;
}

DisplayProfile smallestProfile() {
    DisplayProfile best;
    int row = 1;
    for (const auto& p : kProfiles) {
        // Row 1 is taken unconditionally, so the defaults in `best` never compete. Rows 4 (320 ×
        // 480) and 6 (300 × 512) tie at 153600; the strict comparison keeps row 4.
        if (row == 1 || p.width * p.height < best.width * best.height) best = {row, p.width, p.height, p.notifications};
        ++row;
    }
    return best;
}

const std::vector<std::string>& notificationTypes(const DisplayProfile& p) {
    // Static, because the caller receives a reference.
    static const std::vector<std::string> types{"badge", "sound", "alert"};
    static const std::vector<std::string> none;
    return p.notifications ? types : none;
}

}  // namespace app
