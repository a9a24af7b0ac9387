/*
 * Draws a centred row of the children's symbols for the photo, bin and storage sections, with a
 * ring around the child being looked at and, for storage, a line of totals. A tap has app.cubbies
 * look at another child and, if that succeeds, calls changed() so that the caller can redraw. The
 * returned height tells the caller how much room the strip took.
 */
#include "app/screens/parents/corner_children_strip.h"

#include "app/app.h"
#include "app/data/tables/cubby_symbols.h"
#include "app/family/cubbies.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"

namespace app {
namespace {

constexpr double kSymbol = 30, kStep = 38, kPicture = 160, kAllLine = 16;

bool showsChildren(const std::string& section) {
    return section == "photos" || section == "bin" || section == "storage";
}

// "All children: 12 photos, 3.4 MB".
std::string allChildren(App& app) {
    // Sums over the children one by one. A child whose documents cannot be had and files that
    // inspectPhoto() gives nothing for are left out of both totals.
    int photos = 0;
    long long bytes = 0;
    for (const std::string& symbol : app.cubbies->symbols()) {
        const auto docs = app.cubbies->documentsOf(symbol);
        if (!docs) continue;
        for (const std::string& name : docs->list(PHOTO_FOLDER))
            if (auto p = inspectPhoto(*docs, name)) {
                ++photos;
                bytes += p->bytes;
            }
    }
    const std::string& lang = app.device.language;
    const std::string count = photos == 1 ? parentsText(lang, ParentsText::PhotoCountOne)
                                          : fillIn(parentsText(lang, ParentsText::PhotoCount), std::to_string(photos));
    return std::string(lang == "de" ? "Alle Kinder: " : "All children: ") + count + ", " + spaceText(lang, bytes);
}

}  // namespace

double buildChildStrip(App& app, eng::Group& parent, const std::string& section, double left, double top, double width,
                       const eng::Guard& alive, const std::function<void()>& changed) {
    if (!app.cubbies->on() || !showsChildren(section)) return 0;
    const auto& symbols = app.cubbies->symbols();
    const std::string shown = app.cubbies->lookedAt();
    const double y = top + kSymbol / 2 + 2;
    // Centres the row: three symbols in a strip from 0 to 300 stand at 112, 150 and 188.
    const double first = left + width / 2 - double(symbols.size() - 1) * kStep / 2;
    for (size_t i = 0; i < symbols.size(); ++i) {
        const std::string symbol = symbols[i];
        const double x = first + double(i) * kStep;
        if (symbol == shown) {
            auto ring = app.display().newCircle(&parent, x, y, kSymbol * 0.62);
            ring->fill = {1, 1, 1, 0.8};
            ring->stroke = CORNER_PINK;
            ring->strokeWidth = 2.5;
            ring->id = "corner_child_shown";
            ring->fields["symbol"] = symbol;
        }
        auto button = newSquareButton(app.display(), &parent, cubbyPicture(symbol), "corner_child_" + symbol, x, y,
                                      kPicture, kSymbol / kPicture);
        if (!button) continue;
        // The handler outlives this call, so it holds copies of the symbol, the guard and the
        // callback. app is held by reference and must outlive the button.
        button->onTap = [&app, symbol, alive, changed](const eng::TapEvent&) {
            app.playButtonAudio();
            // Put off until the tap's event is over, since changed() may remove the button that is
            // handling it.
            app.engine.scheduler.performWithDelay(
                0,
                [&app, symbol, changed] {
                    if (app.cubbies->lookAt(symbol)) changed();
                },
                1, alive);
            return true;
        };
    }
    // The symbols take 36 units; the storage line adds 20, which makes 56.
    double height = kSymbol + 6;
    if (section == "storage") {
        if (auto t = cornerText(app, &parent, allChildren(app), left + width / 2, top + height + kAllLine / 2, width,
                                11, CORNER_PINK))
            t->id = "children_all_usage";
        height += kAllLine + 4;
    }
    return height;
}

}  // namespace app
