#pragma once
// The sparkles of the dress-up screen's scene picture.
#include "engine/display/node.h"

namespace app {

class App;

/// Lays the sparkles of scene `sceneIndex` (from 1) of the water or land list on top of
/// `view`, right after the scene picture. `sceneScale` is the picture's cover scale S
/// (without iphoneXScale); the picture is centred on the content centre, so the
/// rows' offsets from its centre times S land on the same spot of it on every screen.
/// With `logIndex` (the mermaid and hippocampus screens) the scene index is logged first.
/// An index without rows adds nothing.
void addSceneSparkles(App& app, eng::Group& view, double sceneScale, bool underwater, int sceneIndex, bool logIndex);
/// The same, logging the index for the water list, the mermaid's and hippocampus's own.
void addSceneSparkles(App& app, eng::Group& view, double sceneScale, bool underwater, int sceneIndex);

}  // namespace app
