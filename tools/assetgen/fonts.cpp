/*
 * Finds a font file, opens it with FreeType and wraps it as a cairo font face that drawing code
 * can select. useFont gets its face from fontFace, which loads it on the first request and hands
 * out the cached one afterwards. The FreeType library and the cached faces sit in one static
 * behind a mutex, because pictures may be drawn on several threads at once.
 */
#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace assetgen {

const std::vector<std::string>& fontCandidates(Face face) {
    static const std::vector<std::string> regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    static const std::vector<std::string> bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    return face == Face::Bold ? bold : regular;
}

namespace {

struct Loaded {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
};

cairo_font_face_t* load(FT_Library library, Face face) {
    for (const std::string& file : fontCandidates(face)) {
        // A missing or unreadable file only moves the search on to the next candidate; the throw
        // below comes after the whole list has failed.
        if (!std::filesystem::exists(file)) continue;
        FT_Face ft = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &ft) != 0) continue;
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
        // Hand the FreeType face to cairo: it is freed with the cairo face.
        static const cairo_user_data_key_t key{};
        cairo_font_face_set_user_data(cf, &key, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
        return cf;
    }
    throw std::runtime_error("no font file found (install fonts-dejavu-core)");
}

}  // namespace

cairo_font_face_t* fontFace(Face face) {
    // Loaded once, on first use, under a lock; kept until the process ends.
    static std::mutex lock;
    static Loaded loaded;
    std::lock_guard<std::mutex> guard(lock);
    if (!loaded.library && FT_Init_FreeType(&loaded.library) != 0) throw std::runtime_error("FreeType failed");
    auto& slot = loaded.faces[face == Face::Bold ? 1 : 0];
    // When load throws, the slot stays null, so a later call tries again.
    if (!slot) slot = load(loaded.library, face);
    return slot;
}

void useFont(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    // cairo_set_font_options keeps its own copy, so these options can go at once.
    cairo_font_options_destroy(options);
}

}  // namespace assetgen
