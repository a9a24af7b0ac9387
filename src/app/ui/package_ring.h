#pragma once
// The picture-only sign that a package of pictures is still on its way (a browser's first
// visit): a ring of dots over what waits for it, lit one by one, clockwise from the top,
// as the share loaded grows.
#include <vector>

#include "engine/display/node.h"

namespace eng {
class Display;
}

namespace app {

/// The ring's node id, for the scripts and the tests.
inline const char* const PACKAGE_WAITING_ID = "package_waiting";

class PackageRing {
public:
    /// A ring with no dot lit, centred on (x, y) in `parent`, drawn at `scale`.
    PackageRing(eng::Display& display, eng::Group* parent, double x, double y, double scale);

    /// Lights the dots that `share` (0 to 1) of the package stands for.
    void light(double share);
    void moveTo(double x, double y);
    /// Takes the ring off the screen.
    void remove();
    const eng::GroupPtr& group() const { return group_; }

private:
    eng::GroupPtr group_;
    std::vector<eng::CirclePtr> dots_;
};

}  // namespace app
