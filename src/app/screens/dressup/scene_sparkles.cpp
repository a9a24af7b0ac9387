/*
 * Turns the table rows of one scene into sparkles on the view. Each call walks the whole water or
 * land list, passes over the rows of other scenes, fits each remaining row to the screen's scale
 * and hands it with its mask to newSparkle. The mask set lives for one call only, so textures are
 * shared within a scene's sparkles.
 */
#include "app/screens/dressup/scene_sparkles.h"

#include <array>
#include <string>

#include "app/app.h"
#include "app/data/tables/sparkle_rows.h"
#include "app/ui/sparkle.h"

namespace app {

namespace {

using data::SparkleMask;
using data::SparkleRow;

/// The masks of one call, each loaded the first time a row asks for it and shared by
/// every later row (a missing one is not looked for again).
class MaskSet {
public:
    explicit MaskSet(eng::Display& display) : display_(display) {}
    eng::TexturePtr get(SparkleMask mask) {
        // The mask's number indexes both arrays, so every SparkleMask must stay below
        // kSparkleMaskCount.
        const auto i = static_cast<size_t>(mask);
        if (!tried_[i]) {
            tried_[i] = true;
            textures_[i] = display_.loadTexture(data::sparkleMaskPath(mask));
        }
        return textures_[i];
    }

private:
    eng::Display& display_;
    std::array<eng::TexturePtr, data::kSparkleMaskCount> textures_{};
    std::array<bool, data::kSparkleMaskCount> tried_{};
};

// Offsets grow with the scale, while alpha, rotations and the cycle time pass through unchanged: a
// centre of 240, a dx of 10 and an s of 1.5 give x = 255.
SparkleLook lookOf(const SparkleRow& row, double centerX, double centerY, double s) {
    SparkleLook look;
    look.x = centerX + row.dx * s;
    look.y = centerY + row.dy * s;
    look.xScale = row.xScale.at(s);
    look.yScale = row.yScale.at(s);
    look.alpha = row.alpha;
    look.rotation = row.rotation;
    look.maskX = row.maskX.at(s);
    look.maskY = row.maskY.at(s);
    look.maskRotation = row.maskRotation;
    look.maskXScale = row.maskXScale.at(s);
    look.maskYScale = row.maskYScale.at(s);
    look.cycleMs = row.cycleMs;
    return look;
}

}  // namespace

void addSceneSparkles(App& app, eng::Group& view, double sceneScale, bool underwater, int sceneIndex) {
    addSceneSparkles(app, view, sceneScale, underwater, sceneIndex, underwater);
}

void addSceneSparkles(App& app, eng::Group& view, double sceneScale, bool underwater, int sceneIndex, bool logIndex) {
    if (logIndex) app.log(std::to_string(sceneIndex));
    MaskSet masks(app.engine.display);
    for (const SparkleRow& row : data::sceneSparkleRows(underwater)) {
        if (row.index != sceneIndex) continue;
        SparkleLook look = lookOf(row, app.centerX(), app.centerY(), sceneScale);
        // Calm is a setting of the app, not of the row, so lookOf leaves it out.
        look.calm = app.calm;
        newSparkle(app.engine, view, masks.get(row.mask), look);
    }
}

}  // namespace app
