/*
 * Keeps one entry per slot in a list whose names and order are fixed at construction; later calls
 * only change what an entry holds. A node can be removed from the display while its entry still
 * points to it, so at() checks for that, whereas find() hands the mutating methods the raw entry.
 */
#include "app/screens/dressup/wardrobe/outfit.h"

namespace app {

Outfit::Outfit(const std::vector<std::string>& slots) {
    for (const auto& s : slots) slots_.emplace_back(s, WornItem{});
}

WornItem* Outfit::find(const std::string& slot) {
    for (auto& [name, item] : slots_)
        if (name == slot) return &item;
    return nullptr;
}

const WornItem* Outfit::at(const std::string& slot) const {
    for (const auto& [name, item] : slots_)
        if (name == slot) return item.node && !item.node->removed() ? &item : nullptr;
    return nullptr;
}

void Outfit::put(const std::string& slot, eng::NodePtr node, std::string category, std::string picture) {
    WornItem* item = find(slot);
    if (!item) return;
    // Putting the same node back into its slot must not destroy it, hence the comparison.
    if (item->node && item->node != node) item->node->removeSelf();
    *item = WornItem{std::move(node), std::move(category), std::move(picture)};
}

eng::NodePtr Outfit::release(const std::string& slot) {
    WornItem* item = find(slot);
    if (!item) return nullptr;
    // Moved out before the reset, so a later put() or empty() on this slot no longer reaches the
    // node.
    eng::NodePtr node = std::move(item->node);
    *item = WornItem{};
    return node;
}

void Outfit::setPaint(const std::string& slot, int colour, int pattern) {
    WornItem* item = find(slot);
    if (!item || !item->node) return;
    item->colour = colour;
    item->pattern = pattern;
}

void Outfit::empty(const std::vector<std::string>& slots) {
    for (const auto& s : slots) {
        WornItem* item = find(s);
        if (!item) continue;
        if (item->node) item->node->removeSelf();
        *item = WornItem{};
    }
}

size_t Outfit::wornCount() const {
    size_t n = 0;
    // Goes through occupied(), so an entry whose node has been removed is not counted.
    for (const auto& entry : slots_)
        if (occupied(entry.first)) ++n;
    return n;
}

}  // namespace app
