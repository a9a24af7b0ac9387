#pragma once
// A sparkle: the looping glitter of the glitter sheet seen through a greyscale mask, laid
// over a picture so that one of its features glitters. It takes no touches: a tap on it
// reaches whatever lies beneath.
#include <string>

#include "engine/display/node.h"
#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace app {

inline const char* const GLITTER_SHEET_PATH = "images/landingpage/glitzer_sheet_500.png";
inline const char* const GLITTER_SEQUENCE = "glitzer1";
constexpr int kGlitterFrameSize = 250;  // four frames on the 500 × 500 sheet, row by row
constexpr int kGlitterFrameCount = 4;

/// Everything about a sparkle but its parent and its mask picture. The mask's offset,
/// rotation and scale are in the sprite's own frame, so scaling, mirroring or turning
/// the sprite does the same to its mask.
struct SparkleLook {
    double x = 0, y = 0;            ///< centre, content units
    double xScale = 1, yScale = 1;  ///< of the 250 × 250 frame; negative mirrors
    double alpha = 1;
    double rotation = 0;          ///< degrees, clockwise
    double maskX = 0, maskY = 0;  ///< the mask's centre relative to the sprite's centre
    double maskRotation = 0;      ///< degrees
    double maskXScale = 1, maskYScale = 1;
    double cycleMs = 500;  ///< one pass through the four frames
    /// Calm mode: no glitter, the first frame fading gently in and out instead.
    bool calm = false;
};

/// The gentle fade of calm mode: `node`'s alpha goes from where it is down to `low` and
/// back up to `high`, over `halfMs` each way, again and again until the node goes or its
/// tweens are cancelled.
void gentleFade(eng::Engine& engine, const eng::NodePtr& node, double low, double high, double halfMs);

/// Creates the sparkle on top of `parent`, playing `glitzer1` endlessly from frame 1 at
/// once. The parent owns it. The glitter sheet comes from the texture cache, so every
/// sparkle shares one copy. nullptr (nothing created) when the sheet or the mask is
/// missing: unmasked glitter would cover the picture with a square.
eng::SpritePtr newSparkle(eng::Engine& engine, eng::Group& parent, eng::TexturePtr mask, const SparkleLook& look);
/// The same with the mask picture given by its asset path.
eng::SpritePtr newSparkle(eng::Engine& engine, eng::Group& parent, const std::string& maskPath,
                          const SparkleLook& look);

}  // namespace app
