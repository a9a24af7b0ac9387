/*
 * Holds the two scene lists and picks a file name by position, so inserting or reordering an entry
 * changes the picture behind existing indexes.
 */
#include "app/data/tables/scenes.h"

namespace app::data {

const std::vector<std::string>& SCENES_TIDEWISP_WATER() {
    static const std::vector<std::string> list{"scene9.jpg",  "scene10.jpg", "scene11.jpg", "scene12.jpg",
                                               "scene14.jpg", "scene15.jpg", "scene16.jpg"};
    return list;
}

const std::vector<std::string>& SCENES_TIDEWISP_LAND() {
    static const std::vector<std::string> list{"scene1.jpg", "scene2.jpg", "scene3.jpg", "scene4.jpg", "scene5.jpg",
                                               "scene6.jpg", "scene7.jpg", "scene8.jpg", "scene13.jpg"};
    return list;
}

std::string sceneFile(bool underwater, int index) {
    const auto& list = underwater ? SCENES_TIDEWISP_WATER() : SCENES_TIDEWISP_LAND();
    // Checked before the cast, which would turn a negative index into a huge one. Water index 7
    // gives "scene16.jpg", 8 gives "".
    if (index < 1 || index > static_cast<int>(list.size())) return "";
    return list[static_cast<size_t>(index - 1)];
}

}  // namespace app::data
