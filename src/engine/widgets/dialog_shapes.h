#pragma once
// The dialog's pictures drawn from plain shapes, for an app that brings none of its own.
// Each is built centred on the origin of `parent`.
#include "engine/display/node.h"

namespace eng {

class Display;

/// A filled rounded rectangle of w × h with corners of radius r: two crossed rectangles
/// and a disc in each corner.
void addRoundedRect(Display& display, Group& parent, double w, double h, double r, Color fill);
/// A round badge of diameter `size` on a disc of colour `disc`, with a white tick.
void addTickBadge(Display& display, Group& parent, double size, Color disc);
/// The same badge with a white cross.
void addCrossBadge(Display& display, Group& parent, double size, Color disc);

}  // namespace eng
