/*
 * Declares free drawing functions that share one calling shape: the cairo context first, then the
 * width and height as doubles, then any colours, numbers or flags that vary the picture. No
 * function takes a position, so a caller sets where a picture lands through the state of the
 * context, such as its transform. Nothing is returned either; cairo keeps drawing errors in the
 * context, where cairo_status can read them afterwards.
 */
#pragma once
// Little animals and things for the sticker shelves, each drawn to fill a w × h box.
#include <cairo.h>

#include "characters/paint.h"

namespace assetgen::characters::critters {

using paint::Colour;

// Land animals
void mammal(cairo_t* cr, double w, double h, Colour fur, Colour belly, int ears, int tail);
void hedgehog(cairo_t* cr, double w, double h);
// The two flags sit side by side with no defaults, so swapping them still compiles. The same goes
// for the two colours before them.
void bird(cairo_t* cr, double w, double h, Colour body, Colour wing, bool flying, bool longNeck);
void owl(cairo_t* cr, double w, double h);
void butterfly(cairo_t* cr, double w, double h, Colour upper, Colour lower);
// If the definition keeps the parameter name shell, it hides the shell() function below, and a
// call to that function in the body would need its critters:: qualifier.
void bug(cairo_t* cr, double w, double h, Colour shell, bool stripes, bool glow);
void dragonfly(cairo_t* cr, double w, double h);
void caterpillar(cairo_t* cr, double w, double h);
void snail(cairo_t* cr, double w, double h, Colour shell);
void frog(cairo_t* cr, double w, double h);
void tortoise(cairo_t* cr, double w, double h, Colour shell, bool swimming);
void bat(cairo_t* cr, double w, double h);
// Sea animals
void fish(cairo_t* cr, double w, double h, Colour body, Colour fins, bool stripes);
void puffer(cairo_t* cr, double w, double h);
void jelly(cairo_t* cr, double w, double h, Colour c);
void seahorse(cairo_t* cr, double w, double h, Colour c);
void crab(cairo_t* cr, double w, double h, Colour c);
// The flag picks a variant within one function, so a change to the shared drawing can affect both
// settings.
void whale(cairo_t* cr, double w, double h, Colour c, bool dolphin);
void ray(cairo_t* cr, double w, double h);
void octopus(cairo_t* cr, double w, double h, Colour c);
void seal(cairo_t* cr, double w, double h, Colour c, bool otter);
void penguin(cairo_t* cr, double w, double h);
void urchin(cairo_t* cr, double w, double h);
void manatee(cairo_t* cr, double w, double h);
// Things
void shell(cairo_t* cr, double w, double h, Colour c);
void starfish(cairo_t* cr, double w, double h, Colour c);
void coral(cairo_t* cr, double w, double h, Colour c);
void seaweed(cairo_t* cr, double w, double h);
void chest(cairo_t* cr, double w, double h);
void anchor(cairo_t* cr, double w, double h, Colour c);
void bottle(cairo_t* cr, double w, double h);
// Here pearls is a flag, and in a body using that name it hides the pearls() function.
void crown(cairo_t* cr, double w, double h, Colour c, bool pearls);
void mirror(cairo_t* cr, double w, double h);
void pearls(cairo_t* cr, double w, double h, bool necklace);
// Call this with its namespace where std is also opened by a using directive, since a plain map
// could then be ambiguous with std::map.
void map(cairo_t* cr, double w, double h);
void lily(cairo_t* cr, double w, double h);
void sandDollar(cairo_t* cr, double w, double h);
void bubbles(cairo_t* cr, double w, double h);
void rainbow(cairo_t* cr, double w, double h);
void cloud(cairo_t* cr, double w, double h);
void bigStar(cairo_t* cr, double w, double h);
void bigHeart(cairo_t* cr, double w, double h);
void moon(cairo_t* cr, double w, double h);
void bloom(cairo_t* cr, double w, double h, Colour c, bool tulip);
void mushroom(cairo_t* cr, double w, double h);
void acorn(cairo_t* cr, double w, double h);
void apple(cairo_t* cr, double w, double h);
void carrot(cairo_t* cr, double w, double h);
void horseshoe(cairo_t* cr, double w, double h);
void ribbon(cairo_t* cr, double w, double h);
void crystal(cairo_t* cr, double w, double h, Colour c);
void lollipop(cairo_t* cr, double w, double h);
void lantern(cairo_t* cr, double w, double h);
void wand(cairo_t* cr, double w, double h);
// With no colour parameter, a caller cannot pass a tint here, unlike crystal() above.
void dewdrop(cairo_t* cr, double w, double h);

}  // namespace assetgen::characters::critters
