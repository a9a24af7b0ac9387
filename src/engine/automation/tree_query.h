#pragma once
// Finding objects in the display tree the way scripts name them: by id, in drawing order
// (parents before their children, later children on top).
#include <string>
#include <vector>

#include "engine/display/node.h"

namespace eng {

/// Every object below `root` with that id, in drawing order; with `shownOnly`, only those
/// shown (visible and alpha > 0 all the way up).
std::vector<NodePtr> findById(const NodePtr& root, const std::string& id, bool shownOnly);

/// The centre of an object's content bounds (its origin when the bounds are empty).
Point boundsCentre(const Node& node);

/// The object's content bounds clipped by every container above it.
Bounds clippedBounds(const Node& node);

}  // namespace eng
