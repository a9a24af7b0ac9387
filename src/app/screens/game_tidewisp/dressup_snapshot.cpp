// The switch between the two phases: the figure snapshot and its way into the scene and
// back onto the frame. Filled by the staging work.
#include "app/screens/game_tidewisp/dressup_screen.h"

namespace app {

void DressUpScreen::finishFigure() {}

void DressUpScreen::reopenWardrobe() {}

}  // namespace app
