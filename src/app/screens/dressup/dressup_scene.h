#pragma once
// What the dress-up screen builds before its parts and hands to both of them: the scene's
// scales, the figure in its frame and the hotspot that items meet when they reach the
// figure. The screen owns it and fills it once while it builds; the parts only read it.
#include <memory>

#include "engine/display/node.h"
#include "engine/physics/physics.h"

namespace app {

struct DressUpScene {
    double coverScale = 1;   ///< c: the scene picture covers the screen
    double layoutScale = 1;  ///< s = c × iphoneXScale
    double figureScale = 1;  ///< g: the figure's drawing at its stand
    std::shared_ptr<eng::PhysicsWorld> physics;
    eng::ImagePtr background;
    eng::ImagePtr figure;  ///< null when the record names no usable picture
    std::shared_ptr<eng::Container> figureFrame;
    eng::Point frameCentre;
    eng::RectPtr hotspot;  ///< the frame's sensor in the physics world, id "char_hotspot"
};

}  // namespace app
