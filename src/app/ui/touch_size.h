#pragma once
// Sizes a finger can hit: millimetres on the device's screen in content units.
#include "app/app.h"

namespace app {

/// The smallest side of anything a child taps or drags, on the screen itself.
constexpr double kTouchTargetMm = 9;

/// Content units that measure `mm` millimetres on this run's screen (from the profile's
/// pixel density and the display's pixels per content unit).
double unitsForMm(const App& app, double mm);

/// Gives `node` (as it is shown now) a hit area the touch target's size that grows from
/// its picture toward (dx, dy): -1 only left or up, 0 both ways alike, 1 only right or
/// down; for a control whose neighbour on one side is too near for an area about its
/// middle.
void growTouchTarget(const App& app, eng::Node& node, double dx, double dy);

/// Gives `node` a hit area between `leftLimit` and `rightLimit` (content x; its
/// neighbours' edges), the touch target's width where there is room, grown downward to
/// the target's height.
void keepHitBeside(const App& app, eng::Node& node, double leftLimit, double rightLimit);

}  // namespace app
