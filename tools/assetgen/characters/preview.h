#pragma once
// A look at the dressing as the app does it: every figure in a few outfits, each item
// put on by its placement rule, written as PNGs for checking by eye.
#include <string>

namespace assetgen::characters {

/// Writes "<char>.png" per figure into `dir`: the bare figure and outfits side by side.
void writeDressPreview(const std::string& dir);

}  // namespace assetgen::characters
