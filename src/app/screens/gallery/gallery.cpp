#include "app/screens/gallery/gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "app/photos/photo_files.h"
#include "app/screens/gallery/photo_cell.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"

namespace app {
namespace {

constexpr const char* BACKGROUND = "images/game_tidewisp/bg.jpg";
constexpr double BACKGROUND_SIZE = 1536;
constexpr const char* SHADOW = "images/game/scenes/scene_small/shadow.png";
constexpr double SHADOW_WIDTH = 149, SHADOW_HEIGHT = 111, SHADOW_GROWTH = 1.1, SHADOW_OFFSET = 1;
constexpr const char* BACK_BUTTON = "images/back_button.png";

constexpr double SCROLLER_SHARE = 0.85, SCROLLER_SHIFT_X = 15;
constexpr double SCROLL_WIDTH = 1000, SCROLL_HEIGHT = 800, SCROLL_FRICTION = 0.975, SCROLL_TOP_MARGIN = 5;

constexpr double BUILD_DELAY = 100;
constexpr double FADE_STEP = 300, SHADOW_FADE = 200, THUMBNAIL_FADE = 250;
constexpr double PULSE_SCALE = 1.1, PULSE_UP = 450, PULSE_DOWN = 450;
constexpr double ZOOM_SCALE = 1.1, ZOOM_DELAY = 100, ZOOM_TIME = 400;
constexpr double LEAVE_REMOVAL = PAGE_TRANSITION_TIME + 100;

/// Rows around the visible ones whose pictures are loaded ahead; pictures further away are
/// let go. So at most the visible rows and one row on each side hold pixels, as many as a
/// gallery of a few photos, however long the grid.
constexpr int PRELOAD_ROWS = 1, RELEASE_ROWS = PRELOAD_ROWS;
// Folder entries looked at in one go while the grid grows (one open of each photo), side
// by side on the grid's work team once a share has TEAM_ENTRIES entries or more.
constexpr size_t GROW_ENTRIES = 256, TEAM_ENTRIES = 128;

}  // namespace

eng::Point GalleryGrid::centre(int n) const {
    const double w = cellWidth();
    const double x = n % 2 == 1 ? (w + GAP) / 2 + GAP / 2 : width - w / 2 - GAP / 2;
    return {x, cellHeight() / 2 + 20 + row(n) * (cellHeight() + GAP)};
}

void cacheGalleryThumbnail(App& app, const std::string& name, const eng::TexturePtr& picture) {
    galleryThumbnailWork(app, name, picture)();
}

std::function<void()> galleryThumbnailWork(App& app, const std::string& name, const eng::TexturePtr& picture) {
    const double cellHeight = GalleryGrid{SCROLLER_SHARE * app.cWidth()}.cellHeight();
    const double ppu = app.engine.display.metrics().pixelsPerUnit;
    return [&engine = app.engine, documents = app.engine.documents, name, picture, cellHeight, ppu] {
        const auto photo = inspectPhoto(documents, name);
        if (!photo || !picture || picture->width() != photo->width || picture->height() != photo->height) return;
        ThumbnailCache(engine, documents)
            .store(*photo, picture, thumbnailPixels(photo->width, photo->height, cellHeight, ppu));
    };
}

GalleryScreen::GalleryScreen(App& a) : AppScreen(a), thumbnails_(a.engine) {
    // Loading the gallery makes sure its folders exist, as start-up does.
    if (app.engine.documents.enter())
        for (const char* folder : GALLERY_FOLDERS) app.engine.documents.makeDir(folder);
}

void GalleryScreen::create(const eng::Value&) {
    if (auto bg = display().newImageRect(&view(), BACKGROUND, BACKGROUND_SIZE, BACKGROUND_SIZE)) {
        const double cover = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
        bg->xScale = bg->yScale = cover;
        bg->x = app.centerX();
        bg->y = app.centerY();
    }

    eng::ScrollViewOptions o;
    o.id = "gallerySceneScroller";
    o.x = app.centerX() + SCROLLER_SHIFT_X;
    o.y = app.centerY();
    o.width = SCROLLER_SHARE * app.cWidth();
    o.height = SCROLLER_SHARE * app.cHeight();
    o.scrollWidth = SCROLL_WIDTH;
    o.scrollHeight = SCROLL_HEIGHT;
    o.friction = SCROLL_FRICTION;
    o.horizontalScrollDisabled = true;
    o.verticalScrollDisabled = false;
    o.backgroundColor = SELECT_SCENE_SCROLL_VIEW_BG_COLOR;
    o.hideScrollBar = false;
    o.isBounceEnabled = true;
    o.topPadding = SCROLL_TOP_MARGIN;
    o.bottomPadding = 0;
    scroller_ = eng::newScrollView(app.engine, &view(), o);
    grid_.width = o.width;

    if (auto back =
            newButton160(display(), &view(), BACK_BUTTON, "back_button", CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE)) {
        back->onTap = [this](const eng::TapEvent& e) { return onTap(e); };
    }
}

void GalleryScreen::show(eng::Phase phase) {
    if (phase != eng::Phase::Did) return;
    // A quick return can show this instance again before its removal: start afresh.
    clearGrid();
    buildTimer_ = after(BUILD_DELAY, [this] {
        buildTimer_ = 0;
        buildGrid();
    });
}

void GalleryScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    leaving_ = true;
    app.engine.tweens.cancelAll();
    if (buildTimer_) app.engine.scheduler.cancel(buildTimer_);
    buildTimer_ = 0;
    if (frameListener_) app.engine.scheduler.removeFrameListener(frameListener_);
    frameListener_ = 0;
    team_.reset();  // the grid grows no more
}

