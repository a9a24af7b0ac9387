/*
 * Sizes pictures for their cells and keeps textures only for cells near the scroller's view. Slots
 * are added first; start() then fills the visible ones in one batch and registers frame(), which
 * on later frames lets distant textures go and loads at most one more. Both passes compare a
 * slot's top and bottom with view(), so shift() must follow a moved cell. A slot that failed to
 * load is not tried again.
 */
#include "app/screens/parents/corner_pictures.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace app {
namespace {

// Pictures this many view heights beyond the view are made ahead; further than the
// release distance they are let go.
constexpr double kAhead = 0.5, kRelease = 1.5;

}  // namespace

// Example: 400 × 300 in a 100 × 100 cell at 2 pixels per unit gives scale 0.25 and 200 × 150
// pixels. A 50 × 50 picture there gets scale 2 but stays 50 × 50 pixels. Sizes of zero or less
// return an empty result with scale 0.
FittedPicture fitInCell(int width, int height, double cellW, double cellH, double pixelsPerUnit) {
    if (width <= 0 || height <= 0 || cellW <= 0 || cellH <= 0 || pixelsPerUnit <= 0) return {};
    const double scale = std::min(cellW / width, cellH / height);
    // Whole pixels, never more than the picture has nor than the cell shows.
    const auto side = [&](int picture, double cell) {
        const double shown = std::min(double(picture) * scale, cell) * pixelsPerUnit;
        // Without the small subtraction, a rounding error just above 200 would become 201 pixels.
        return std::clamp(static_cast<int>(std::ceil(shown - 1e-6)), 1,
                          std::max(1, std::min(picture, static_cast<int>(std::ceil(cell * pixelsPerUnit)))));
    };
    return {{side(width, cellW), side(height, cellH)}, scale};
}

size_t CornerPictures::add(PhotoInfo photo, eng::ImagePtr picture, PixelSize pixels, double top, double bottom) {
    slots_.push_back({std::move(photo), std::move(picture), pixels, top, bottom});
    return slots_.size() - 1;
}

// The entry stays in the vector, since erasing it would change the numbers add() gave out for
// later slots. The picture pointer is null from here on, so loops must test `gone` before they
// touch it.
void CornerPictures::drop(size_t slot) {
    if (slot >= slots_.size()) return;
    slots_[slot].gone = true;
    slots_[slot].picture.reset();
}

void CornerPictures::shift(size_t slot, double dy) {
    if (slot >= slots_.size()) return;
    slots_[slot].top += dy;
    slots_[slot].bottom += dy;
}

void CornerPictures::start(eng::ScrollViewPtr scroller, const eng::Guard& alive) {
    scroller_ = std::move(scroller);
    loadVisible();
    app_.engine.scheduler.addFrameListener([this] { frame(); }, alive);
}

std::vector<std::string> CornerPictures::keys() const {
    std::vector<std::string> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_) out.push_back(ThumbnailCache::keyOf(s.photo, s.pixels));
    return out;
}

size_t CornerPictures::held() const {
    return size_t(std::count_if(slots_.begin(), slots_.end(),
                                [](const Slot& s) { return !s.gone && s.picture && s.picture->texture; }));
}

std::pair<double, double> CornerPictures::view() const {
    if (!scroller_) return {0, 0};
    // Content scrolled down has a negative y: at -500 with a padding of 20, the view starts at
    // 480.
    const double top = -scroller_->contentPosition().y - scroller_->options().topPadding;
    return {top, top + scroller_->options().height};
}

void CornerPictures::loadVisible() {
    const auto [top, bottom] = view();
    std::vector<Slot*> missing;
    std::vector<ThumbnailCache::Wanted> wanted;
    for (Slot& s : slots_) {
        if (s.gone || s.failed || s.picture->texture || s.bottom < top || s.top > bottom) continue;
        missing.push_back(&s);
        wanted.push_back({&s.photo, s.pixels});
    }
    // The results are read by index, so `missing` and `wanted` must be filled in step.
    const std::vector<eng::TexturePtr> pictures = cache_.loadAll(wanted);
    for (size_t k = 0; k < missing.size(); ++k) {
        missing[k]->picture->texture = pictures[k];
        missing[k]->failed = !pictures[k];  // a broken file stays an empty cell
    }
}

void CornerPictures::load(Slot& slot) {
    slot.picture->texture = cache_.load(slot.photo, slot.pixels);
    slot.failed = !slot.picture->texture;
}

// With a view 600 high, pictures load up to 300 beyond it and go only past 900. The gap keeps a
// small scroll back and forth from releasing and loading the same picture again and again.
void CornerPictures::frame() {
    const auto [top, bottom] = view();
    const double height = bottom - top;
    for (Slot& s : slots_)
        if (!s.gone && s.picture->texture && (s.bottom < top - kRelease * height || s.top > bottom + kRelease * height))
            s.picture->texture.reset();
    // One piece of work a frame: a visible picture first, else the nearest one ahead.
    Slot* next = nullptr;
    double nextDistance = kAhead * height;
    for (Slot& s : slots_) {
        if (s.gone || s.failed || s.picture->texture) continue;
        const double distance = s.bottom < top ? top - s.bottom : (s.top > bottom ? s.top - bottom : 0);
        if (distance <= nextDistance && (!next || distance < nextDistance)) {
            next = &s;
            nextDistance = distance;
        }
        // Nothing can be nearer than a visible cell, so the first one without a picture ends the
        // search.
        if (distance == 0) break;
    }
    if (next) load(*next);
}

}  // namespace app
