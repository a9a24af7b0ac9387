#pragma once
// The characters seen outside the dress-up screen: the landing picture's figures and glitter
// masks, the world home's kind pictures and the pickers' corner decorations.
#include "manifest.h"

namespace assetgen::characters {

void addCharacterPictures(Manifest& m);

}  // namespace assetgen::characters
