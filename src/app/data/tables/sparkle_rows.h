#pragma once
// Where the sparkles sit on each scene picture: one row per sparkle, keyed by the scene's
// index in its list. Offsets are in units of the unscaled 1536 × 899 picture, measured
// from its centre; values marked "times S" are multiplied by the scene scale S (the
// picture's cover scale) when the sparkle is made, bare values are used unchanged.
// Plain data (no engine types), so the asset generator can draw the glittering features
// exactly where the rows put them.
#include <span>
#include <string>

namespace app::data {

/// The greyscale mask pictures of the scene sparkles.
enum class SparkleMask {
    Circle,
    Square,
    Mountain,
    Moon,
    Coral,
    Coral2,
    CastleLights,
    Bubble,
    Pylon,
    LightBeam,
    LightBeam2
};
constexpr int kSparkleMaskCount = 11;

inline const char* const SPARKLE_MASK_PATH = "images/game_tidewisp/masks/";
/// The mask's file name, e.g. "korallen_mask.jpg".
const char* sparkleMaskFile(SparkleMask mask);
/// SPARKLE_MASK_PATH followed by the file name.
std::string sparkleMaskPath(SparkleMask mask);

/// A number of a row, optionally multiplied by the scene scale.
struct SceneValue {
    double value = 0;
    bool timesS = false;
    constexpr SceneValue() = default;
    constexpr SceneValue(double v, bool s = false)
        : value(v), timesS(s) {}  // NOLINT: bare numbers read as in the table
    constexpr double at(double sceneScale) const { return timesS ? value * sceneScale : value; }
    constexpr bool operator==(const SceneValue&) const = default;
};
/// `v` × S.
constexpr SceneValue timesS(double v) { return {v, true}; }

struct SparkleRow {
    int index;  ///< scene index, from 1
    SparkleMask mask;
    double dx, dy;  ///< from the picture's centre, times S
    SceneValue xScale, yScale;
    double alpha;
    double rotation;          ///< degrees, clockwise
    SceneValue maskX, maskY;  ///< the mask's centre relative to the sprite's centre
    double maskRotation;      ///< degrees
    SceneValue maskXScale, maskYScale;
    double cycleMs = 500;  ///< one pass through the four glitter frames
};

/// The rows of the land scenes (`SCENES_TIDEWISP_LAND`), in creation order.
std::span<const SparkleRow> landSparkleRows();
/// The rows of the underwater scenes (`SCENES_TIDEWISP_WATER`), in creation order.
std::span<const SparkleRow> waterSparkleRows();
/// The table of the scene list the picture came from.
inline std::span<const SparkleRow> sceneSparkleRows(bool underwater) {
    return underwater ? waterSparkleRows() : landSparkleRows();
}

}  // namespace app::data
