#pragma once
// The parts of the world's assets (everything but figures, wardrobe items and stickers),
// one registration function per file.
#include "manifest.h"

namespace assetgen::world {

void addScenes(Manifest& m);         ///< the sixteen scene pictures and their small copies
void addBackgrounds(Manifest& m);    ///< world home, landing, pattern, picker and photo backgrounds
void addControls(Manifest& m);       ///< buttons, arrows, shadow
void addDialog(Manifest& m);         ///< the confirmation dialog's panel, tick and cross
void addSparkleAssets(Manifest& m);  ///< glitter sheet and scene masks
void addIntro(Manifest& m);          ///< the maker's logo animation frames
void addInfoPages(Manifest& m);      ///< imprint and privacy text pictures
void addSounds(Manifest& m);         ///< clicks, shutter, jingles, music, voice-overs
void addFonts(Manifest& m);          ///< the app font
void addWebPage(Manifest& m);        ///< the browser page's play button and icons
void addFamily(Manifest& m);         ///< the play timer's night and sunset, the cubby symbols
void addWebPageSigns(Manifest& m);   ///< the page's home-screen icons that fill their square, the turn sign

/// The app's icon: rounded corners, transparent beyond them.
void appIcon(cairo_t* cr, double w, double h);

}  // namespace assetgen::world
