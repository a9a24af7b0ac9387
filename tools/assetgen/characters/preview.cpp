/*
 * Renders one PNG per figure: a row of six cells on a pale ground, the first figure bare and the
 * other five dressed. The kind's catalog supplies the items, outfit picks one per category by
 * number, and drawDressed puts them on inside a thin frame marking the figure's own box. Cell
 * width sets both the picture's size and each cell's offset.
 */
#include "characters/preview.h"

#include <algorithm>

#include "app/data/tables/kinds.h"
#include "characters/dressed.h"
#include "characters/figures.h"
#include "generator.h"
#include "raster.h"

namespace assetgen::characters {

namespace {

constexpr int kOutfits = 5;

/// Outfit n: the n-th item of every category (wrapping round), jewellery too.
std::vector<std::string> outfit(const app::data::Kind& kind, int n) {
    // The modulo needs at least one item in every category's list; n = 7 in a list of five picks
    // index 2.
    std::vector<std::string> paths;
    for (const auto& category : kind.categories) {
        const auto& list = kind.catalog.at(category.id);
        paths.push_back(list[static_cast<size_t>(n) % list.size()]);
    }
    return paths;
}

}  // namespace

void writeDressPreview(const std::string& dir) {
    for (const auto& figure : app::data::figureAnatomies()) {
        const app::data::Kind& kind = *app::data::kindByType(figure.type);
        const int cell = static_cast<int>(figure.width) + 80;
        const int width = cell * (kOutfits + 1), height = static_cast<int>(figure.height) + 160;
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
        cairo_paint(cr);
        for (int n = 0; n <= kOutfits; ++n) {
            cairo_save(cr);
            cairo_translate(cr, n * cell + 40, 80);
            cairo_rectangle(cr, 0, 0, figure.width, figure.height);
            cairo_set_source_rgba(cr, 0.8, 0.8, 0.9, 0.4);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Cell 0 wears nothing; cells 1 to 5 ask for outfits 0, 2, 4, 7 and 9, so both even
            // and odd indices turn up.
            const auto worn = n == 0 ? std::vector<std::string>{} : outfit(kind, (n - 1) * 2 + (n > 3 ? 1 : 0));
            drawDressed(cr, figure, lookOf(figure.character), worn);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        writeIfChanged(dir + "/" + figure.character + ".png", encodePng(surface.get()));
    }
}

}  // namespace assetgen::characters
