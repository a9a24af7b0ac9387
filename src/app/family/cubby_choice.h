#pragma once
// The children's side of the cubbies: the symbols as big buttons to choose from before
// play, and the chosen child's symbol small in a corner, which leads back to choosing.
#include <functional>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/display/node.h"

namespace app {

class App;

/// The cubbies' symbols as big buttons "cubby_<symbol>" around the content centre, in
/// `parent`; a tap calls `onChoose` with the symbol (after its own event).
eng::GroupPtr newCubbyPicker(App& app, eng::Group* parent, const eng::Guard& alive,
                             const std::function<void(const std::string&)>& onChoose);

/// The chosen child's symbol as a corner button "cubby_chosen" centred at (x, y); null
/// when no child is chosen. A tap calls `onTap` (after its own event).
eng::ImagePtr newChosenCubby(App& app, eng::Group* parent, double x, double y, const eng::Guard& alive,
                             const std::function<void()>& onTap);

}  // namespace app
