#pragma once
// The eight character figures, drawn from their anatomy in figure pixels, and the looks
// that tell the two figures of a kind apart.
#include <cairo.h>

#include <string>

#include "app/data/tables/figure_anatomy.h"
#include "characters/paint.h"

namespace assetgen::characters {

/// Colours of one figure.
struct Look {
    paint::Colour skin, hair, hairShade, base, baseShade, eye;
    bool raisedArm = false;  ///< waves with the right arm
};
/// The look of a figure by its `char` id.
Look lookOf(const std::string& character);

/// Draws a figure at its image size (origin top left, figure pixels).
void drawFigure(cairo_t* cr, const app::data::FigureAnatomy& figure);
/// Draws the unicorn or hippocampus with a horn of its own, for the pictures outside the
/// dress-up screen.
void drawFigureWithHorn(cairo_t* cr, const app::data::FigureAnatomy& figure, paint::Colour horn);

namespace detail {
void drawPerson(cairo_t* cr, const app::data::FigureAnatomy& f, const Look& look);
void drawHorse(cairo_t* cr, const app::data::FigureAnatomy& f, const Look& look);
/// A horn along the figure's horn region, covering `length` of it (1 = its full length).
void drawHornOn(cairo_t* cr, const app::data::FigureAnatomy& f, double length, paint::Colour colour, bool spiral);
}  // namespace detail

}  // namespace assetgen::characters
