/*
 * Finds objects by id with a depth-first walk and works out where they lie in content coordinates.
 * A parent is collected before its children, so the last match is the topmost, which is what the
 * script runner takes when no index is given.
 */
#include "engine/automation/tree_query.h"

namespace eng {
namespace {

void collect(const NodePtr& node, const std::string& id, bool shownOnly, std::vector<NodePtr>& out) {
    if (node->id == id && (!shownOnly || node->isShown())) out.push_back(node);
    if (const auto* group = dynamic_cast<const Group*>(node.get()))
        for (const NodePtr& child : group->children()) collect(child, id, shownOnly, out);
}

}  // namespace

std::vector<NodePtr> findById(const NodePtr& root, const std::string& id, bool shownOnly) {
    std::vector<NodePtr> out;
    if (root) collect(root, id, shownOnly, out);
    return out;
}

Point boundsCentre(const Node& node) {
    const Bounds b = node.contentBounds();
    if (b.empty) return node.localToContent({0, 0});
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

Bounds clippedBounds(const Node& node) {
    Bounds b = node.contentBounds();
    // Only Containers clip; plain groups are passed over. The walk stops early once nothing is
    // left to clip.
    for (const Group* p = node.parent(); p && !b.empty; p = p->parent())
        if (const auto* container = dynamic_cast<const Container*>(p)) b = b.intersect(container->clipBounds());
    return b;
}

}  // namespace eng
