#include "app/screens/dressup/staging/stickers.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/data/tables/kinds.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kShelfId = "add_items_scroll_view";
constexpr const char* kStickerGroupId = "additional_item_group";
constexpr const char* kStickerId = "additional_item";
constexpr const char* kFriendsButton = "freundinnen_button";
constexpr const char* kChestButton = "additional_button";
constexpr const char* kPathField = "path";

constexpr double kShelfSideMargin = 100;  // the shelf is this much narrower than the visible width
constexpr double kShelfHeightShare = 0.18;
constexpr double kStickerInset = 10;  // a sticker's longer side is the shelf height less this
constexpr double kStickerLift = 5;    // stickers stand this far above the shelf's middle
constexpr double kScrollEndExtra = 50;
constexpr double kBandFadeDelayMs = 50, kBandFadeMs = 500;
constexpr double kFreeStickerScale = 0.3;
constexpr eng::Color kLineWhite{1, 1, 1, 1};

struct ShelfPlace {
    double width, height, centreX, centreY;
};

ShelfPlace shelfPlace(const App& app) {
    const double h = kShelfHeightShare * app.cHeight();
    return {app.actualCWidth() - kShelfSideMargin, h, app.centerX(), app.cHeight() - h / 2};
}

eng::ScrollViewOptions shelfOptions(const App& app) {
    const ShelfPlace p = shelfPlace(app);
    eng::ScrollViewOptions o;
    o.id = kShelfId;
    o.x = p.centreX;
    o.y = p.centreY;
    o.width = p.width;
    o.height = p.height;
    o.scrollWidth = 1000;
    o.scrollHeight = 800;
    o.friction = 0.975;
    o.horizontalScrollDisabled = false;
    o.verticalScrollDisabled = true;
    o.backgroundColor = {1, 1, 1, 0};
    o.hideScrollBar = false;
    o.isBounceEnabled = true;
    o.topPadding = 5;
    o.bottomPadding = 5;
    return o;
}

bool swallow(const eng::TapEvent&) { return true; }

/// A new, hidden and empty shelf on top of the toolbar; it takes the taps that miss its
/// stickers (touches it takes by itself, to scroll).
eng::ScrollViewPtr newShelf(App& app, eng::Group& toolbar) {
    auto shelf = eng::newScrollView(app.engine, &toolbar, shelfOptions(app));
    shelf->visible = false;
    shelf->onTap = swallow;
    return shelf;
}

/// The band: a pink strip the shelf's height across the whole visible width (the strips
/// beside the content of a wide phone too), white edges above and below; it keeps touches
/// and taps from the scene beneath.
eng::GroupPtr newBand(App& app, eng::Group& toolbar) {
    auto& display = app.engine.display;
    const ShelfPlace p = shelfPlace(app);
    auto band = display.newGroup(&toolbar);
    band->alpha = 0;
    const double width = app.actualCWidth() + 2, left = app.centerX() - width / 2;
    auto strip = display.newRect(band.get(), app.centerX(), p.centreY, width, p.height);
    strip->fill = COLOR_PINKY;
    strip->onTouch = [](const eng::TouchEvent&) { return true; };
    strip->onTap = swallow;
    for (const double y : {p.centreY - p.height / 2, p.centreY + p.height / 2}) {
        auto line = display.newLine(band.get(), left, y, left + width, y);
        line->stroke = kLineWhite;
        line->strokeWidth = 1;
    }
    return band;
}

/// The random spot of a new free sticker: around the content centre, the bounds cut
/// toward zero.
eng::Point freeStickerSpot(App& app) {
    auto& random = app.engine.random;
    const long xReach = static_cast<long>(std::trunc(app.cWidth() / 3));
    const long yUp = static_cast<long>(std::trunc(app.cHeight() / 4));
    const long yDown = static_cast<long>(std::trunc(app.cHeight() / 3));
    const double x = app.centerX() + static_cast<double>(random.range(-xReach, xReach));
    const double y = app.centerY() + static_cast<double>(random.range(-yUp, yDown));
    return {x, y};
}

}  // namespace

