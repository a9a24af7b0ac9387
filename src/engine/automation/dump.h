#pragma once
#include <string>

namespace eng {
class Engine;
/// The display tree as JSON (see docs/ARCHITECTURE.md, "Tree dump").
std::string dumpTree(Engine& engine);
}  // namespace eng
