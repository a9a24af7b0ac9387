#pragma once
// One section of the parents' corner (photos, recently deleted, sound, storage): built
// into its own group in the corner's right-hand area, freed when another is chosen.
#include <functional>
#include <memory>

#include "engine/core/scheduler.h"
#include "engine/display/node.h"

namespace app {

class App;

/// Where a section lives and what it may ask of the corner.
struct CornerArea {
    App& app;
    eng::Group& root;  ///< the section's group (freed with the section)
    double left, top, width, height;
    eng::Guard alive;  ///< expires with the corner screen
    /// Builds the section afresh after the current event (after a change of its files).
    std::function<void()> rebuild;
    double centreX() const { return left + width / 2; }
    double centreY() const { return top + height / 2; }
};

class CornerSection {
public:
    virtual ~CornerSection() = default;
    /// Expires with the section: callbacks that may come late (a share sheet, an alert)
    /// check it before they touch the section.
    eng::Guard guard() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace app
