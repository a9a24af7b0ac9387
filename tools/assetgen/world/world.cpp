/*
 * Gathers the world's assets into one manifest, passing it by reference through each registration
 * function in turn.
 */
#include "world/world.h"

namespace assetgen {

void addWorldAssets(Manifest& m) {
    world::addScenes(m);
    world::addBackgrounds(m);
    world::addControls(m);
    world::addDialog(m);
    world::addSparkleAssets(m);
    world::addIntro(m);
    world::addInfoPages(m);
    world::addSounds(m);
    world::addFonts(m);
    world::addWebPage(m);
    world::addFamily(m);
    // Appends to m.pictures, as addWebPage does, so call order sets entry order.
    world::addWebPageSigns(m);
}

}  // namespace assetgen
