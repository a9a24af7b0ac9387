#pragma once
// What differs between the four character pickers: pictures, placements, growth on tap,
// the idle sway and the corner decorations. One row per picker; the screen is one class.
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A picture of the picker at a fixed content size. Paths are relative to the assets.
struct PickerPicture {
    std::string path;
    double width = 0, height = 0;
};

/// A figure: x = cxFactor·cx + wFactor·W + kOffsetX·k + dSign·d, y = cy + kOffsetY·k,
/// with (cx, cy) the content centre, W the content width, k the layout scale and d the
/// inward shift of the tall phones.
struct PickerFigure {
    std::string id;  ///< the variant id, the record's `char`
    PickerPicture picture;
    double cxFactor, wFactor, kOffsetX, dSign, kOffsetY;
};

/// A corner decoration at `scaleK`·k. The first one of a picker sits at
/// x = W − widthShare·w + kOffsetX·k, y = H − heightShare·h + kOffsetY·k (w, h scaled);
/// the later ones `kOffsetX`·k right of and `kOffsetY`·k below the first.
struct PickerDecoration {
    PickerPicture picture;
    double scaleK;
    double widthShare, heightShare;
    double kOffsetX, kOffsetY;
    int background = 0;  ///< shown with this background (from 1); 0: always
};

/// The idle sway of both figures; amplitudes are content units.
struct PickerSway {
    double amplitude1, amplitude2;
};

struct PickerRow {
    std::string screen;  ///< the module name, also written to lastCharacterPicker
    std::string type;    ///< the kind key, the record's `type`
    /// One background, or several of which one is drawn at random on each show.
    std::vector<std::string> backgrounds;
    PickerFigure figures[2];
    double figureScaleK;  ///< figure scale in units of k
    double inwardShiftK;  ///< d on the tall phones, in units of k (0: none)
    double growth;        ///< added to the figure's scale when it is tapped
    std::optional<PickerSway> sway;
    std::vector<PickerDecoration> decorations;
};

/// The four pickers.
const std::vector<PickerRow>& pickerRows();
/// The row of the picker `screen`, or null.
const PickerRow* pickerRow(const std::string& screen);

/// Size of the backgrounds (content units before the cover scale).
inline constexpr double PICKER_BACKGROUND_WIDTH = 1536, PICKER_BACKGROUND_HEIGHT = 899;

}  // namespace app
