#pragma once
// The corner's children: cubbies turned on with up to six picture symbols (picked in
// order: the first child keeps the photos there are now), more symbols added later, and
// cubbies turned off only after the grown-up has said what becomes of the other children's
// photos (into the bin for 30 days, or into the first child's gallery).
#include <string>
#include <vector>

#include "app/screens/parents/corner_section.h"

namespace app {

class CornerChildren : public CornerSection {
public:
    explicit CornerChildren(const CornerArea& area);

private:
    void build();
    void buildSymbols(double top, double bottom);
    void buildQuestion();
    void pick(const std::string& symbol);
    void turnOn();
    void say(const std::string& text);

    CornerArea area_;
    eng::GroupPtr content_;
    eng::TextPtr message_;
    std::vector<std::string> picked_;  ///< while off: the symbols picked so far, in order
    bool asking_ = false;              ///< the question before turning off is shown
};

}  // namespace app
