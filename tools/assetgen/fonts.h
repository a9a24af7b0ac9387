#pragma once
// The typefaces assetgen sets text in (a free Debian font, loaded from its file, so that
// the result does not depend on the machine's font configuration).
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

enum class Face { Regular, Bold };

/// The face, shared for the whole run (owned here; never destroy it). Throws when the
/// font file is missing.
cairo_font_face_t* fontFace(Face face);

/// Selects the face at `size` (user units) on the context, with metric hinting off, so
/// that text lays out the same at every output scale (plain file, variants, thumbnails).
void useFont(cairo_t* cr, Face face, double size);

/// Font files tried in order for the face.
const std::vector<std::string>& fontCandidates(Face face);

}  // namespace assetgen
