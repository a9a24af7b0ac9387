// The characters' share of the manifest: figures, wardrobe items, stickers and the
// character pictures of the landing, world home and picker screens.
#include "characters/extras.h"
#include "characters/figures.h"
#include "characters/items.h"
#include "characters/paint_pots.h"
#include "characters/stickers.h"
#include "manifest.h"

namespace assetgen {

namespace {

void addFigures(Manifest& m) {
    for (const auto& figure : app::data::figureAnatomies()) {
        const app::data::FigureAnatomy* f = &figure;  // the table lives for the whole run
        m.pictures.push_back({figure.image,
                              figure.width,
                              figure.height,
                              [f](cairo_t* cr, double, double) { characters::drawFigure(cr, *f); },
                              {},
                              "figures"});
    }
}

void addItems(Manifest& m) {
    for (const auto& fit : app::data::itemFits()) {
        const app::data::ItemPicture picture = app::data::itemPicture(fit);
        const app::data::ItemFit* f = &fit;
        m.pictures.push_back({fit.path,
                              static_cast<double>(picture.width),
                              static_cast<double>(picture.height),
                              [f](cairo_t* cr, double, double) { characters::drawItemPicture(cr, *f); },
                              {},
                              "items"});
    }
}

}  // namespace

void addCharacterAssets(Manifest& m) {
    addFigures(m);
    addItems(m);
    characters::addStickers(m);
    characters::addCharacterPictures(m);
    characters::addPaintPots(m);
    characters::addFabricMasks(m);
}

}  // namespace assetgen
