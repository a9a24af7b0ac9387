#pragma once
// The scene pictures of the dress-up world, by their 1-based index in each list.
#include <string>
#include <vector>

namespace app::data {

inline const char* const SCENE_TIDEWISP_PATH = "images/game_tidewisp/scenes/";
inline const char* const SCENE_TIDEWISP_SMALL_PATH = "images/game_tidewisp/scenes/scene_small/";

/// Underwater scenes (mermaid, hippocampus).
const std::vector<std::string>& SCENES_TIDEWISP_WATER();
/// Land scenes (elf, unicorn).
const std::vector<std::string>& SCENES_TIDEWISP_LAND();

/// Entry `index` (from 1) of the water or land list; "" when out of range.
std::string sceneFile(bool underwater, int index);

}  // namespace app::data
