/*
 * Lays out the play timer's choices from top to bottom and stores the one tapped. Each button
 * carries a complete settings value, the current one with a single field changed, so a tap only
 * has to hand it to choose(). Which rows appear depends on the current settings, and
 * buildChoices() returns the y where the next row begins. After a choice the whole section is
 * rebuilt, so selection and rows come from the stored settings again.
 */
#include "app/screens/parents/corner_timer.h"

#include <cmath>

#include "app/app.h"
#include "app/family/play_timer.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"

namespace app {
namespace {

constexpr double kLabelHeight = 18, kGap = 6, kPillAspect = 4;

struct Words {
    const char* de;
    const char* en;
};
// word() uses the value as an index into kWords, so reordering one list without the other would
// show the wrong texts.
enum Word { PlayTime, Minutes, ADay, PerTurn, Rest, UntilTomorrow, DayNote, Left, LeftOne, Asleep };
constexpr Words kWords[] = {
    {"Spielzeit", "Play time"},
    {"%1 Min.", "%1 min"},
    {"am Tag", "a day"},
    {"je Runde", "per turn"},
    {"Pause nach einer Runde", "Rest after a turn"},
    {"bis morgen", "until tomorrow"},
    {"Ist die Spielzeit des Tages um, schläft die Welt bis morgen.",
     "When the day's play time is over, the world sleeps until tomorrow."},
    {"Noch %1 Minuten Spielzeit", "%1 minutes of play left"},
    {"Noch 1 Minute Spielzeit", "1 minute of play left"},
};

// Languages other than "de" get the English text.
const char* word(const std::string& language, Word w) { return language == "de" ? kWords[w].de : kWords[w].en; }

}  // namespace

CornerTimer::CornerTimer(const CornerArea& area) : area_(area) {
    App& app = area_.app;
    const std::string& lang = app.device.language;
    const PlayRules::Settings now = app.playTimer->settings();
    std::vector<Choice> minutes;
    // Copying `now` keeps the turn and rest settings when only the minutes change. A value of 0 is
    // shown as "off".
    for (int m : PlayRules::MINUTE_CHOICES) {
        PlayRules::Settings s = now;
        s.minutes = m;
        minutes.push_back(
            {m == 0 ? parentsText(lang, ParentsText::Off) : fillIn(word(lang, Minutes), std::to_string(m)),
             "timer_minutes_" + std::to_string(m), now.minutes == m, s});
    }
    double y = buildChoices(word(lang, PlayTime), area_.top + 4, minutes, 3);
    // With the timer off, the day or turn choice, the rest and the time left have no meaning, so
    // only the minutes are shown.
    if (now.minutes <= 0) return;
    PlayRules::Settings day = now, turn = now;
    day.perTurn = false;
    turn.perTurn = true;
    y = buildChoices("", y,
                     {{word(lang, ADay), "timer_per_day", !now.perTurn, day},
                      {word(lang, PerTurn), "timer_per_turn", now.perTurn, turn}},
                     2);
    // A rest applies only between turns; when counting by the day, a note takes the place of these
    // choices. A rest of 0 stands for "until tomorrow".
    if (now.perTurn) {
        std::vector<Choice> rests;
        for (int r : PlayRules::REST_CHOICES) {
            PlayRules::Settings s = now;
            s.restMinutes = r;
            rests.push_back(
                {r == 0 ? std::string(word(lang, UntilTomorrow)) : fillIn(word(lang, Minutes), std::to_string(r)),
                 r == 0 ? "timer_rest_tomorrow" : "timer_rest_" + std::to_string(r), now.restMinutes == r, s});
        }
        y = buildChoices(word(lang, Rest), y, rests, 4);
    } else {
        cornerText(app, &area_.root, word(lang, DayNote), area_.centreX(), y + 10, area_.width * 0.9, 12);
        y += 30;
    }
    // 60000 ms gives 1 and so the singular sentence; 0 and 2 go through the text with a number.
    const int left = int(std::ceil(app.playTimer->leftMs() / 60000));
    const std::string leftText =
        left == 1 ? std::string(word(lang, LeftOne)) : fillIn(word(lang, Left), std::to_string(left));
    if (auto t = cornerText(app, &area_.root, leftText, area_.centreX(), y + 12, area_.width * 0.9, 14, CORNER_PINK))
        t->id = "timer_left";
}

// Example: an area 324 wide with 3 a row gives buttons (324 - 4 × 6) / 3 = 100 wide and 25 high,
// centred at 56, 162 and 268 from the left. An empty label takes no height.
double CornerTimer::buildChoices(const std::string& label, double y, const std::vector<Choice>& choices,
                                 size_t perRow) {
    App& app = area_.app;
    if (!label.empty()) {
        cornerText(app, &area_.root, label, area_.centreX(), y + kLabelHeight / 2, area_.width, 15);
        y += kLabelHeight + kGap;
    }
    const double width = (area_.width - kGap * double(perRow + 1)) / double(perRow);
    const double height = width / kPillAspect;
    for (size_t i = 0; i < choices.size(); ++i) {
        const Choice& c = choices[i];
        const size_t row = i / perRow, col = i % perRow;
        // Copied for the handler, since `choices` belongs to the caller and is gone by the time of
        // a tap.
        const PlayRules::Settings then = c.then;
        cornerButton(
            app, &area_.root, c.text, c.id, area_.left + kGap + width / 2 + double(col) * (width + kGap),
            y + height / 2 + double(row) * (height + kGap), width,
            [this, then, alive = guard()] {
                if (!alive.expired()) choose(then);
            },
            c.selected);
    }
    // Rounds up so that a part-filled row counts: 5 choices at 3 a row make 2 rows, and with
    // buttons 25 high the result is y + 2 × 31 + 6 = y + 68.
    const size_t rows = (choices.size() + perRow - 1) / perRow;
    return y + double(rows) * (height + kGap) + kGap;
}

// The settings go in before the rebuild, because the new section's constructor reads them to mark
// the selected buttons.
void CornerTimer::choose(const PlayRules::Settings& s) {
    area_.app.playTimer->setSettings(s);
    area_.rebuild();
}

}  // namespace app
