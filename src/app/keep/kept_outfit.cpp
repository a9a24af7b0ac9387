/*
 * Writes outfits and photo arrangements as JSON text by way of eng::Value and reads them back.
 * Reading is strict about shape: one bad item, placing or sticker refuses the whole record, while
 * unknown paint falls back to 0 and an out-of-range layer count is clamped. It does not ask
 * whether the pictures and slots exist; outfitFitsKind and stickersKnown answer that from the
 * app's tables, on values already read.
 */
#include "app/keep/kept_outfit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/data/tables/paint_pots.h"

namespace app {
namespace {

// These keys are the stored format. If item or slot were renamed, records already written would be
// refused; a lost order would fall back to the position in the list and lost paint to 0.
constexpr const char* kItem = "item";
constexpr const char* kSlot = "slot";
constexpr const char* kOrder = "order";
constexpr const char* kColour = "colour";
constexpr const char* kPattern = "pattern";

bool finiteNumber(const eng::Value& v) { return v.isNumber() && std::isfinite(v.asNumber()); }

/// A paint id of `v`; 0 (as drawn) when it is missing or no id that `known` accepts.
int paintId(const eng::Value& v, bool (*known)(int)) {
    // The bound comes before the cast, since converting a double beyond int's range is undefined.
    if (!finiteNumber(v) || std::fabs(v.asNumber()) > 1e6) return 0;
    const int id = static_cast<int>(v.asNumber());
    // A fraction is no id: 3.5 is cut to 3, differs from its source and gives 0.
    return id == v.asNumber() && known(id) ? id : 0;
}

bool knownColour(int id) { return data::paintColour(id) != nullptr; }
bool knownPattern(int id) { return !data::patternName(id).empty(); }

eng::Value placingToValue(const Placing& p) {
    eng::Value v = eng::Value::object();
    v.set("x", p.x);
    v.set("y", p.y);
    v.set("xScale", p.xScale);
    v.set("yScale", p.yScale);
    v.set("rotation", p.rotation);
    return v;
}

std::optional<Placing> placingFromValue(const eng::Value& v) {
    if (!v.isObject()) return std::nullopt;
    // All five numbers are required; Placing's defaults never fill a gap.
    for (const char* key : {"x", "y", "xScale", "yScale", "rotation"})
        if (!finiteNumber(v.get(key))) return std::nullopt;
    return Placing{v.get("x").asNumber(), v.get("y").asNumber(), v.get("xScale").asNumber(), v.get("yScale").asNumber(),
                   v.get("rotation").asNumber()};
}

}  // namespace

eng::Value outfitToValue(const KeptOutfit& outfit) {
    eng::Value list = eng::Value::array();
    for (const auto& i : outfit) {
        eng::Value item = eng::Value::object();
        item.set(kItem, i.item);
        item.set(kSlot, i.slot);
        item.set(kOrder, i.order);
        item.set(kColour, i.colour);
        item.set(kPattern, i.pattern);
        list.push(std::move(item));
    }
    return list;
}

std::optional<KeptOutfit> outfitFromValue(const eng::Value& v) {
    if (!v.isArray()) return std::nullopt;
    KeptOutfit outfit;
    for (const auto& e : v.elements()) {
        if (!e.isObject() || !e.get(kItem).isString() || !e.get(kSlot).isString()) return std::nullopt;
        // An item without an order takes the count of items read before it, so the third gets 2.
        const eng::Value& order = e.get(kOrder);
        if (!order.isNull() && !finiteNumber(order)) return std::nullopt;
        outfit.push_back({e.get(kItem).asString(), e.get(kSlot).asString(),
                          static_cast<int>(order.asNumber(static_cast<double>(outfit.size()))),
                          paintId(e.get(kColour), knownColour), paintId(e.get(kPattern), knownPattern)});
    }
    // Stable, so items with equal orders keep the sequence of the array.
    std::stable_sort(outfit.begin(), outfit.end(),
                     [](const KeptItem& a, const KeptItem& b) { return a.order < b.order; });
    return outfit;
}

std::string outfitToJson(const KeptOutfit& outfit) { return outfitToValue(outfit).toJson(); }

std::optional<KeptOutfit> outfitFromJson(const std::string& text) {
    const auto v = eng::Value::parse(text);
    if (!v) return std::nullopt;
    return outfitFromValue(*v);
}

// Goes from the item's slot to the category that lists it, and by that category's id to the
// catalog pictures. An empty outfit fits every kind.
bool outfitFitsKind(const KeptOutfit& outfit, const data::Kind& kind) {
    std::set<std::string> slots;
    for (const auto& i : outfit) {
        // insert reports false for a slot seen before, which refuses the outfit.
        if (!slots.insert(i.slot).second) return false;
        const auto owner = std::find_if(kind.categories.begin(), kind.categories.end(), [&](const data::Category& c) {
            return std::find(c.slots.begin(), c.slots.end(), i.slot) != c.slots.end();
        });
        if (owner == kind.categories.end()) return false;
        const auto listed = kind.catalog.find(owner->id);
        if (listed == kind.catalog.end()) return false;
        if (std::find(listed->second.begin(), listed->second.end(), i.item) == listed->second.end()) return false;
    }
    return true;
}

std::string arrangementToJson(const PhotoArrangement& a) {
    eng::Value v = eng::Value::object();
    v.set("screen", a.screen);
    v.set("figure", a.figure);
    v.set("outfit", outfitToValue(a.outfit));
    v.set("snapshot", placingToValue(a.snapshotGroup));
    v.set("stickersBelowSnapshot", a.stickersBelowSnapshot);
    eng::Value stickers = eng::Value::array();
    for (const auto& s : a.stickers) {
        eng::Value sticker = eng::Value::object();
        sticker.set("picture", s.picture);
        sticker.set("image", placingToValue(s.image));
        sticker.set("group", placingToValue(s.group));
        stickers.push(std::move(sticker));
    }
    v.set("stickers", std::move(stickers));
    return v.toJson();
}

std::optional<PhotoArrangement> arrangementFromJson(const std::string& text) {
    const auto v = eng::Value::parse(text);
    // Only that figure is an object is checked here; its fields are passed on as read.
    if (!v || !v->isObject() || !v->get("screen").isString() || !v->get("figure").isObject()) return std::nullopt;
    PhotoArrangement a;
    a.screen = v->get("screen").asString();
    a.figure = v->get("figure");
    const auto outfit = outfitFromValue(v->get("outfit"));
    const auto snapshot = placingFromValue(v->get("snapshot"));
    if (!outfit || !snapshot || !finiteNumber(v->get("stickersBelowSnapshot")) || !v->get("stickers").isArray())
        return std::nullopt;
    a.outfit = *outfit;
    a.snapshotGroup = *snapshot;
    for (const auto& s : v->get("stickers").elements()) {
        const auto image = placingFromValue(s.get("image"));
        const auto group = placingFromValue(s.get("group"));
        if (!s.get("picture").isString() || !image || !group) return std::nullopt;
        a.stickers.push_back({s.get("picture").asString(), *image, *group});
    }
    // Read after the stickers because their number is the upper bound: with three stickers 5
    // becomes 3, -1 becomes 0 and 2.7 becomes 2. Clamping as a double also keeps the cast within
    // int's range.
    const double below = v->get("stickersBelowSnapshot").asNumber();
    a.stickersBelowSnapshot = static_cast<int>(std::clamp(below, 0.0, static_cast<double>(a.stickers.size())));
    return a;
}

// Gathers both lists of every entry first, so a sticker passes no matter which entry names it; an
// empty vector passes too.
bool stickersKnown(const std::vector<PlacedSticker>& stickers) {
    std::set<std::string> known;
    for (const auto& [entry, lists] : data::TIDEWISP_ADDITIONALS()) {
        known.insert(lists.freundinnen.begin(), lists.freundinnen.end());
        known.insert(lists.other.begin(), lists.other.end());
    }
    return std::all_of(stickers.begin(), stickers.end(),
                       [&](const PlacedSticker& s) { return known.count(s.picture) > 0; });
}

}  // namespace app
