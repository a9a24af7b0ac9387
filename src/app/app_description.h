#pragma once
// What the host shows and names of this app: the window's title and icon, the program's
// name, its folders, and the host's words (the quit question, where a browser put kept
// pictures) in German and English.
#include "engine/system/app_description.h"

namespace app {

eng::AppDescription appDescription();

}  // namespace app
