// The camera: the scene written into the gallery, with the busy overlay and the preview.
// Filled by the staging work.
#include "app/screens/game_tidewisp/dressup_screen.h"

namespace app {

void DressUpScreen::saveScreen() { takePhoto(); }

void DressUpScreen::takePhoto() {}

}  // namespace app
