#pragma once
// Sizes a finger can hit: millimetres on the device's screen in content units.
#include "app/app.h"

namespace app {

/// The smallest side of anything a child taps or drags, on the screen itself.
constexpr double kTouchTargetMm = 9;

/// Content units that measure `mm` millimetres on this run's screen (from the profile's
/// pixel density and the display's pixels per content unit).
double unitsForMm(const App& app, double mm);

/// The side of a hit area for a picture `shown` units across: the picture itself when it
/// is large enough, else the touch target.
double touchSide(const App& app, double shown);

}  // namespace app
