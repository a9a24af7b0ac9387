#include "app/ui/touch_size.h"

#include <algorithm>

#include "app/config.h"
#include "engine/engine.h"

namespace app {

double unitsForMm(const App& app, double mm) {
    const auto& device = app.engine.config().device;
    const double ppi = pixelsPerInch(device.model, device.pixelWidth, device.pixelHeight);
    const double ppu = app.engine.display.metrics().pixelsPerUnit;
    if (ppu <= 0) return mm;
    constexpr double kMmPerInch = 25.4;
    return mm / kMmPerInch * ppi / ppu;
}

double touchSide(const App& app, double shown) { return std::max(shown, unitsForMm(app, kTouchTargetMm)); }

}  // namespace app
