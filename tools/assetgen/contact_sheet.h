#pragma once
// One PNG that shows every picture as a labelled thumbnail, grouped, for looking over
// the whole set at once.
#include <string>

#include "manifest.h"

namespace assetgen {

/// Writes the contact sheet of the manifest's pictures (those whose path contains
/// `filter`, all when it is empty) to `file`.
void writeContactSheet(const Manifest& manifest, const std::string& file, const std::string& filter, unsigned threads);

}  // namespace assetgen
