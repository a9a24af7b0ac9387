// Dressing: an item touched in the scroller is lifted into the view and follows its
// finger; when its box meets the hotspot (or a worn item's box) it flies to its place on
// the figure and becomes a worn item in its category's slot, copies and all. An item let
// go elsewhere fades away; a double tap on a worn item takes its whole set off.
#include <cmath>

#include "app/screens/dressup/wardrobe/wardrobe.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr double kFlightMs = 400;
constexpr double kDropFadeMs = 400;
constexpr double kCopyShiftG = 25;  // copies start this far right of the item, in figure units

/// Scales `node` so that it ends at figure scale × factor: the factor is measured on its
/// axis-aligned bounds at this moment, so a turned item ends a little smaller.
void applyArrivalScale(eng::Node& node, double g, double factor) {
    const double k = arrivalScaleFactor(node.width, node.contentBounds().width(), g, factor);
    node.xScale *= k;
    node.yScale *= k;
}

}  // namespace

void Wardrobe::setSwipeArrowVisible(bool visible) {
    if (panel_ && panel_->swipeArrow()) panel_->swipeArrow()->visible = visible;
}

void Wardrobe::prepareItem(const eng::ImagePtr& node, const std::string& category, const std::string& path) {
    if (category == data::kPaintCategory) {
        paint_->preparePot(node, path);
        return;
    }
    auto item = std::make_shared<WardrobeItem>();
    item->category = category;
    item->path = path;
    item->imageWidth = node->width;
    item->node = node;
    node->onTouch = [this, item](const eng::TouchEvent& e) { return onItemTouch(item, e); };
}

bool Wardrobe::onItemTouch(const std::shared_ptr<WardrobeItem>& item, const eng::TouchEvent& e) {
    auto node = item->node.lock();
    if (!node || node->removed()) return true;
    switch (e.phase) {
        case eng::TouchPhase::Began:
            // A fading item takes nothing; a second finger on a dragged one neither.
            if (!item->removed && !item->lifted()) liftItem(item, node, e);
            break;
        case eng::TouchPhase::Moved:
            if (e.id == item->touchId && !item->hit && !item->removed) {
                node->x = item->anchor.x + (e.x - e.xStart);
                node->y = item->anchor.y + (e.y - e.yStart);
            }
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            if (e.id != item->touchId) break;
            if (!item->hit && !item->removed) dropItem(*item, node);
            app_.engine.input.setFocus(nullptr, e.id);
            setSwipeArrowVisible(false);
            break;
    }
    return true;  // a touch that starts on an item never scrolls the list
}

void Wardrobe::liftItem(const std::shared_ptr<WardrobeItem>& item, const eng::ImagePtr& node,
                        const eng::TouchEvent& e) {
    // Out of the scroller into the view, on top of everything, at the same place and size
    // (nothing between the scroller's content and the view is scaled).
    const eng::Point centre = view_.contentToLocal(node->localToContent({0, 0}));
    view_.insert(node);
    node->x = centre.x;
    node->y = centre.y;
    item->anchor = centre;
    item->touchId = e.id;

    const eng::Bounds box = node->contentBounds();
    scene_.physics->addSensorBox(node, box.width(), box.height(), 1, 0, 0);
    scene_.physics->setCollisionHandler(node.get(),
                                        [this, item](const eng::Collision& c) { onItemCollision(item, c); });
    app_.engine.input.setFocus(node, e.id);

    // The list is rebuilt complete, a fresh item in the lifted one's cell, where it was.
    if (panel_ && panel_->scroller()) app_.state.clothesScrollY = panel_->scroller()->contentPosition().y;
    openCategory(app_.state.selectedCategory, false);
    setSwipeArrowVisible(true);
}

void Wardrobe::dropItem(WardrobeItem& item, const eng::ImagePtr& node) {
    item.removed = true;
    scene_.physics->removeBody(node.get());
    eng::TweenProps fade;
    fade.alpha = 0;
    fade.time = kDropFadeMs;
    fade.onComplete = [weak = std::weak_ptr<eng::Image>(node)] {
        if (auto n = weak.lock()) n->removeSelf();
    };
    app_.engine.tweens.to(node, std::move(fade));
}