void GalleryScreen::clearGrid() {
    for (Cell& cell : cells_) {
        if (cell.shadow) cell.shadow->removeSelf();
        cell.thumbnail->removeSelf();
    }
    cells_.clear();
    folder_.reset();
    team_.reset();
    pulse_.clear();
    pulseTween_ = 0;
    built_ = pruned_ = leaving_ = opening_ = false;
}

std::optional<eng::Value> GalleryScreen::saveLayout() {
    eng::Value saved = eng::Value::object();
    if (scroller_) saved.set("scrollY", scroller_->contentPosition().y);
    return saved;
}

void GalleryScreen::restoreLayout(const eng::Value& saved) {
    if (saved.get("scrollY").isNumber()) carriedScrollY_ = saved.get("scrollY").asNumber();
    if (built_ && carriedScrollY_ && scroller_) scroller_->scrollToPosition(std::nullopt, *carriedScrollY_, 0);
}

void GalleryScreen::buildGrid() {
    // The cells down to a screenful below where the grid is scrolled come now, the rest a
    // share each frame (growGrid): a gallery of thousands shows its first screen at once.
    folder_.emplace(app.engine.documents);  // one descriptor for every photo's look
    const double pitch = grid_.cellHeight() + GalleryGrid::GAP;
    const double bottom = -app.state.galleryScrollY + 2 * scroller_->options().height;
    const double rows = pitch > 0 ? std::clamp(std::ceil(bottom / pitch), 0.0, 1e6) : 0;
    addCells(2 * (static_cast<size_t>(rows) + PRELOAD_ROWS + 1));
    fitScrollHeight();
    scroller_->scrollToPosition(std::nullopt, carriedScrollY_.value_or(app.state.galleryScrollY), 0);
    built_ = true;
    fadeInFirstScreenful();
    loadCellsNearView();
    if (!folder_) team_.reset();  // built in one go
    startPulse();
    frameListener_ = app.engine.scheduler.addFrameListener([this] { keepPicturesNearView(); }, guard());
}

void GalleryScreen::addCells(size_t cells) {
    if (!folder_) return;
    // At least a few hundred entries at once: a small gallery is built in one go. The
    // entries are looked at side by side, a share at a time that cannot give more cells
    // than are wanted, so the grid ends where looking at them one by one would end it.
    // The folder's names are read as far as they are looked at.
    std::vector<std::optional<PhotoInfo>> photos;
    for (size_t looked = 0; folder_ && (cells_.size() < cells || looked < GROW_ENTRIES);) {
        const size_t share = std::max(looked < GROW_ENTRIES ? GROW_ENTRIES - looked : 0,
                                      cells > cells_.size() ? cells - cells_.size() : 0);
        const std::vector<std::string> names = folder_->nextNames(share);
        photos.assign(names.size(), std::nullopt);
        const PhotoFolder& folder = *folder_;
        const auto look = [&](size_t k) { photos[k] = inspectPhoto(folder, names[k]); };
        // A long folder gets the team for as long as the grid grows; a short one is looked
        // at here, quicker than threads could be woken.
        if (!team_ && names.size() >= TEAM_ENTRIES) {
            const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
            team_ = std::make_unique<WorkTeam>(std::min(MAX_CACHED_THUMBNAIL_THREADS, cores) - 1);
        }
        if (team_)
            team_->run(names.size(), look);
        else
            for (size_t k = 0; k < names.size(); ++k) look(k);
        looked += names.size();
        for (auto& photo : photos)
            if (photo) addCell(std::move(*photo));
        if (names.size() < share) folder_.reset();  // every entry looked at
    }
}

