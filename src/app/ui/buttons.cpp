/*
 * Builds square picture buttons: the general builder loads, names, scales and places one, and the
 * 160 variant only forwards to it with its fixed size and scale.
 */
#include "app/ui/buttons.h"

namespace app {

eng::ImagePtr newSquareButton(eng::Display& display, eng::Group* parent, const std::string& picture,
                              const std::string& id, double x, double y, double pictureSize, double scale) {
    auto button = display.newImageRect(parent, picture, pictureSize, pictureSize);
    // Nothing has been placed yet; the caller must check for null before using the button.
    if (!button) return nullptr;
    button->id = id;
    button->xScale = button->yScale = scale;
    button->x = x;
    button->y = y;
    return button;
}

eng::ImagePtr newButton160(eng::Display& display, eng::Group* parent, const std::string& picture, const std::string& id,
                           double x, double y) {
    return newSquareButton(display, parent, picture, id, x, y, BUTTON_PICTURE_160, BUTTON_SCALE_160);
}

}  // namespace app
