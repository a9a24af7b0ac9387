#pragma once
// The look of the engine's confirmation dialog in the app's pastel style.
#include <string>

#include "engine/widgets/confirm_dialog.h"

namespace app {

/// The app's pictures for the panel, the tick and the cross, its font and its colours.
eng::AlertStyle dialogStyle(const std::string& font);

}  // namespace app