StickerShelf::StickerShelf(App& app, const StagingLayout& layout, eng::Group& view, eng::GroupPtr toolbar,
                           PinchZoomRotate& pinch)
    : app_(app), layout_(layout), view_(view), toolbar_(std::move(toolbar)), pinch_(pinch) {}

void StickerShelf::build() {
    if (!toolbar_) return;
    band_ = newBand(app_, *toolbar_);
    shelf_ = newShelf(app_, *toolbar_);
}

void StickerShelf::open(const std::string& buttonId) {
    if (!toolbar_) return;
    if (shelf_) shelf_->removeSelf();
    shelf_ = newShelf(app_, *toolbar_);

    const auto& all = data::TIDEWISP_ADDITIONALS();
    const auto entry = all.find(layout_.stickerEntry);
    if (entry == all.end() || (buttonId != kFriendsButton && buttonId != kChestButton)) return;
    const bool friends = buttonId == kFriendsButton;
    const auto& paths = friends ? entry->second.freundinnen : entry->second.other;
    const double spacing = friends ? layout_.friendsSpacing : layout_.chestSpacing;

    eng::ScrollView& shelf = *shelf_;
    const double shelfHeight = shelf.height * shelf.yScale;
    double lastX = 0, lastWidth = 0;
    bool any = false;
    for (const auto& path : paths) {
        auto sticker = app_.engine.display.newImage(&shelf.content(), path);
        if (!sticker || sticker->width <= 0 || sticker->height <= 0) continue;
        const double longer = sticker->width > sticker->height ? sticker->width : sticker->height;
        const double s = (shelfHeight - kStickerInset) / longer * layout_.shelfFactor(path);
        sticker->xScale = sticker->yScale = s;
        sticker->fields[kPathField] = path;
        const double width = sticker->width * s;
        sticker->x = any ? lastX + lastWidth + width + spacing : width + spacing;
        sticker->y = shelfHeight / 2 - kStickerLift;
        sticker->onTap = [this](const eng::TapEvent& e) { return addFreeSticker(e); };
        lastX = sticker->x;
        lastWidth = width;
        any = true;
    }
    if (any) shelf.setScrollWidth(lastX + kScrollEndExtra);

    eng::TweenProps fade;
    fade.alpha = 1;
    fade.delay = kBandFadeDelayMs;
    fade.time = kBandFadeMs;
    fade.easing = eng::Easing::InQuad;
    fade.onComplete = [weak = std::weak_ptr<eng::ScrollView>(shelf_)] {
        if (auto s = weak.lock(); s && !s->removed()) s->visible = true;
    };
    app_.engine.tweens.to(band_, std::move(fade));
}

bool StickerShelf::addFreeSticker(const eng::TapEvent& e) {
    if (!e.target) return true;
    const auto path = e.target->fields.find(kPathField);
    if (path == e.target->fields.end()) return true;
    const std::string file = path->second;  // a copy: the shelf may be rebuilt meanwhile

    auto& display = app_.engine.display;
    auto group = display.newGroup(&view_);
    group->id = kStickerGroupId;
    if (auto image = display.newImage(group.get(), file)) {
        image->id = kStickerId;
        image->xScale = image->yScale = kFreeStickerScale;
        const eng::Point spot = freeStickerSpot(app_);
        image->x = spot.x;
        image->y = spot.y;
    }
    pinch_.install(group);
    group->onTap = [this, weak = std::weak_ptr<eng::Group>(group)](const eng::TapEvent& tap) {
        return onFreeStickerTap(weak, tap);
    };
    if (toolbar_) toolbar_->toFront();
    return true;
}

bool StickerShelf::onFreeStickerTap(const std::weak_ptr<eng::Group>& sticker, const eng::TapEvent& e) {
    if (e.numTaps < 2) return true;
    // Removal drops its touch and tap handling and frees the image with it; its resting
    // fingers go too.
    if (auto group = sticker.lock()) {
        pinch_.release(group.get());
        group->removeSelf();
    }
    return true;
}

}  // namespace app
