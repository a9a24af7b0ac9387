/*
 * Lets the grown-up turn cubbies on, add children and turn cubbies off again. build() redraws the
 * whole content group from the current state: the question while asking_ is set, otherwise a note,
 * the symbol grid, the on or off button and an empty message line. Taps lead to pick(), turnOn()
 * or the answers of the question, which change the state and then redraw. While cubbies are off
 * the choice lives in picked_; once they are on, app.cubbies holds it. A build() caused by a tap
 * waits for a zero delay, because it removes the very button that is handling the tap.
 */
#include "app/screens/parents/corner_children.h"

#include <algorithm>

#include "app/app.h"
#include "app/data/tables/cubby_symbols.h"
#include "app/family/cubbies.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"

namespace app {
namespace {

constexpr size_t kColumns = 6;
constexpr double kPicture = 160;

struct Words {
    const char* de;
    const char* en;
};
// The values index kWords, so both must keep the same order: a new word goes into the same place
// in each.
enum Word { OffNote, OnNote, TurnOn, TurnOff, PickFirst, Question, ToBin, ToFirst, Cancel, NotMoved, Full };
constexpr Words kWords[] = {
    {"Jedes Kind bekommt ein Bild und seine eigenen Fotos. Tippe bis zu 6 Bilder an: das erste Kind behält die "
     "Fotos von jetzt.",
     "Each child gets a picture and photos of its own. Tap up to 6 pictures: the first child keeps today's photos."},
    {"Die Kinder wählen vor dem Spielen ihr Bild. Tippe ein weiteres Bild an, um ein Kind dazuzunehmen.",
     "The children choose their picture before they play. Tap another picture to add a child."},
    {"Fächer einschalten", "Turn cubbies on"},
    {"Fächer ausschalten", "Turn cubbies off"},
    {"Tippe zuerst mindestens ein Bild an.", "First tap at least one picture."},
    {"Was soll mit den Fotos der anderen Kinder geschehen?", "What should happen to the other children's photos?"},
    {"In den Papierkorb (30 Tage)", "Into the bin (30 days)"},
    {"Zu den Fotos des ersten Kindes", "To the first child's photos"},
    {"Abbrechen", "Cancel"},
    {"Einige Fotos ließen sich nicht verschieben; die Fächer bleiben an.",
     "Some photos could not be moved; cubbies stay on."},
    {"Es sind schon 6 Kinder.", "There are 6 children already."},
};

// Any language other than German gets the English text.
const char* word(const std::string& language, Word w) { return language == "de" ? kWords[w].de : kWords[w].en; }

}  // namespace

CornerChildren::CornerChildren(const CornerArea& area) : area_(area) { build(); }

void CornerChildren::build() {
    // Whatever the previous build drew hangs in this group, so removing it clears the section
    // without touching the rest of area_.root.
    if (content_) content_->removeSelf();
    content_ = area_.app.display().newGroup(&area_.root);
    // The old line went with its group. While the question is shown there is no new one, and say()
    // then does nothing.
    message_.reset();
    if (asking_) {
        buildQuestion();
        return;
    }
    App& app = area_.app;
    const std::string& lang = app.device.language;
    const bool on = app.cubbies->on();
    cornerText(app, content_.get(), word(lang, on ? OnNote : OffNote), area_.centreX(), area_.top + 16,
               area_.width * 0.95, 11);
    const double buttonY = area_.top + area_.height - 40;
    buildSymbols(area_.top + 40, buttonY - 26);
    const double width = std::min(200.0, area_.width * 0.6);
    cornerButton(app, content_.get(), word(lang, on ? TurnOff : TurnOn), on ? "children_off" : "children_on",
                 area_.centreX(), buttonY, width, [this, on, alive = guard()] {
                     if (alive.expired()) return;
                     if (on) {
                         // The question is asked first; cubbies are turned off by one of its
                         // answers, not by this button.
                         asking_ = true;
                         area_.app.engine.scheduler.performWithDelay(
                             0, [this] { build(); }, 1, guard());
                     } else {
                         turnOn();
                     }
                 });
    message_ = cornerText(app, content_.get(), "", area_.centreX(), buttonY + 26, area_.width, 11, CORNER_PINK);
    if (message_) message_->id = "children_message";
}

void CornerChildren::buildSymbols(double top, double bottom) {
    App& app = area_.app;
    // Marks the saved children while cubbies are on, and the symbols picked so far while they are
    // off.
    const auto& given = app.cubbies->on() ? app.cubbies->symbols() : picked_;
    // Rounds up so that a last row that is not full still counts: 13 symbols in 6 columns would
    // take 3 rows.
    const size_t rows = (std::size(CUBBY_SYMBOLS) + kColumns - 1) / kColumns;
    // The smaller of the two shares makes the grid fit both ways. With 360 by 150 units and 3 rows
    // the shares are 60 and 50, so a cell is 50 and a symbol 39.
    const double cell = std::min(area_.width / double(kColumns), (bottom - top) / double(rows));
    const double size = cell * 0.78;
    for (size_t i = 0; i < std::size(CUBBY_SYMBOLS); ++i) {
        const std::string symbol = CUBBY_SYMBOLS[i];
        // Counts columns from the middle of the grid: column 0 lies 2.5 cells to the left of the
        // centre and column 5 lies 2.5 cells to the right.
        const double x = area_.centreX() + (double(i % kColumns) - double(kColumns - 1) / 2) * cell;
        const size_t row = i / kColumns;
        const double y = top + cell / 2 + double(row) * cell;
        const auto at = std::find(given.begin(), given.end(), symbol);
        if (at != given.end()) {
            // A chosen symbol: a pink ring and its place in the order.
            auto ring = app.display().newCircle(content_.get(), x, y, size * 0.56);
            ring->fill = {1, 1, 1, 0.8};
            ring->stroke = CORNER_PINK;
            ring->strokeWidth = 3;
            ring->id = "children_chosen";
            ring->fields["symbol"] = symbol;
            cornerText(app, content_.get(), std::to_string(at - given.begin() + 1), x + size * 0.45, y - size * 0.45,
                       16, 11, CORNER_PINK);
        }
        auto button = newSquareButton(app.display(), content_.get(), cubbyPicture(symbol), "children_symbol_" + symbol,
                                      x, y, kPicture, size / kPicture);
        if (button)
            button->onTap = [this, symbol, alive = guard()](const eng::TapEvent&) {
                if (!alive.expired())
                    area_.app.engine.scheduler.performWithDelay(
                        0, [this, symbol] { pick(symbol); }, 1, guard());
                return true;
            };
    }
}

void CornerChildren::buildQuestion() {
    App& app = area_.app;
    const std::string& lang = app.device.language;
    const double mid = area_.top + area_.height * 0.4;
    cornerText(app, content_.get(), word(lang, Question), area_.centreX(), area_.top + 30, area_.width * 0.9, 15);
    const double width = std::min(260.0, area_.width * 0.85);
    // Makes the tap handler for one way of treating the other children's photos. asking_ is
    // cleared whether or not turnOff() succeeds, so the question does not come back with the next
    // build.
    auto answer = [this](Cubbies::OthersPhotos what) {
        return [this, what, alive = guard()] {
            if (alive.expired()) return;
            const bool off = area_.app.cubbies->turnOff(what);
            asking_ = false;
            if (off) {
                area_.rebuild();
            } else {
                // The message is written after build(), because build() replaces the message line
                // with an empty one.
                area_.app.engine.scheduler.performWithDelay(
                    0,
                    [this] {
                        build();
                        say(word(area_.app.device.language, NotMoved));
                    },
                    1, guard());
            }
        };
    };
    cornerButton(app, content_.get(), word(lang, ToBin), "children_off_bin", area_.centreX(), mid, width,
                 answer(Cubbies::OthersPhotos::ToBin));
    // The choices stand width / 4 + 14 apart: 79 at the full width of 260, with the cancel button
    // 168 below the first.
    cornerButton(app, content_.get(), word(lang, ToFirst), "children_off_move", area_.centreX(), mid + width / 4 + 14,
                 width, answer(Cubbies::OthersPhotos::ToFirstGallery));
    cornerButton(app, content_.get(), word(lang, Cancel), "children_off_cancel", area_.centreX(),
                 mid + 2 * (width / 4 + 14) + 10, width * 0.6, [this, alive = guard()] {
                     if (alive.expired()) return;
                     asking_ = false;
                     area_.app.engine.scheduler.performWithDelay(
                         0, [this] { build(); }, 1, guard());
                 });
}

void CornerChildren::pick(const std::string& symbol) {
    App& app = area_.app;
    app.playButtonAudio();
    if (app.cubbies->on()) {
        // Works on a copy that is handed back as a whole. The new symbol goes to the end, so the
        // children already there keep their places, above all the first.
        std::vector<std::string> symbols = app.cubbies->symbols();
        if (std::find(symbols.begin(), symbols.end(), symbol) != symbols.end()) return;  // a child stays
        if (symbols.size() >= size_t(MAX_CUBBIES)) {
            // Returns without a build(), which would wipe the message at once.
            say(word(app.device.language, Full));
            return;
        }
        symbols.push_back(symbol);
        app.cubbies->setSymbols(symbols);
    } else {
        // While cubbies are off a tap picks a symbol or takes it back. Taking one back moves the
        // later ones up: after picking A, B and C, removing A makes B the first child, the one who
        // keeps today's photos.
        const auto at = std::find(picked_.begin(), picked_.end(), symbol);
        if (at != picked_.end())
            picked_.erase(at);
        else if (picked_.size() < size_t(MAX_CUBBIES))
            picked_.push_back(symbol);
        else {
            say(word(app.device.language, Full));
            return;
        }
    }
    build();
}

void CornerChildren::turnOn() {
    if (picked_.empty()) {
        say(word(area_.app.device.language, PickFirst));
        return;
    }
    // If the symbols cannot be set, picked_ and the grid stay as they are for another try.
    // Otherwise picked_ is cleared before rebuild(), after which no member is used.
    if (area_.app.cubbies->setSymbols(picked_)) {
        picked_.clear();
        area_.rebuild();
    }
}

void CornerChildren::say(const std::string& text) {
    if (message_) message_->text = text;
}

}  // namespace app
