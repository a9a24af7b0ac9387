/*
 * Turns a figure's anatomy into a finished picture: the character id selects a set of colours, and
 * the presence of a horn region selects the horse or the person drawing. The horned variant draws
 * the plain figure first and then lays a full-length spiral horn on top.
 */
#include "characters/figures.h"

#include <stdexcept>

namespace assetgen::characters {

using namespace paint;

// The values in each row follow the field order of Look, so reordering the struct would silently
// swap colours. The last value marks the second figure of a kind. An unknown id throws
// std::out_of_range.
Look lookOf(const std::string& c) {
    using namespace palette;
    if (c == "meerjungfrau_01") return {skin, rgb(0xf59ac0), rgb(0xd9709e), rgb(0xe6dcf5), rgb(0xcbb8ea), plum, false};
    if (c == "meerjungfrau_02")
        return {skinWarm, rgb(0x9d7be0), rgb(0x7b58c0), rgb(0xcdf1ee), rgb(0x9fdcd6), rgb(0x2f8f8a), true};
    if (c == "elfe_01") return {skin, rgb(0xf6d47a), rgb(0xd9ae4e), rgb(0xd4f2dc), rgb(0xa9dcb8), rgb(0x3f8f6a), false};
    if (c == "elfe_02")
        return {rgb(0xe0a984), rgb(0x9a5f45), rgb(0x774331), rgb(0xfbd9e7), rgb(0xf2b4cc), rgb(0x6b4a2e), true};
    if (c == "einhorn_01")
        return {rgb(0xfffaff), rgb(0xf7a8cc), rgb(0xc8a2e8), rgb(0xf2e8fb), rgb(0xe3d3f5), plum, false};
    if (c == "einhorn_02")
        return {rgb(0xe9e2f6), rgb(0x7fdcd6), rgb(0x8aa6f0), rgb(0xf2e8fb), rgb(0xd8ccef), navy, true};
    if (c == "hippo_01")
        return {rgb(0xa6e6df), rgb(0xc8a2e8), rgb(0x9b74c9), rgb(0xf7a8cc), rgb(0x7fd3cc), plum, false};
    if (c == "hippo_02") return {rgb(0xf5c3dc), rgb(0xf4cf6b), rgb(0xd9a93f), rgb(0x7fdcd6), rgb(0xc9a6ea), navy, true};
    throw std::out_of_range("no look for " + c);
}

void drawFigure(cairo_t* cr, const app::data::FigureAnatomy& figure) {
    // The look is fetched first, so an unknown character throws before anything is drawn.
    const Look look = lookOf(figure.character);
    Saved saved(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (figure.has(app::data::Part::Horn))
        detail::drawHorse(cr, figure, look);
    else
        detail::drawPerson(cr, figure, look);
}

void drawFigureWithHorn(cairo_t* cr, const app::data::FigureAnatomy& figure, Colour horn) {
    drawFigure(cr, figure);
    detail::drawHornOn(cr, figure, 1, horn, true);
}

}  // namespace assetgen::characters
