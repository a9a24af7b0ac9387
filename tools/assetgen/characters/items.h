#pragma once
// The wardrobe items, each drawn where it sits on its kind's first figure (figure pixels);
// the item picture maps that drawing into its own pixels by the item's placement.
#include <cairo.h>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/wardrobe_fit.h"

namespace assetgen::characters {

/// Draws the item in figure coordinates of `figure` (its kind's first figure).
void drawItem(cairo_t* cr, const app::data::FigureAnatomy& figure, const app::data::ItemFit& fit);

/// Draws the item picture into its own pixel space (w × h as stated by itemPicture).
void drawItemPicture(cairo_t* cr, const app::data::ItemFit& fit);

namespace detail {
/// Person items (mermaid, elf) by category; false when the category is not theirs.
bool drawPersonItem(cairo_t* cr, const app::data::FigureAnatomy& f, const app::data::ItemFit& fit);
/// Horse items (unicorn, hippocampus) by category; false when the category is not theirs.
bool drawHorseItem(cairo_t* cr, const app::data::FigureAnatomy& f, const app::data::ItemFit& fit);
/// The index of the item within its category (its style), from its key's place in the catalog.
int styleIndex(const app::data::ItemFit& fit);
}  // namespace detail

}  // namespace assetgen::characters
