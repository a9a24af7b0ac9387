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

/// Font files tried in order for the face.
const std::vector<std::string>& fontCandidates(Face face);

}  // namespace assetgen
