#include "app/screens/dressup/staging/stickers.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
// A finger on a shelf sticker decides after this many units: up lifts, sideways scrolls.
constexpr double kDecideDistance = 8;
// A random spot that is not clear is drawn again this often before a clear one is searched.
constexpr int kSpotDraws = 40;
constexpr int kSearchSteps = 24;     // candidates per side of the search grid
constexpr double kBackVolume = 0.5;  // the small sound of a sticker put back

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
    pendingTouch_ = -1;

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
        sticker->onTouch = [this, weak = std::weak_ptr<eng::Node>(sticker)](const eng::TouchEvent& e) {
            auto node = weak.lock();
            return node && onShelfStickerTouch(node, e);
        };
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
    newFreeSticker(file, {}, true);
    return true;
}

eng::GroupPtr StickerShelf::newFreeSticker(const std::string& file, eng::Point spot, bool randomSpot) {
    PlacedSticker sticker;
    sticker.picture = file;
    sticker.image = Placing{spot.x, spot.y, kFreeStickerScale, kFreeStickerScale, 0};
    auto group = placeSticker(sticker);
    if (!group) return group;
    if (randomSpot)
        for (const auto& child : group->children())
            if (child->id == kStickerId) {
                // The picture's size decides which spots are clear.
                const eng::Point p = tappedSpot(child->width * kFreeStickerScale, child->height * kFreeStickerScale);
                child->x = p.x;
                child->y = p.y;
            }
    if (hooks_.placed) hooks_.placed(group);
    return group;
}

eng::GroupPtr StickerShelf::placeSticker(const PlacedSticker& sticker) {
    auto& display = app_.engine.display;
    auto group = display.newGroup(&view_);
    group->id = kStickerGroupId;
    if (auto image = display.newImage(group.get(), sticker.picture)) {
        image->id = kStickerId;
        image->xScale = sticker.image.xScale;
        image->yScale = sticker.image.yScale;
        image->rotation = sticker.image.rotation;
        image->x = sticker.image.x;
        image->y = sticker.image.y;
        image->fields[kPathField] = sticker.picture;
    }
    group->x = sticker.group.x;
    group->y = sticker.group.y;
    group->xScale = sticker.group.xScale;
    group->yScale = sticker.group.yScale;
    group->rotation = sticker.group.rotation;
    pinch_.install(group);
    group->onTap = [this, weak = std::weak_ptr<eng::Group>(group)](const eng::TapEvent& tap) {
        return onFreeStickerTap(weak, tap);
    };
    if (toolbar_) toolbar_->toFront();
    return group;
}

bool StickerShelf::isFreeSticker(const eng::Node& node) { return node.id == kStickerGroupId; }

std::optional<PlacedSticker> StickerShelf::describe(const eng::Group& group) {
    if (!isFreeSticker(group)) return std::nullopt;
    for (const auto& child : group.children()) {
        const auto path = child->fields.find(kPathField);
        if (child->id != kStickerId || path == child->fields.end()) continue;
        return PlacedSticker{path->second,
                             {child->x, child->y, child->xScale, child->yScale, child->rotation},
                             {group.x, group.y, group.xScale, group.yScale, group.rotation}};
    }
    return std::nullopt;
}

bool StickerShelf::spotIsClear(eng::Point p, double w, double h) const {
    const auto& m = app_.engine.display.metrics();
    const double left = p.x - w / 2, right = p.x + w / 2, top = p.y - h / 2, bottom = p.y + h / 2;
    const ShelfPlace shelf = shelfPlace(app_);
    if (left < m.screenOriginX || right > m.screenOriginX + app_.actualCWidth() || top < m.screenOriginY ||
        bottom > shelf.centreY - shelf.height / 2)
        return false;
    if (!faces_) return true;
    for (const Disc& face : faces_()) {
        // The rectangle's point nearest the face's centre.
        const double nx = std::clamp(face.centre.x, left, right), ny = std::clamp(face.centre.y, top, bottom);
        if (std::hypot(nx - face.centre.x, ny - face.centre.y) < face.radius) return false;
    }
    return true;
}

