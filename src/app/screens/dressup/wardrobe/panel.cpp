#include "app/screens/dressup/wardrobe/panel.h"

#include <algorithm>

#include "app/data/tables/paint_pots.h"
#include "app/ui/buttons.h"
#include "app/ui/touch_size.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kPanelBackground = "images/game_tidewisp/bg.jpg";
constexpr const char* kBackButtonPicture = "images/back_button.png";
constexpr const char* kOkButtonPicture = "images/ok_button.png";
constexpr const char* kArrowPicture = "images/game/forward_arrow.png";
constexpr const char* kSwipePicture = "images/swipe-arrow.png";
constexpr double kEdgeLineWidth = 2;

// The item grid of the scroller: three columns, rows 15 apart, 45 from the sides.
constexpr double kItemHeightInset = 15;
constexpr double kColumnInset = 45;
constexpr double kRowGap = 15;
constexpr double kFirstRowTop = 15;
constexpr double kScrollExtra = 10;
constexpr int kColumns = 3;
// The pots stand a little smaller than clothes: a fifth of the list's height each.
constexpr double kPotFactor = 0.5;
// The palette button stands this far left of the OK button's centre, in button widths:
// the fourth in OK's row, after start again and undo (1.25 widths apart each).
constexpr double kPaintButtonShift = 3.75;
// Room kept free on each side of an item inside its cell, so that a wide picture neither
// meets the scroller's clipping edge nor its neighbour.
constexpr double kCellMargin = 3;

/// Half the width a cell of the grid offers: a side column reaches from the scroller's
/// edge, every column to halfway to the next column's centre.
double cellHalfWidth(double scrollerWidth) {
    return std::min(kColumnInset, (scrollerWidth / 2 - kColumnInset) / 2) - kCellMargin;
}

}  // namespace

WardrobePanel::WardrobePanel(App& app, const data::Kind& kind, eng::Group& layer, double s, Hooks hooks)
    : app_(app), kind_(kind), layer_(layer), hooks_(std::move(hooks)), geo_(wardrobeGeometry(app.device, s)) {}

eng::ImagePtr WardrobePanel::newPicture(eng::Group& parent, const std::string& path, double w, double h, double scale,
                                        double x, double y) {
    auto img = app_.engine.display.newImageRect(&parent, path, w, h);
    if (!img) return nullptr;
    img->xScale = img->yScale = scale;
    img->x = x;
    img->y = y;
    return img;
}

void WardrobePanel::build() {
    auto& display = app_.engine.display;
    // Over the whole visible area, letterbox strips included.
    backdrop_ =
        display.newRect(&layer_, app_.centerX(), app_.centerY(), app_.actualCWidth() + 2, app_.actualCHeight() + 2);
    backdrop_->id = "wardrobe_backdrop";
    backdrop_->fill = MASK_COLOR;
    backdrop_->alpha = 0;
    // While dressing the whitened scene beneath takes nothing.
    backdrop_->onTouch = [](const eng::TouchEvent&) { return true; };
    backdrop_->onTap = [](const eng::TapEvent&) { return true; };

    panel_ = display.newGroup(&layer_);
    panel_->x = geo_.restX;
    buildBackground();

    backButton_ =
        newButton160(display, &layer_, kBackButtonPicture, "home_button", CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE);
    if (backButton_) {
        backButton_->alpha = 0;
        backButton_->onTap = hooks_.onButtonTap;
    }
    // Built where the panel stands open, so that the hit areas are fitted to the screen.
    panel_->x = geo_.openX;
    buildCategoryButtons();
    buildArrows();
    buildPanelButtons();
    buildPaintButton();
    panel_->x = geo_.restX;
}

void WardrobePanel::buildBackground() {
    const double left = app_.cWidth() - geo_.panelWidth;
    // From its left edge to the visible area's right, top and bottom edges: on a screen of
    // another shape than the content area the panel does not stop short of the strips.
    const eng::ContentMetrics& m = app_.engine.display.metrics();
    const double top = m.screenOriginY, bottom = m.screenOriginY + m.actualHeight;
    const double width = std::max(geo_.panelWidth, m.screenOriginX + m.actualWidth - left);
    newPicture(*panel_, kPanelBackground, width, bottom - top, 1, left + width / 2, (top + bottom) / 2);
    auto line = app_.engine.display.newLine(panel_.get(), left, top, left, bottom);
    line->strokeWidth = kEdgeLineWidth;
    line->stroke = COLOR_WHITE;
}

