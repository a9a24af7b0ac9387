/*
 * Turns the settings, the stored state and a given local time into limits, rests and new states,
 * reading no clock and saving nothing itself.
 */
#include "app/family/play_rules.h"

#include <algorithm>

namespace app::PlayRules {

int64_t dayOf(const eng::LocalTime& t) { return int64_t(t.year) * 10000 + t.month * 100 + t.day; }

double limitMs(const Settings& s) { return std::max(0, s.minutes) * 60000.0; }

double restMs(const Settings& s, const eng::LocalTime& now) {
    if (s.perTurn && s.restMinutes > 0) return std::min(MAX_REST_MS, s.restMinutes * 60000.0);
    const double intoDay = ((now.hour * 60.0 + now.minute) * 60 + now.second) * 1000;
    // At 20:00 the day has 4 hours left, 14400000 ms; at least a second is returned.
    return std::clamp(MAX_REST_MS - intoDay, 1000.0, MAX_REST_MS);
}

State freshCount(const eng::LocalTime& now) {
    State s;
    s.day = dayOf(now);
    s.checkedAt = now.epochSeconds;
    return s;
}

State afterBreak(State state, const Settings& s, const eng::LocalTime& now) {
    const double gapMs = double(std::max<int64_t>(0, now.epochSeconds - state.checkedAt)) * 1000;
    state.checkedAt = now.epochSeconds;
    if (state.asleep) {
        state.restLeftMs = std::min(state.restLeftMs, MAX_REST_MS) - gapMs;
        return state.restLeftMs > 0 ? state : freshCount(now);
    }
    // A turn with a 30 minute rest starts anew after 30 minutes closed, not after 29.
    if (s.perTurn ? gapMs >= restMs(s, now) : dayOf(now) > state.day) return freshCount(now);
    return state;
}

}  // namespace app::PlayRules
