// The wardrobe's panel: its build, its slide in and out and its categories, and the
// order of the worn items on the figure.
#include "app/screens/dressup/wardrobe/wardrobe.h"

#include <utility>

#include "engine/engine.h"

namespace app {
namespace {

constexpr double kPanelInMs = 1000, kPanelOutMs = 750;
constexpr double kBackdropInMs = 1000, kBackdropOutMs = 500;
constexpr double kBackButtonFadeMs = 300;

}  // namespace

Wardrobe::Wardrobe(App& app, const data::Kind& kind, const DressUpScene& scene, eng::Group& view, std::string variant,
                   std::function<bool(const eng::TapEvent&)> onPanelButtonTap)
    : app_(app),
      kind_(kind),
      scene_(scene),
      view_(view),
      variant_(std::move(variant)),
      onPanelButtonTap_(std::move(onPanelButtonTap)),
      layer_(std::make_shared<eng::Group>()),
      outfit_(kind.slots),
      paint_(std::make_unique<WardrobePaint>(app, kind, view, outfit_, [this] {
          // A lifted pot leaves a fresh one in its cell, the list staying where it was.
          if (panel_ && panel_->scroller()) app_.state.clothesScrollY = panel_->scroller()->contentPosition().y;
          openCategory(app_.state.selectedCategory, false);
      })) {
    paint_->setChange([this](const std::function<bool()>& paint) {
        const KeptOutfit before = keptOutfit();
        if (!paint()) return false;
        if (onChange_ && keptOutfit() != before) onChange_(before);
        return true;
    });
}

void Wardrobe::start() {
    if (panel_) return;
    WardrobePanel::Hooks hooks;
    hooks.onButtonTap = [this](const eng::TapEvent& e) { return onPanelButtonTap_(e); };
    hooks.onItem = [this](const eng::ImagePtr& item, const std::string& category, const std::string& path) {
        prepareItem(item, category, path);
    };
    hooks.onOpen = [this](const std::string& category) {
        if (category == data::kPaintCategory) paint_->readMasks();
    };
    panel_ = std::make_unique<WardrobePanel>(app_, kind_, *layer_, scene_.layoutScale, std::move(hooks));
    panel_->build();
    addStartAgainButton();
    slide(true);
    openCategory(kind_.firstCategory, true);
    app_.state.selectedCategory = kind_.firstCategory;
    // An outfit carried into a screen built anew lies where dropped items lie: above the
    // panel and the hotspot, in the kind's order.
    for (const auto& item : wornItems()) item->toFront();
    restack();
}

void Wardrobe::slide(bool open) {
    open_ = open;
    if (!panel_) return;
    auto& tweens = app_.engine.tweens;
    const WardrobeGeometry& geo = panel_->geometry();
    eng::TweenProps glide, backdrop, back;
    glide.easing = open ? eng::Easing::OutQuad : eng::Easing::InQuad;
    glide.x = open ? geo.openX : geo.restX;
    glide.time = open ? kPanelInMs : kPanelOutMs;
    backdrop.alpha = open ? 1 : 0;
    backdrop.time = open ? kBackdropInMs : kBackdropOutMs;
    back.alpha = open ? 1 : 0;
    back.time = kBackButtonFadeMs;
    if (open) {
        // The back button appears once the panel has arrived.
        glide.onComplete = [&tweens, button = std::weak_ptr<eng::Image>(panel_->backButton()), back] {
            if (auto b = button.lock()) tweens.to(b, back);
        };
    } else if (panel_->backButton()) {
        tweens.to(panel_->backButton(), back);
    }
    tweens.to(panel_->panelGroup(), std::move(glide));
    tweens.to(panel_->backdrop(), std::move(backdrop));
    if (open) {
        // The scene is whitened and out of reach; the figure stands above it in full colour.
        layer_->toFront();
        if (scene_.figureFrame) scene_.figureFrame->toFront();
        if (scene_.hotspot) scene_.hotspot->toFront();
    }
}

void Wardrobe::openCategory(const std::string& id, bool resetScroll) {
    if (panel_) panel_->openCategory(id, resetScroll);
}

void Wardrobe::restack() {
    const auto& frame = scene_.figureFrame;
    // Items that belong behind the figure: below the frame in the view, or below the
    // figure while the frame holds the outfit for its snapshot.
    for (const auto& slot : kind_.behindFigure) {
        const WornItem* worn = outfit_.at(slot);
        if (!worn || !frame) continue;
        if (worn->node->parent() == frame.get())
            worn->node->toBack();
        else
            frame->toFront();
    }
    for (const auto& slot : kind_.layering)
        if (const WornItem* worn = outfit_.at(slot)) worn->node->toFront();
}

std::vector<eng::NodePtr> Wardrobe::wornItems() const {
    std::vector<eng::NodePtr> items;
    for (const auto& [slot, worn] : outfit_.entries())
        if (worn.node && !worn.node->removed()) items.push_back(worn.node);
    return items;
}

void Wardrobe::showWorn() {
    for (const auto& item : wornItems()) {
        item->visible = true;
        item->toFront();
    }
    restack();
}

}  // namespace app