void WardrobePanel::buildCategoryButtons() {
    for (const auto& c : kind_.categories) {
        const double x = geo_.buttonX(c.position);
        CategoryButton b{
            &c, newPicture(*panel_, c.offImage, kButtonPicture, kButtonPicture, geo_.buttonScale, x, geo_.buttonY),
            newPicture(*panel_, c.onImage, kButtonPicture, kButtonPicture, geo_.buttonScale, x, geo_.buttonY)};
        for (const auto& img : {b.off, b.on}) {
            if (!img) continue;
            img->id = c.id;
            img->onTap = [this](const eng::TapEvent& e) { return onCategoryTap(e); };
            // Down, away from the OK button above; the row's ends inward, leaving room for
            // the arrows beside them.
            const double inward = c.position == 1 ? 1 : c.position == 4 ? -1 : 0;
            growTouchTarget(app_, *img, inward, 1);
        }
        if (b.on) b.on->visible = false;
        buttons_.push_back(b);
    }
}

void WardrobePanel::buildArrows() {
    forwardArrow_ = newPicture(*panel_, kArrowPicture, kArrowWidth, kArrowHeight, geo_.arrowScale, geo_.forwardArrowX,
                               geo_.buttonY);
    if (forwardArrow_) {
        forwardArrow_->id = "page_forward_arrow";
        forwardArrow_->onTap = [this](const eng::TapEvent&) {
            showPage(page_ + 1);
            return true;
        };
    }
    backArrow_ =
        newPicture(*panel_, kArrowPicture, kArrowWidth, kArrowHeight, geo_.arrowScale, geo_.backArrowX, geo_.buttonY);
    if (backArrow_) {
        backArrow_->id = "page_back_arrow";
        backArrow_->xScale = -geo_.arrowScale;  // the same picture, pointing left
        backArrow_->visible = false;
        backArrow_->onTap = [this](const eng::TapEvent&) {
            showPage(page_ - 1);
            return true;
        };
    }
    if (forwardArrow_ && !hasSecondPage()) forwardArrow_->visible = false;
    // The arrows stand close beside the row's ends: each takes touches beside the row only.
    double rowLeft = 1e9, rowRight = -1e9;
    for (const auto& b : buttons_)
        if (b.off) {
            rowLeft = std::min(rowLeft, b.off->hitBounds().xMin);
            rowRight = std::max(rowRight, b.off->hitBounds().xMax);
        }
    const auto& m = app_.engine.display.metrics();
    if (forwardArrow_) keepHitBeside(app_, *forwardArrow_, rowRight, m.screenOriginX + app_.actualCWidth());
    if (backArrow_) keepHitBeside(app_, *backArrow_, m.screenOriginX, rowLeft);
}

void WardrobePanel::buildPanelButtons() {
    okButton_ = newButton160(app_.engine.display, panel_.get(), kOkButtonPicture, "scene_button", geo_.okX, geo_.okY);
    if (okButton_) {
        okButton_->onTap = hooks_.onButtonTap;
        growTouchTarget(app_, *okButton_, 1, -1);  // into the corner, away from the row below
    }
    swipeArrow_ =
        newPicture(*panel_, kSwipePicture, kSwipeWidth, kSwipeHeight, geo_.swipeScale, geo_.swipeX, geo_.swipeY);
    if (swipeArrow_) {
        swipeArrow_->id = "swipe_arrow";
        swipeArrow_->visible = false;
    }
}

void WardrobePanel::buildPaintButton() {
    // Beside the OK button, so that every kind (one page or two) reaches it from any page.
    const double x = geo_.okX - kPaintButtonShift * BUTTON_SCALE_160 * kButtonPicture;
    paintButton_.off =
        newButton160(app_.engine.display, panel_.get(), data::kPaintButtonOff, data::kPaintCategory, x, geo_.okY);
    paintButton_.on =
        newButton160(app_.engine.display, panel_.get(), data::kPaintButtonOn, data::kPaintCategory, x, geo_.okY);
    for (const auto& img : {paintButton_.off, paintButton_.on})
        if (img) img->onTap = [this](const eng::TapEvent& e) { return onCategoryTap(e); };
    if (paintButton_.on) paintButton_.on->visible = false;
}

bool WardrobePanel::hasSecondPage() const {
    for (const auto& c : kind_.categories)
        if (c.page == 1) return true;
    return false;
}

void WardrobePanel::showPage(int page) {
    page_ = hasSecondPage() ? std::clamp(page, 0, 1) : 0;
    showCategoryPage();
}

void WardrobePanel::showCategoryPage() {
    const bool paged = hasSecondPage();
    if (forwardArrow_) forwardArrow_->visible = paged && page_ == 0;
    if (backArrow_) backArrow_->visible = paged && page_ == 1;
    for (auto& b : buttons_) {
        if (b.off) b.off->visible = b.category->page == page_;
        if (b.on) b.on->visible = false;
    }
    if (paintButton_.off) paintButton_.off->visible = true;
    if (paintButton_.on) paintButton_.on->visible = false;
}

