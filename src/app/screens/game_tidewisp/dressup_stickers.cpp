// The sticker shelf along the bottom of the staging phase and the free stickers it adds.
// Filled by the staging work.
#include "app/screens/game_tidewisp/dressup_screen.h"

namespace app {

void DressUpScreen::buildStickerShelfBase() {}

void DressUpScreen::openStickerShelf(const std::string&) {}

}  // namespace app
