// The app font: a free Debian font under the file name the app loads. SDL_ttf reads the
// TrueType data whatever the extension says.
#include "fonts.h"
#include "world/world.h"

namespace assetgen::world {

void addFonts(Manifest& m) {
    std::vector<std::string> candidates = fontCandidates(Face::Bold);
    const auto& regular = fontCandidates(Face::Regular);
    candidates.insert(candidates.end(), regular.begin(), regular.end());
    m.files.push_back({"ShagExpert-Exotica.otf", candidates});
}

}  // namespace assetgen::world
