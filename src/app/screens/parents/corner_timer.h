#pragma once
// The corner's play timer: how many minutes of play (off, 10 to 45), counted a day or per
// turn, and the rest after a turn; each choice is stored at once and starts the count
// afresh. A line below says how much play is left.
#include <string>
#include <vector>

#include "app/family/play_rules.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerTimer : public CornerSection {
public:
    explicit CornerTimer(const CornerArea& area);

private:
    struct Choice {
        std::string text, id;
        bool selected;
        PlayRules::Settings then;
    };
    /// A label and its choices, `perRow` a row, from `y`; returns the y below them.
    double buildChoices(const std::string& label, double y, const std::vector<Choice>& choices, size_t perRow);
    void choose(const PlayRules::Settings& s);

    CornerArea area_;
};

}  // namespace app
