#pragma once
// The parental gate: one component that any grown-up action puts in front of itself. It
// asks for three digits written out as words in the app's language ("sieben, zwei, neun"),
// which a grown-up reads and types on a large digit pad. Every try asks a new number from
// the engine's random source. The right number calls `onPass`; three wrong tries or the
// close button call `onGiveUp`. Three wrong tries lock the gate (see lockMs): opened
// meanwhile it shows no pad, only a word to wait. Wrong tries count over visits and
// restarts (the app database keeps them, with the lock-out on the wall clock), and closing
// the gate after a wrong try is a failed visit too: leaving is no way to new tries. It
// lives in a group of its owner's and goes with it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/display/node.h"

namespace app {

class App;

class ParentalGate {
public:
    static constexpr int DIGITS = 3;
    static constexpr int TRIES = 3;
    static constexpr double LOCK_MS = 60000, MAX_LOCK_MS = 3600000;
    /// How long the gate stays locked after the `failures`-th failed visit in a row: a
    /// minute, twice as long after every further one, at most an hour. A grown-up who
    /// mistypes waits a minute; a child tapping at random soon meets a locked gate.
    static double lockMs(int failures);

    struct Handlers {
        std::function<void()> onPass;
        std::function<void()> onGiveUp;
    };

    /// Builds the gate into `parent` (covering the screen, swallowing every tap beneath).
    /// `alive` expires with the owner, so a late callback never reaches a freed gate.
    ParentalGate(App& app, eng::Group& parent, eng::Guard alive, Handlers handlers);
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// The number asked for now, digit by digit.
    const std::array<int, DIGITS>& number() const { return number_; }
    /// The question as it is written: "sieben, zwei, neun".
    std::string words() const;
    /// Wrong tries since the last failed visit or pass, over visits and restarts.
    int wrongTries() const;
    /// Takes no answers now (a failed visit was less than lockMs ago). A wall clock put
    /// back restarts the lock from that moment, so it never lasts longer than its length.
    bool locked();

private:
    void buildFrame();
    void buildQuestion(double x);
    void buildPad(double x);
    void newNumber();
    void press(int digit);
    void judge();
    void showEntered();
    void failVisit();
    void store();
    int64_t wallMs() const;

    App& app_;
    eng::Group& root_;
    eng::Guard alive_;
    Handlers handlers_;
    std::array<int, DIGITS> number_{};
    std::vector<int> entered_;
    bool done_ = false;  ///< takes no more digits
    bool left_ = false;  ///< a handler has been called
    eng::TextPtr wordsText_;
    std::array<eng::TextPtr, DIGITS> slots_{};
    eng::GroupPtr slotRow_;
};

}  // namespace app