WardrobePanel::CategoryButton* WardrobePanel::buttonOf(const std::string& id) {
    for (auto& b : buttons_)
        if (b.category->id == id) return &b;
    return nullptr;
}

double WardrobePanel::scrollerFactor(const data::Category& c) const {
    return app_.device.isTablet ? c.tabletFactor : c.phoneFactor;
}

eng::ScrollViewOptions WardrobePanel::scrollerOptions() const {
    eng::ScrollViewOptions o;
    o.id = "clothesScroller";
    o.x = geo_.scrollerX;
    o.y = geo_.scrollerY;
    o.width = geo_.scrollerWidth;
    o.height = geo_.scrollerHeight;
    o.horizontalScrollDisabled = true;
    o.hideScrollBar = true;
    o.isBounceEnabled = false;
    o.backgroundColor = {1, 1, 1, 0};
    o.topPadding = o.bottomPadding = 10;
    o.friction = 0.975;
    return o;
}

bool WardrobePanel::onCategoryTap(const eng::TapEvent& e) {
    if (e.target) openCategory(e.target->id, true);
    return true;
}

void WardrobePanel::openCategory(const std::string& id, bool resetScroll) {
    const data::Category* c = kind_.category(id);
    const bool pots = id == data::kPaintCategory;
    if ((!c && !pots) || !panel_) return;
    if (resetScroll) app_.state.clothesScrollY = 0;
    if (scroller_) scroller_->removeSelf();
    scroller_ = eng::newScrollView(app_.engine, panel_.get(), scrollerOptions());
    // A lift after paging away reopens a category of the other page: show that page, so
    // that its marked button never lies over a button of this one.
    if (hasSecondPage() && c) page_ = c->page;
    showCategoryPage();
    if (CategoryButton* b = pots ? &paintButton_ : buttonOf(id)) {
        if (b->off) b->off->visible = false;
        if (b->on) b->on->visible = true;
    }
    app_.state.selectedCategory = id;
    if (c)
        fillScroller(*c);
    else
        fillPots();
    if (hooks_.onOpen) hooks_.onOpen(id);
    app_.playButtonAudio();
}

void WardrobePanel::fillPots() {
    const double w = geo_.scrollerWidth;
    const double columnX[kColumns] = {kColumnInset, w / 2, w - kColumnInset};
    const double cell = std::min((geo_.scrollerHeight / 2 - kItemHeightInset) * kPotFactor, 2 * cellHalfWidth(w));
    double rowTop = kFirstRowTop;
    int column = 0;
    for (const auto& pot : data::paintPots()) {
        auto item = app_.engine.display.newImageRect(&scroller_->content(), pot.picture, cell, cell);
        if (!item) continue;
        item->x = columnX[column];
        item->y = rowTop + cell / 2;
        item->id = data::kPaintCategory;
        if (hooks_.onItem) hooks_.onItem(item, data::kPaintCategory, pot.picture);
        if (++column == kColumns) {
            column = 0;
            rowTop += cell + kRowGap;
        }
    }
    scroller_->setScrollHeight(scroller_->content().localBounds().height() + kScrollExtra);
    scroller_->scrollToPosition(std::nullopt, app_.state.clothesScrollY, 0);
}

void WardrobePanel::fillScroller(const data::Category& c) {
    const auto it = kind_.catalog.find(c.id);
    if (it == kind_.catalog.end()) return;
    const double w = geo_.scrollerWidth;
    const double columnX[kColumns] = {kColumnInset, w / 2, w - kColumnInset};
    // Every item of a category is as tall as the cell, unless that would make it wider than
    // the cell: then it fits the cell's width and stands in the middle of its height.
    const double cellHeight = (geo_.scrollerHeight / 2 - kItemHeightInset) * scrollerFactor(c);
    const double cellWidth = 2 * cellHalfWidth(w);
    double rowTop = kFirstRowTop;
    int column = 0;
    for (const auto& path : it->second) {
        if (path.empty()) continue;
        auto item = app_.engine.display.newImage(&scroller_->content(), path);
        if (!item || item->height <= 0 || item->width <= 0) {
            if (item) item->removeSelf();
            continue;  // a missing picture takes no cell
        }
        const double scale = std::min(cellHeight / item->height, cellWidth / item->width);
        item->xScale = item->yScale = scale;
        item->x = columnX[column];
        item->y = rowTop + cellHeight / 2;
        item->id = c.id;
        if (hooks_.onItem) hooks_.onItem(item, c.id, path);
        if (++column == kColumns) {
            column = 0;
            rowTop += cellHeight + kRowGap;
        }
    }
    scroller_->setScrollHeight(scroller_->content().localBounds().height() + kScrollExtra);
    scroller_->scrollToPosition(std::nullopt, app_.state.clothesScrollY, 0);
}

}  // namespace app
