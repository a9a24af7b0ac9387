#pragma once
// The outfit: one entry per slot of the kind, each holding one worn item or none. Worn
// items are display objects of the screen's view; emptying a slot destroys its item.
#include <string>
#include <utility>
#include <vector>

#include "engine/display/node.h"

namespace app {

struct WornItem {
    eng::NodePtr node;     ///< null: the slot is empty
    std::string category;  ///< the category the item came from
    std::string picture;   ///< its picture (the catalog's path)
    /// Its paint (ids of data/tables/paint_pots.h): 0 and 0 while it is as drawn. A new
    /// item in the slot starts as drawn.
    int colour = 0;
    int pattern = 0;
};

class Outfit {
public:
    explicit Outfit(const std::vector<std::string>& slots);

    /// The item in `slot`, or nullptr when the slot is empty (or unknown, or its item has
    /// been removed meanwhile).
    const WornItem* at(const std::string& slot) const;
    bool occupied(const std::string& slot) const { return at(slot) != nullptr; }
    /// Puts `node` into `slot`, destroying what was there. Unknown slots are ignored.
    void put(const std::string& slot, eng::NodePtr node, std::string category, std::string picture = {});
    /// Empties `slot` without destroying its item, which the caller takes over.
    eng::NodePtr release(const std::string& slot);
    /// Notes the paint of the item in `slot`; an empty or unknown slot is left alone.
    void setPaint(const std::string& slot, int colour, int pattern);
    /// Destroys the items of `slots` at once and empties them.
    void empty(const std::vector<std::string>& slots);
    /// Every slot in the kind's order, empty ones included.
    const std::vector<std::pair<std::string, WornItem>>& entries() const { return slots_; }
    size_t wornCount() const;

private:
    WornItem* find(const std::string& slot);
    std::vector<std::pair<std::string, WornItem>> slots_;
};

}  // namespace app
