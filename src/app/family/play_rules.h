#pragma once
// The play timer's rules as plain arithmetic over its stored state, apart from the screens
// that show it. Play is counted by the app's own running clock; the wall clock only names
// the day and measures the time the app was closed. The rule for a clock that is set back
// or forward (see README): a step back counts as no time passing, a step forward as the
// time it claims, and a rest never has more left than the longest rest there is, so no
// change of the clock locks a child out for longer than the chosen rest or gives more than
// the one turn or day it skips to.
#include <cstdint>

#include "app/database/database.h"
#include "engine/system/system.h"

namespace app::PlayRules {

using Settings = Database::PlayTimerSettings;
using State = Database::PlayTimerState;

/// The sun begins to set this long before play stops.
constexpr double WARNING_MS = 60000;
/// "Until tomorrow" is at most a day.
constexpr double MAX_REST_MS = 24.0 * 60 * 60 * 1000;
/// The choices a grown-up has.
constexpr int MINUTE_CHOICES[] = {0, 10, 15, 20, 30, 45};
constexpr int REST_CHOICES[] = {15, 30, 60, 0};

/// The local day as yyyymmdd.
int64_t dayOf(const eng::LocalTime& t);
/// The play allowed before the world sleeps (ms); 0 when the timer is off.
double limitMs(const Settings& s);
/// How long the rest lasts when the world falls asleep at `now`: the chosen minutes after
/// a turn, else until the next day begins (always after a day's play).
double restMs(const Settings& s, const eng::LocalTime& now);

/// A fresh turn or day at `now`: nothing played, awake.
State freshCount(const eng::LocalTime& now);
/// The state after the app was closed from `state.checkedAt` until `now`: the rest goes
/// on by the wall clock's time between (none for a step back); a day's count starts anew
/// on a later day, a turn's after a break as long as its rest.
State afterBreak(State state, const Settings& s, const eng::LocalTime& now);

}  // namespace app::PlayRules