eng::ImagePtr GalleryScreen::newShadow(eng::Group* content) {
    // The shadow's file is looked up once a grid: every cell shows the same picture.
    if (!shadowLooked_) {
        shadowLooked_ = true;
        eng::ImagePtr first = display().newImageRect(content, SHADOW, SHADOW_WIDTH, SHADOW_HEIGHT);
        shadowPicture_ = first ? first->texture : nullptr;
        return first;
    }
    if (!shadowPicture_) return nullptr;
    auto shadow = std::make_shared<eng::Image>();
    shadow->imagePath = SHADOW;
    shadow->resolvedFile = shadowPicture_->file();
    shadow->width = SHADOW_WIDTH;
    shadow->height = SHADOW_HEIGHT;
    shadow->texture = shadowPicture_;
    content->insert(shadow);
    return shadow;
}

void GalleryScreen::growGrid() {
    if (!folder_) return;
    addCells(0);
    fitScrollHeight();
    if (!folder_) team_.reset();  // every entry looked at
}

void GalleryScreen::addCell(PhotoInfo photo) {
    const int n = static_cast<int>(cells_.size()) + 1;
    const eng::Point at = grid_.centre(n);
    const double w = grid_.cellWidth(), h = grid_.cellHeight();
    eng::Group* content = &scroller_->content();

    Cell cell;
    cell.shadow = newShadow(content);
    if (cell.shadow) {
        cell.shadow->xScale = cell.shadow->yScale = w / SHADOW_WIDTH * SHADOW_GROWTH;
        cell.shadow->x = at.x + SHADOW_OFFSET;
        cell.shadow->y = at.y + SHADOW_OFFSET;
        cell.shadow->alpha = 0;
    }

    cell.thumbnail = display().newContainer(content, w, h);
    cell.thumbnail->id = "image";
    cell.thumbnail->fields["path"] = PhotoFiles::photoPath(photo.name);
    cell.thumbnail->x = at.x;
    cell.thumbnail->y = at.y;
    cell.thumbnail->alpha = 0;
    cell.thumbnail->onTap = [this](const eng::TapEvent& e) { return onTap(e); };

    // The photo at its natural size, scaled to the cell height; its pixels come later and
    // at the size shown, so the picture's own size is what the header declares.
    cell.picture = newPhotoPicture(app.engine.documents, cell.thumbnail->fields["path"], photo.width, photo.height,
                                   h / photo.height);
    cell.thumbnail->insert(cell.picture);
    cell.pixels = thumbnailPixels(photo.width, photo.height, h, app.engine.display.metrics().pixelsPerUnit);

    cell.photo = std::move(photo);
    cells_.push_back(std::move(cell));
}

void GalleryScreen::fadeIn(Cell& cell, double delayMs) {
    cell.fading = true;
    auto& tweens = app.engine.tweens;
    if (cell.shadow)
        tweens.to(cell.shadow, {.alpha = 1, .time = SHADOW_FADE, .delay = delayMs, .easing = eng::Easing::InQuad});
    tweens.to(cell.thumbnail, {.alpha = 1, .time = THUMBNAIL_FADE, .delay = delayMs, .easing = eng::Easing::InQuad});
}

void GalleryScreen::fadeInFirstScreenful() {
    // The first screenful appears one cell after the other; the cells below wait until they
    // come into view (fadeInArrivals), or a long grid would stay blank for minutes.
    const auto [first, last] = visibleRows();
    int k = 0;
    for (int i = std::max(0, 2 * first); i < static_cast<int>(cells_.size()) && i <= 2 * last + 1; ++i)
        fadeIn(cells_[static_cast<size_t>(i)], ++k * FADE_STEP);
}