void Wardrobe::onItemCollision(const std::shared_ptr<WardrobeItem>& item, const eng::Collision& c) {
    if (c.phase != "began" || app_.state.selectedCategory.empty() || item->hit) return;
    auto node = item->node.lock();
    if (!node || node->removed()) return;
    // The item's own category: normally the selected one, but a second finger may have
    // opened another category while this item was on its way.
    const data::Category* category = kind_.category(item->category);
    if (!category) return;

    setSwipeArrowVisible(false);
    item->hit = true;
    node->onTouch = nullptr;  // the rest of this touch does nothing
    scene_.physics->clearCollisionHandler(node.get());

    const KeptOutfit before = keptOutfit();
    outfit_.empty(category->slots);  // the old set goes the moment the new one starts flying
    const std::vector<Flight> flights =
        flightsFor(*category, item->path, variant_, scene_.frameCentre, scene_.figureScale);
    const eng::Point start{node->x, node->y};
    const double startScale = std::fabs(node->xScale);
    flyToFigure(node, flights.front());
    if (!category->slots.empty()) wear(node, category->slots.front(), category->id, item->path);
    for (size_t i = 1; i < flights.size() && i < category->slots.size(); ++i) {
        auto copy = addItemCopy(node, item->path);
        if (!copy) continue;
        copy->x = start.x + kCopyShiftG * scene_.figureScale;
        copy->y = start.y;
        copy->xScale = flights[i].mirrored ? -startScale : startScale;
        copy->yScale = startScale;
        flyToFigure(copy, flights[i]);
        wear(copy, category->slots[i], category->id, item->path);
    }
    restack();
    if (onChange_) onChange_(before);
}

eng::ImagePtr Wardrobe::addItemCopy(const eng::ImagePtr& item, const std::string& path) {
    auto copy = app_.engine.display.newImage(&view_, path);
    if (copy) copy->rotation = item->rotation;
    return copy;
}

void Wardrobe::flyToFigure(const eng::ImagePtr& node, const Flight& f) {
    eng::TweenProps fly;
    fly.x = f.x;
    fly.y = f.y;
    fly.rotation = f.rotation;
    fly.time = kFlightMs;
    fly.onComplete = [weak = std::weak_ptr<eng::Image>(node), g = scene_.figureScale, f] {
        auto n = weak.lock();
        if (!n || n->removed()) return;
        applyArrivalScale(*n, g, f.factor);
        if (f.mirrorOnArrival) n->xScale = -n->xScale;
    };
    app_.engine.tweens.to(node, std::move(fly));
}

void Wardrobe::wearNow(const std::string& categoryId, const std::string& path) {
    const data::Category* category = kind_.category(categoryId);
    if (!category) return;
    outfit_.empty(category->slots);
    const std::vector<Flight> flights = flightsFor(*category, path, variant_, scene_.frameCentre, scene_.figureScale);
    for (size_t i = 0; i < flights.size() && i < category->slots.size(); ++i) {
        auto node = app_.engine.display.newImage(&view_, path);
        if (!node) return;
        const Flight& f = flights[i];
        node->x = f.x;
        node->y = f.y;
        node->rotation = f.rotation;
        if (f.mirrored) node->xScale = -node->xScale;
        applyArrivalScale(*node, scene_.figureScale, f.factor);
        if (f.mirrorOnArrival) node->xScale = -node->xScale;
        wear(node, category->slots[i], category->id, path);
    }
    restack();
}

void Wardrobe::wear(const eng::NodePtr& node, const std::string& slot, const std::string& category,
                    const std::string& picture) {
    node->onTap = [this, category](const eng::TapEvent& e) { return onWornItemTap(category, e); };
    outfit_.put(slot, node, category, picture);
}

bool Wardrobe::onWornItemTap(const std::string& category, const eng::TapEvent& e) {
    if (e.numTaps < 2) return true;
    const KeptOutfit before = keptOutfit();
    if (e.target) e.target->removeSelf();
    if (const data::Category* c = kind_.category(category)) outfit_.empty(c->slots);
    if (onChange_ && keptOutfit() != before) onChange_(before);
    return true;
}

}  // namespace app
