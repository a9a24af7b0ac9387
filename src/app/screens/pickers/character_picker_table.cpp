/*
 * Holds the layout data of the character pickers and looks a row up by its screen name. The rows
 * are built once, on the first call of pickerRows, and are never changed afterwards, so pointers
 * from pickerRow stay valid while the program runs.
 */
#include "app/screens/pickers/character_picker_table.h"

namespace app {
namespace {

// makeRows reads these strings, so pickerRows must not be called from another source file's static
// initialiser, which might run before they exist.
const std::string kFolder = "images/game_tidewisp/select_char/";
const std::string kScenes = "images/game_tidewisp/scenes/";

PickerPicture pic(const std::string& file, double w, double h) { return {kFolder + file, w, h}; }

// Decorations: the first of a picker is placed against the bottom-right corner, the
// others relative to it.
PickerDecoration corner(PickerPicture p, double scaleK, double widthShare, double heightShare, double kx, double ky,
                        int background = 0) {
    return {std::move(p), scaleK, widthShare, heightShare, kx, ky, background};
}
// The two shares are 0 because CharacterPicker reads them only for the first decoration.
PickerDecoration besideFirst(PickerPicture p, double scaleK, double kx, double ky, int background = 0) {
    return {std::move(p), scaleK, 0, 0, kx, ky, background};
}

std::vector<PickerRow> makeRows() {
    std::vector<PickerRow> rows;
    // Values are matched by position: after the figures come figureScaleK, inwardShiftK and
    // growth, then sway and decorations.
    rows.push_back({
        "select_meerjungfrau",
        "meerjungfrau",
        {kScenes + "scene10.jpg"},
        {{"meerjungfrau_01", pic("elfen_187.png", 441, 998), 1, -0.25, 0, 1, 20},
         {"meerjungfrau_02", pic("elfen_190.png", 441, 987), 1, 0.25, 0, -1, 20}},
        0.75,
        100,
        0.02,
        PickerSway{15, 25},
        {corner(pic("elfen_s3_06.png", 455, 460), 0.2, 1, 1, -30, -5),
         besideFirst(pic("elfen_s3_07.png", 454, 459), 0.2, 50, 40)},
    });
    // With W = 1200 the figures stand at 600 − 200 = 400 and 600 + 200 = 800. Writing 1.0 keeps
    // the division from being an integer one, which would give 0.
    rows.push_back({
        "select_elfe",
        "elfe",
        {kScenes + "scene8.jpg"},
        {{"elfe_01", pic("elfen_181.png", 377, 966), 1, -1.0 / 6, 0, 1, 50},
         {"elfe_02", pic("elfen_184.png", 377, 966), 1, 1.0 / 6, 0, -1, 50}},
        0.75,
        100,
        0.02,
        std::nullopt,
        {corner(pic("elfen_s3_06.png", 455, 460), 0.2, 1, 1, -30, -5)},
    });
    // The closing 1 and 2 of the decorations are positions in the background list; reordering the
    // backgrounds means renumbering them.
    rows.push_back({
        "select_einhorn",
        "einhorn",
        {kFolder + "elfen_eiche.jpg", kFolder + "elfen_nebel.jpg"},
        {{"einhorn_01", pic("elfen_182.png", 546, 595), 0.5, 0, 75, 0, 75},
         {"einhorn_02", pic("elfen_185.png", 576, 603), 1.5, 0, -60, 0, 75}},
        1,
        0,
        0.03,
        std::nullopt,
        // The fog decoration takes the centre computed for the oak one.
        {corner(pic("elfen_s3_01.png", 449, 473), 0.2, 0.5, 0.5, -25, -25, 1),
         besideFirst(pic("elfen_s3_05.png", 446, 495), 0.2, 0, 0, 2)},
    });
    // Screen name and kind key differ here: the scene picker finds its row by "hippokampus", not
    // by "hippo".
    rows.push_back({
        "select_hippo",
        "hippokampus",
        {kScenes + "scene12.jpg"},
        {{"hippo_01", pic("elfen_188.png", 396, 600), 0.5, 0, 75, 0, 0},
         {"hippo_02", pic("elfen_189.png", 413, 600), 1.5, 0, -60, 0, 0}},
        1,
        0,
        0.03,
        PickerSway{25, 35},
        {corner(pic("elfen_s3_06.png", 455, 460), 0.35, 1, 1, -50, 10),
         besideFirst(pic("elfen_s3_07.png", 454, 459), 0.35, 100, 50)},
    });
    return rows;
}

}  // namespace

const std::vector<PickerRow>& pickerRows() {
    static const std::vector<PickerRow> rows = makeRows();
    return rows;
}

const PickerRow* pickerRow(const std::string& screen) {
    for (const auto& row : pickerRows())
        if (row.screen == screen) return &row;
    return nullptr;
}

}  // namespace app
