#pragma once
// The small parts the parents' corner is built from: its words in the app font, the wide
// rounded buttons with a label, and a photo cut to a cell.
#include <functional>
#include <string>

#include "engine/display/node.h"
#include "engine/widgets/scroll_view.h"

namespace app {

class App;
class CornerPictures;
struct PhotoInfo;
enum class ThumbnailPlace;

/// The corner's ink colour and the pink of its highlights.
inline constexpr eng::Color CORNER_INK{0.36, 0.24, 0.55, 1};
inline constexpr eng::Color CORNER_PINK{0.85, 0.35, 0.6, 1};

/// Centred text at (x, y), `width` wide (wrapping), in the app font.
eng::TextPtr cornerText(App& app, eng::Group* parent, const std::string& text, double x, double y, double width,
                        double size, eng::Color color = CORNER_INK);

/// A wide rounded button `width` units wide with `text` on it, acting on release.
/// `selected` shows it in its highlighted (gold) look, as a chosen tab.
eng::GroupPtr cornerButton(App& app, eng::Group* parent, const std::string& text, const std::string& id, double x,
                           double y, double width, std::function<void()> onRelease, bool selected = false);

/// The photo `photo` of `place` (the gallery or the bin) fitted into a w × h cell centred
/// at (x, y) of a scroller's content; its picture comes later from `pictures` (whose slot
/// is put in `slot`), at most the cell's size on both sides whatever the photo's shape.
eng::GroupPtr photoCell(App& app, eng::Group* parent, CornerPictures& pictures, ThumbnailPlace place,
                        const PhotoInfo& photo, double x, double y, double w, double h, size_t* slot = nullptr);

/// A sign without words that something could not be kept (`picture`, a button's sign with
/// a cross) at (x, y) for a moment, with object id `id`; it fades and goes by itself.
void notKeptSign(App& app, eng::Group* parent, const char* picture, const std::string& id, double x, double y);

/// Tells the grown-up in words that an action could not be done (`message`, one "Ok").
void cornerNotice(App& app, const std::string& message);

/// A vertical scroll view over the area, with a transparent background.
eng::ScrollViewPtr cornerScroller(App& app, eng::Group* parent, const std::string& id, double x, double y, double w,
                                  double h);

}  // namespace app
