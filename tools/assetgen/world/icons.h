#pragma once
// The pictograms on the buttons. Each draws centred on the origin within a circle of
// radius 1 (the caller translates and scales), white or in colour, with soft outlines.
#include <cairo.h>

namespace assetgen::icons {

using Icon = void (*)(cairo_t*);

void arrowBack(cairo_t* cr);
void house(cairo_t* cr);
void replay(cairo_t* cr);
/// A curved arrow turning back to the left: take the last change back.
void undo(cairo_t* cr);
/// An empty clothes hanger: everything off.
void emptyHanger(cairo_t* cr);
void check(cairo_t* cr);
void cross(cairo_t* cr);
void camera(cairo_t* cr);
void trash(cairo_t* cr);
void menu(cairo_t* cr);
void speakerOn(cairo_t* cr);
void speakerOff(cairo_t* cr);
void gallery(cairo_t* cr);
void play(cairo_t* cr);
void friends(cairo_t* cr);
void treasureChest(cairo_t* cr);
void head(cairo_t* cr);
void top(cairo_t* cr);
void fishTail(cairo_t* cr);
void tailFin(cairo_t* cr);
void sideFins(cairo_t* cr);
void jewel(cairo_t* cr);
void trousers(cairo_t* cr);
void shoe(cairo_t* cr);
void wings(cairo_t* cr);
void blanket(cairo_t* cr);
void bandage(cairo_t* cr);
void saddle(cairo_t* cr);
void info(cairo_t* cr);
void shield(cairo_t* cr);
/// A painter's palette with blobs of colour: the paint pots.
void paintPalette(cairo_t* cr);
/// A padlock with a heart: the grown-ups' corner.
void parentsLock(cairo_t* cr);

}  // namespace assetgen::icons
