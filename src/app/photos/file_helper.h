#pragma once
#include <string>

#include "engine/system/system.h"

namespace app::FileHelper {

/// True when `prefix` + `name` inside `base` can be opened for reading. `prefix` is a
/// folder ending in "/" (or empty).
bool fileExists(const eng::Documents& base, const std::string& name, const std::string& prefix = "");
/// The same inside an explicit base directory.
bool fileExists(const std::string& baseDir, const std::string& name, const std::string& prefix = "");

}  // namespace app::FileHelper
