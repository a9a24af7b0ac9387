#pragma once
// With cubbies on, the corner's photos, bin and storage show one child's things at a
// time: a strip of the children's symbols above them picks whose (the child playing
// when the corner opened, at first). Under the storage the strip also sums up all
// children's photos.
#include <functional>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/display/node.h"

namespace app {

class App;

/// Builds the strip into `parent` along the top of the area (left, top, width) for
/// `section`; a tap on a symbol shows that child's space and calls `changed` after its
/// event. Returns the height it takes (0 with cubbies off or another section).
double buildChildStrip(App& app, eng::Group& parent, const std::string& section, double left, double top, double width,
                       const eng::Guard& alive, const std::function<void()>& changed);

}  // namespace app
