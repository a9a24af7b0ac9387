// The outfit as a value: read off the worn items for keeping, and put on as a whole, at
// once (a figure entered again in its kept outfit) or with the items flying between the
// wardrobe and the figure (start again, and a change taken back).
#include <algorithm>
#include <cmath>

#include "app/screens/dressup/wardrobe/wardrobe.h"
#include "app/ui/buttons.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kStartAgainPicture = "images/start_again_button.png";
constexpr const char* kStartAgainId = "start_again_button";
constexpr double kChangeMs = 400;
constexpr double kLeaveScale = 0.4;  // an item going back shrinks towards the wardrobe

const data::Category* ownerOf(const data::Kind& kind, const std::string& slot, size_t& index) {
    for (const auto& c : kind.categories) {
        const auto it = std::find(c.slots.begin(), c.slots.end(), slot);
        if (it == c.slots.end()) continue;
        index = static_cast<size_t>(it - c.slots.begin());
        return &c;
    }
    return nullptr;
}

}  // namespace

KeptOutfit Wardrobe::keptOutfit() const {
    KeptOutfit outfit;
    for (const auto& [slot, worn] : outfit_.entries())
        if (outfit_.occupied(slot))
            outfit.push_back({worn.picture, slot, static_cast<int>(outfit.size()), worn.colour, worn.pattern});
    return outfit;
}

void Wardrobe::addStartAgainButton() {
    if (!panel_ || !panel_->panelGroup()) return;
    const WardrobeGeometry& geo = panel_->geometry();
    startAgain_ = newButton160(app_.engine.display, panel_->panelGroup().get(), kStartAgainPicture, kStartAgainId,
                               geo.okX - BUTTON_SIZE_160 - BUTTON_EDGE_MARGIN, geo.okY);
    if (startAgain_) startAgain_->onTap = onPanelButtonTap_;
}

eng::Point Wardrobe::wardrobeSpot() const {
    const double panelWidth = panel_ ? panel_->geometry().panelWidth : 0.6 * app_.cWidth();
    return {app_.cWidth() - panelWidth / 2, app_.centerY()};
}

void Wardrobe::takeOffTowardsWardrobe(const eng::NodePtr& node, bool animated) {
    if (!node) return;
    scene_.physics->removeBody(node.get());
    node->onTap = nullptr;
    // An item still on its way onto the figure turns round at once.
    app_.engine.tweens.cancelFor(node.get());
    if (!animated) {
        node->removeSelf();
        return;
    }
    const eng::Point spot = wardrobeSpot();
    eng::TweenProps away;
    away.x = spot.x;
    away.y = spot.y;
    away.xScale = node->xScale * kLeaveScale;
    away.yScale = node->yScale * kLeaveScale;
    away.rotation = 0;
    away.alpha = 0;
    away.time = kChangeMs;
    away.easing = eng::Easing::InQuad;
    away.onComplete = [weak = std::weak_ptr<eng::Node>(node)] {
        if (auto n = weak.lock()) n->removeSelf();
    };
    node->toFront();
    app_.engine.tweens.to(node, std::move(away));
}

void Wardrobe::putOnFromWardrobe(const KeptItem& item, bool animated) {
    size_t index = 0;
    const data::Category* category = ownerOf(kind_, item.slot, index);
    if (!category) return;
    const std::vector<Flight> flights =
        flightsFor(*category, item.item, variant_, scene_.frameCentre, scene_.figureScale);
    if (index >= flights.size()) return;
    const Flight& f = flights[index];
    auto node = app_.engine.display.newImage(&view_, item.item);
    if (!node) return;
    // The place and size a flight ends at: the arrival scale is measured on the turned
    // item's bounds, a copy created mirrored stays so and one mirrored on arrival turns.
    node->x = f.x;
    node->y = f.y;
    node->rotation = f.rotation;
    node->xScale = f.mirrored ? -1 : 1;
    node->yScale = 1;
    const double k = arrivalScaleFactor(node->width, node->contentBounds().width(), scene_.figureScale, f.factor);
    node->xScale *= f.mirrorOnArrival ? -k : k;
    node->yScale *= k;
    wear(node, item.slot, category->id, item.item);
    // Painted at the size it is worn, which sizes the motifs, before it shrinks to fly.
    if (item.colour != 0 || item.pattern != 0) paint_->paintItem(item.slot, item.colour, item.pattern);
    if (!animated) return;
    const double xScale = node->xScale, yScale = node->yScale;
    const eng::Point spot = wardrobeSpot();
    node->x = spot.x;
    node->y = spot.y;
    node->rotation = 0;
    node->xScale = xScale * kLeaveScale;
    node->yScale = yScale * kLeaveScale;
    node->alpha = 0;
    eng::TweenProps on;
    on.x = f.x;
    on.y = f.y;
    on.rotation = f.rotation;
    on.xScale = xScale;
    on.yScale = yScale;
    on.alpha = 1;
    on.time = kChangeMs;
    on.easing = eng::Easing::OutQuad;
    app_.engine.tweens.to(node, std::move(on));
}

void Wardrobe::changeTo(const KeptOutfit& outfit, bool animated) {
    for (const auto& slot : kind_.slots) {
        const WornItem* worn = outfit_.at(slot);
        const auto wanted =
            std::find_if(outfit.begin(), outfit.end(), [&](const KeptItem& i) { return i.slot == slot; });
        if (worn && wanted != outfit.end() && worn->picture == wanted->item) {
            // The same item, its paint changed back: the item itself shows it.
            if (worn->colour != wanted->colour || worn->pattern != wanted->pattern) {
                paint_->paintItem(slot, wanted->colour, wanted->pattern);
                if (animated) paint_->sparkleOn(slot);
            }
            continue;
        }
        if (worn) takeOffTowardsWardrobe(outfit_.release(slot), animated);
        if (wanted != outfit.end()) putOnFromWardrobe(*wanted, animated);
    }
    restack();
}

}  // namespace app
