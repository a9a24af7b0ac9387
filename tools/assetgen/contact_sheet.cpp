/*
 * Renders the matching pictures as thumbnails on several threads, then draws them group by group
 * on one sheet and writes it as a PNG. Rendering fills one slot per picture in parallel; grouping,
 * measuring and drawing follow on the calling thread alone. The sheet's height is fixed before
 * anything is drawn, so the measuring loop and the drawing loop must advance by the same amounts.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "fonts.h"
#include "generator.h"
#include "raster.h"

namespace assetgen {

namespace {

constexpr int kColumns = 10;
// A cell leaves 40 units below its thumbnail, which must hold the two label lines drawn 16 and 31
// units under it.
constexpr int kCellW = 220, kCellH = 190, kThumbW = 200, kThumbH = 150, kHeaderH = 44, kMargin = 12;

struct Thumb {
    const Picture* picture;
    Surface surface;
};

// The clip trims the last tiles to the given size, and save and restore keep it from cutting later
// drawing.
void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int row = 0; row * 10 < h; ++row)
        for (int col = 0; col * 10 < w; ++col) {
            const double shade = (row + col) % 2 ? 0.80 : 0.90;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + col * 10, y + row * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double size) {
    useFont(cr, Face::Regular, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void writeContactSheet(const Manifest& manifest, const std::string& file, const std::string& filter, unsigned threads) {
    std::map<std::string, std::vector<Thumb>> groups;
    std::vector<const Picture*> chosen;
    for (const Picture& p : manifest.pictures)
        if (filter.empty() || p.path.find(filter) != std::string::npos) chosen.push_back(&p);
    std::vector<Surface> surfaces(chosen.size());
    std::vector<std::string> errors(chosen.size());
    parallelFor(chosen.size(), threads, [&](size_t i) {
        const Picture& p = *chosen[i];
        // The tighter side decides: 400x200 gives min(0.5, 0.75) = 0.5, while a 50x50 picture is
        // enlarged threefold.
        const double fit = std::min(kThumbW / p.width, kThumbH / p.height);
        try {
            surfaces[i] = renderPictureInto(p, scaledPixels(p.width, fit), scaledPixels(p.height, fit));
        } catch (const std::exception& e) {
            // An exception leaving a worker thread would end the program, so its text is kept.
            // Each index has its own slot, so no lock is needed.
            errors[i] = p.path + ": " + e.what();
        }
    });
    // Going through the slots in manifest order reports the same error whichever thread finished
    // first.
    for (const std::string& e : errors)
        if (!e.empty()) throw std::runtime_error(e);
    // The map sorts groups by name; within a group the pictures keep their manifest order.
    for (size_t i = 0; i < chosen.size(); ++i)
        groups[chosen[i]->group.empty() ? "other" : chosen[i]->group].push_back({chosen[i], std::move(surfaces[i])});

    int height = kMargin;
    // Rows round up: 23 thumbnails need (23 + 9) / 10 = 3 rows, so their group takes 44 + 3 * 190
    // = 614.
    for (const auto& [name, thumbs] : groups)
        height += kHeaderH + static_cast<int>((thumbs.size() + kColumns - 1) / kColumns) * kCellH;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW + 2 * kMargin, height + kMargin));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    double y = kMargin;
    for (const auto& [name, thumbs] : groups) {
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.5);
        drawLabel(cr, name + " (" + std::to_string(thumbs.size()) + ")", kMargin, y + 30, 26);
        y += kHeaderH;
        for (size_t i = 0; i < thumbs.size(); ++i) {
            // NOLINTNEXTLINE(bugprone-integer-division): the thumbnail's row
            const double cx = kMargin + (i % kColumns) * kCellW, cy = y + (i / kColumns) * kCellH;
            cairo_surface_t* s = thumbs[i].surface.get();
            const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            // Centres the thumbnail in its 200x150 box: one of 200x100 moves down by 25.
            const double ox = cx + (kThumbW - w) / 2.0, oy = cy + (kThumbH - h) / 2.0;
            drawChecker(cr, ox, oy, w, h);
            cairo_set_source_surface(cr, s, ox, oy);
            cairo_paint(cr);
            const Picture& p = *thumbs[i].picture;
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            drawLabel(cr, baseName(p.path), cx, cy + kThumbH + 16, 12);
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            drawLabel(cr, std::to_string(static_cast<int>(p.width)) + "x" + std::to_string(static_cast<int>(p.height)),
                      cx, cy + kThumbH + 31, 11);
        }
        // NOLINTNEXTLINE(bugprone-integer-division): the group's rows
        y += static_cast<double>((thumbs.size() + kColumns - 1) / kColumns) * kCellH;
    }
    cairo_destroy(cr);
    writeIfChanged(file, encodePng(sheet.get()));
}

}  // namespace assetgen