void GalleryScreen::fadeInArrivals(int firstRow, int lastRow) {
    for (int i = std::max(0, 2 * firstRow); i < static_cast<int>(cells_.size()) && i <= 2 * lastRow + 1; ++i)
        if (!cells_[static_cast<size_t>(i)].fading) fadeIn(cells_[static_cast<size_t>(i)], 0);
}

void GalleryScreen::fitScrollHeight() {
    // The scroll height starts at its initial value and grows with the grid.
    const eng::Bounds b = scroller_->content().localBounds();
    if (!b.empty) scroller_->setScrollHeight(std::max(SCROLL_HEIGHT, b.yMax));
}

// ---- the invitation pulse ----

void GalleryScreen::startPulse() {
    // Only a gallery of one or two photos invites to a tap; the photos pulse in turn.
    static const std::vector<PulseStep> kOne = {{0, 1000}};
    static const std::vector<PulseStep> kTwo = {{0, 1000}, {1, 750}};
    if (cells_.size() == 1)
        pulse_ = kOne;
    else if (cells_.size() == 2)
        pulse_ = kTwo;
    else
        return;
    pulse(0);
}

void GalleryScreen::pulse(size_t step) {
    if (leaving_ || pulse_.empty()) return;
    const PulseStep& s = pulse_[step % pulse_.size()];
    const std::weak_ptr<eng::Container> weak = cells_[s.cell].thumbnail;
    const eng::Guard alive = guard();
    const size_t next = (step + 1) % pulse_.size();
    pulseTween_ =
        app.engine.tweens.to(cells_[s.cell].thumbnail, {.xScale = PULSE_SCALE,
                                                        .yScale = PULSE_SCALE,
                                                        .time = PULSE_UP,
                                                        .delay = s.waitMs,
                                                        .easing = eng::Easing::InQuad,
                                                        .onComplete = [this, weak, alive, next] {
                                                            auto thumbnail = weak.lock();
                                                            if (alive.expired() || !thumbnail) return;
                                                            pulseTween_ = app.engine.tweens.to(
                                                                thumbnail, {.xScale = 1,
                                                                            .yScale = 1,
                                                                            .time = PULSE_DOWN,
                                                                            .easing = eng::Easing::OutQuad,
                                                                            .onComplete = [this, alive, next] {
                                                                                if (!alive.expired()) pulse(next);
                                                                            }});
                                                        }});
}

void GalleryScreen::stopPulse() {
    if (pulseTween_) app.engine.tweens.cancel(pulseTween_);
    pulseTween_ = 0;
    pulse_.clear();
}

// ---- pictures near the view ----

std::pair<int, int> GalleryScreen::visibleRows() const {
    if (cells_.empty()) return {0, -1};
    const int rows = GalleryGrid::row(static_cast<int>(cells_.size())) + 1;
    const double top = -scroller_->contentPosition().y - scroller_->options().topPadding;
    const double bottom = top + scroller_->options().height;
    const double pitch = grid_.cellHeight() + GalleryGrid::GAP;
    if (!(pitch > 0)) return {0, -1};
    // A finger far away can scroll the content anywhere: row numbers are clamped to the
    // grid (with one to spare on each side) before they become whole numbers.
    const auto rowAt = [rows](double r) {
        return std::isnan(r) ? -2 : static_cast<int>(std::clamp(r, -2.0, double(rows) + 1));
    };
    const int first = std::max(0, rowAt(std::floor((top - grid_.rowBottom(0)) / pitch)) + 1);
    const int last = std::min(rows - 1, rowAt(std::ceil((bottom - grid_.rowTop(0)) / pitch)) - 1);
    return {first, last};
}