eng::Point StickerShelf::tappedSpot(double w, double h) {
    const eng::Point first = freeStickerSpot(app_);
    if (spotIsClear(first, w, h)) return first;
    for (int i = 1; i < kSpotDraws; ++i)
        if (const eng::Point p = freeStickerSpot(app_); spotIsClear(p, w, h)) return p;
    // The scene is crowded where stickers usually go: the clear spot nearest the first one
    // on a grid over the visible area above the shelf.
    const auto& m = app_.engine.display.metrics();
    const ShelfPlace shelf = shelfPlace(app_);
    const double x0 = m.screenOriginX + w / 2, x1 = m.screenOriginX + app_.actualCWidth() - w / 2;
    const double y0 = m.screenOriginY + h / 2, y1 = shelf.centreY - shelf.height / 2 - h / 2;
    eng::Point best = first;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kSearchSteps; ++i)
        for (int j = 0; j <= kSearchSteps; ++j) {
            const eng::Point p{x0 + (x1 - x0) * i / kSearchSteps, y0 + (y1 - y0) * j / kSearchSteps};
            const double d = std::hypot(p.x - first.x, p.y - first.y);
            if (d < bestDistance && spotIsClear(p, w, h)) {
                best = p;
                bestDistance = d;
            }
        }
    if (bestDistance < std::numeric_limits<double>::infinity()) return best;
    // Faces everywhere (a figure zoomed over the whole scene): on the visible area above
    // the shelf at least.
    return {std::clamp(first.x, x0, std::max(x0, x1)), std::clamp(first.y, y0, std::max(y0, y1))};
}

bool StickerShelf::onShelfStickerTouch(const eng::NodePtr& sticker, const eng::TouchEvent& e) {
    auto& input = app_.engine.input;
    switch (e.phase) {
        case eng::TouchPhase::Began:
            if (pendingTouch_ != -1) return false;  // a second finger scrolls, as on the shelf
            pendingTouch_ = e.id;
            // Held without counting as a drag: a short touch stays a tap on the sticker.
            input.setFocus(sticker, e.id, false);
            return true;
        case eng::TouchPhase::Moved: {
            if (e.id != pendingTouch_) return false;
            const double dx = e.x - e.xStart, dy = e.y - e.yStart;
            if (std::hypot(dx, dy) < kDecideDistance) return true;
            pendingTouch_ = -1;
            input.setFocus(nullptr, e.id);
            if (-dy > std::abs(dx)) {
                // Up and out: a copy under the finger, which drags it on from here.
                const auto path = sticker->fields.find(kPathField);
                if (path == sticker->fields.end()) return true;
                auto group = newFreeSticker(path->second, {e.x, e.y}, false);
                eng::TouchEvent began;
                began.phase = eng::TouchPhase::Began;
                began.id = e.id;
                began.x = began.xStart = e.x;
                began.y = began.yStart = e.y;
                began.target = group;
                pinch_.touch(group, began);
                if (const auto& dots = pinch_.dots(group.get()); !dots.empty())
                    input.setFocus(dots.back()->circle, e.id);  // a drag now, never a tap
                return true;
            }
            // Sideways: the shelf scrolls, from where the finger landed.
            if (shelf_ && shelf_->onTouch) {
                eng::TouchEvent began = e;
                began.phase = eng::TouchPhase::Began;
                began.x = e.xStart;
                began.y = e.yStart;
                began.target = shelf_;
                shelf_->onTouch(began);
                eng::TouchEvent moved = e;
                moved.target = shelf_;
                shelf_->onTouch(moved);
            }
            return true;
        }
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            if (e.id != pendingTouch_) return false;
            pendingTouch_ = -1;
            input.setFocus(nullptr, e.id);
            return true;
    }
    return false;
}

bool StickerShelf::overOpenShelf(eng::Point p) const {
    if (!toolbar_ || !toolbar_->isShown() || !band_ || band_->alpha <= 0 || !shelf_ || !shelf_->isShown()) return false;
    const ShelfPlace shelf = shelfPlace(app_);
    return p.y >= shelf.centreY - shelf.height / 2;
}

void StickerShelf::released(const eng::GroupPtr& target, const eng::TouchEvent& e) {
    if (!target || target->removed() || target->id != kStickerGroupId) return;
    for (const auto& dot : pinch_.dots(target.get()))
        if (dot->hasFocus) return;  // another finger still holds it
    if (!overOpenShelf({e.x, e.y})) return;
    if (hooks_.deleting) hooks_.deleting(target);
    pinch_.release(target.get());
    target->removeSelf();
    app_.playButtonAudio(kBackVolume);
}

bool StickerShelf::onFreeStickerTap(const std::weak_ptr<eng::Group>& sticker, const eng::TapEvent& e) {
    if (e.numTaps < 2) return true;
    // Removal drops its touch and tap handling and frees the image with it; its resting
    // fingers go too.
    if (auto group = sticker.lock()) {
        if (hooks_.deleting) hooks_.deleting(group);
        pinch_.release(group.get());
        group->removeSelf();
    }
    return true;
}

}  // namespace app
