#pragma once
// The picture symbols a grown-up gives each child's cubby, as on a kindergarten coat peg:
// no name, no account, only a picture a child knows as its own. The name is the symbol's
// id (its button is "cubby_<name>", its picture "images/family/cubby_<name>.png", its
// space "Cubbies/<name>" in the documents folder). Plain data, shared with assetgen.
#include <string>

namespace app {

inline constexpr const char* CUBBY_SYMBOLS[] = {"owl",       "hedgehog", "frog",  "snail", "fish", "penguin",
                                                "butterfly", "apple",    "acorn", "star",  "moon", "rainbow"};
inline constexpr int MAX_CUBBIES = 6;

inline std::string cubbyPicture(const std::string& symbol) { return "images/family/cubby_" + symbol + ".png"; }

/// Whether `name` is one of the symbols.
inline bool isCubbySymbol(const std::string& name) {
    for (const char* s : CUBBY_SYMBOLS)
        if (name == s) return true;
    return false;
}

}  // namespace app