void GalleryScreen::loadCellsNearView() {
    // The rows around the view too: side by side they cost the screenful no more time,
    // one a frame afterwards they would.
    const auto [first, last] = visibleRows();
    if (first > last) return;
    std::vector<Cell*> missing;
    std::vector<ThumbnailCache::Wanted> wanted;
    const int end = 2 * (last + PRELOAD_ROWS) + 1;
    for (int i = std::max(0, 2 * (first - PRELOAD_ROWS)); i < static_cast<int>(cells_.size()) && i <= end; ++i) {
        Cell& cell = cells_[static_cast<size_t>(i)];
        if (cell.picture->texture || cell.failed) continue;
        missing.push_back(&cell);
        wanted.push_back({&cell.photo, cell.pixels});
    }
    const std::vector<eng::TexturePtr> pictures = thumbnails_.loadAll(wanted, team_.get());
    for (size_t k = 0; k < missing.size(); ++k) {
        missing[k]->picture->texture = pictures[k];
        missing[k]->failed = !pictures[k];  // a broken file stays an empty cell
    }
}

void GalleryScreen::loadPicture(Cell& cell) {
    cell.picture->texture = thumbnails_.load(cell.photo, cell.pixels);
    cell.failed = !cell.picture->texture;
}

void GalleryScreen::keepPicturesNearView() {
    if (!built_ || leaving_) return;
    growGrid();
    if (cells_.empty()) return;
    const auto [first, last] = visibleRows();
    fadeInArrivals(first, last);
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int r = GalleryGrid::row(static_cast<int>(i) + 1);
        if (cells_[i].picture->texture && (r < first - RELEASE_ROWS || r > last + RELEASE_ROWS))
            cells_[i].picture->texture.reset();
    }
    if (nextMissingPicture(first, last)) return;
    for (int d = 1; d <= PRELOAD_ROWS; ++d)
        if (nextMissingPicture(last + d, last + d) || nextMissingPicture(first - d, first - d)) return;
    if (!pruned_ && !folder_) pruneCache();  // once every photo has its cell
}

bool GalleryScreen::nextMissingPicture(int firstRow, int lastRow) {
    const int end = std::min(static_cast<int>(cells_.size()) - 1, 2 * lastRow + 1);
    for (int i = std::max(0, 2 * firstRow); i <= end; ++i) {
        Cell& cell = cells_[static_cast<size_t>(i)];
        if (cell.picture->texture || cell.failed) continue;
        loadPicture(cell);
        return true;
    }
    return false;
}

void GalleryScreen::pruneCache() {
    pruned_ = true;
    std::vector<std::string> keep;
    keep.reserve(cells_.size());
    for (const Cell& cell : cells_) keep.push_back(ThumbnailCache::keyOf(cell.photo, cell.pixels));
    thumbnails_.prune(keep);
}

// ---- taps ----

bool GalleryScreen::onTap(const eng::TapEvent& e) {
    if (!e.target) return true;
    if (e.target->id == "back_button") {
        goBack();
    } else if (e.target->id == "image") {
        for (Cell& cell : cells_)
            if (cell.thumbnail == e.target) openPhoto(cell);
    }
    return true;
}

void GalleryScreen::openPhoto(Cell& cell) {
    if (leaving_ || opening_) return;
    opening_ = true;
    const eng::Point at = scroller_->contentPosition();
    app.state.galleryScrollX = at.x;
    app.state.galleryScrollY = at.y;
    stopPulse();
    cell.thumbnail->xScale = cell.thumbnail->yScale = 1;
    if (cell.shadow)
        app.engine.tweens.to(cell.shadow, {.xScale = ZOOM_SCALE,
                                           .yScale = ZOOM_SCALE,
                                           .time = ZOOM_TIME,
                                           .delay = ZOOM_DELAY,
                                           .easing = eng::Easing::InQuad});
    eng::Value record = eng::Value::object();
    record.set("path", cell.thumbnail->fields["path"]);
    const eng::Guard alive = guard();
    app.engine.tweens.to(cell.thumbnail, {.xScale = ZOOM_SCALE,
                                          .yScale = ZOOM_SCALE,
                                          .time = ZOOM_TIME,
                                          .delay = ZOOM_DELAY,
                                          .easing = eng::Easing::InQuad,
                                          .onComplete = [this, alive, record] {
                                              if (alive.expired() || leaving_) return;
                                              app.switchTo("picture_view", "slideLeft", record, LEAVE_REMOVAL);
                                          }});
}

void GalleryScreen::goBack() {
    if (leaving_) return;
    if (app.music.bgMusicChannelElfen > 0) app.stopBackgroundMusicElfen();
    app.switchTo("select_game", "slideRight", {}, LEAVE_REMOVAL);
}

}  // namespace app
