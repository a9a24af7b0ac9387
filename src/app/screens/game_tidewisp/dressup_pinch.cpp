// Two-finger moving, zooming and turning of the figure snapshot's group. Filled by the
// gesture work.
#include "app/screens/game_tidewisp/dressup_screen.h"

namespace app {

void DressUpScreen::attachPinchZoomRotate() {}

}  // namespace app
