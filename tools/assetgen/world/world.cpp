#include "world/world.h"

namespace assetgen {

void addWorldAssets(Manifest& m) {
    world::addSounds(m);
    world::addFonts(m);
}

}  // namespace assetgen
