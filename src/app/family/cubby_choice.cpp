/*
 * Builds the symbol buttons: a centred grid to choose from, and one small button for the child
 * already chosen. Both hand their tap to the scheduler with no delay, guarded by `alive`, so the
 * caller's function runs outside the button's own handler and may take the buttons away.
 */
#include "app/family/cubby_choice.h"

#include <algorithm>

#include "app/app.h"
#include "app/data/tables/cubby_symbols.h"
#include "app/family/cubbies.h"
#include "app/ui/buttons.h"

namespace app {
namespace {

constexpr double kPicture = 160;
constexpr double kBigShare = 0.2;   // of the content width: about 96 units on a tablet
constexpr double kGapShare = 0.25;  // of a button
constexpr double kCornerSize = 40;
constexpr size_t kPerRow = 3;

}  // namespace

eng::GroupPtr newCubbyPicker(App& app, eng::Group* parent, const eng::Guard& alive,
                             const std::function<void(const std::string&)>& onChoose) {
    auto group = app.display().newGroup(parent);
    group->id = "cubby_picker";
    const auto& symbols = app.cubbies->symbols();
    // A content area of 480 by 320 gives min(96, 102.4) = 96 for a button and 120 from centre to
    // centre.
    const double size = std::min(app.cWidth() * kBigShare, app.cHeight() * 0.32), step = size * (1 + kGapShare);
    const size_t rows = (symbols.size() + kPerRow - 1) / kPerRow;
    for (size_t i = 0; i < symbols.size(); ++i) {
        // A last row that is not full is centred by its own count: with 4 symbols the fourth has
        // inRow 1 and lands at centerX.
        const size_t row = i / kPerRow, inRow = std::min(kPerRow, symbols.size() - row * kPerRow);
        // Cast to double before subtracting, since size_t would wrap below zero in the left
        // column.
        const double x = app.centerX() + (double(i % kPerRow) - double(inRow - 1) / 2) * step;
        const double y = app.centerY() + (double(row) - double(rows - 1) / 2) * step;
        const std::string symbol = symbols[i];
        auto button = newSquareButton(app.display(), group.get(), cubbyPicture(symbol), "cubby_" + symbol, x, y,
                                      kPicture, size / kPicture);
        // A button that could not be made leaves its place empty; the others keep theirs.
        if (!button) continue;
        button->onTap = [&app, symbol, alive, onChoose](const eng::TapEvent&) {
            app.playButtonAudio(1.0);
            app.engine.scheduler.performWithDelay(
                0, [symbol, onChoose] { onChoose(symbol); }, 1, alive);
            return true;
        };
    }
    return group;
}

eng::ImagePtr newChosenCubby(App& app, eng::Group* parent, double x, double y, const eng::Guard& alive,
                             const std::function<void()>& onTap) {
    if (!app.cubbies->chosen()) return nullptr;
    auto button = newSquareButton(app.display(), parent, cubbyPicture(*app.cubbies->chosen()), "cubby_chosen", x, y,
                                  kPicture, kCornerSize / kPicture);
    if (!button) return button;
    button->fields["symbol"] = *app.cubbies->chosen();
    button->onTap = [&app, alive, onTap](const eng::TapEvent&) {
        app.playButtonAudio(1.0);
        app.engine.scheduler.performWithDelay(0, onTap, 1, alive);
        return true;
    };
    return button;
}

}  // namespace app
