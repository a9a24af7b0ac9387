/*
 * Draws twelve dim dots in one group and brightens them as a share grows. The constructor stores
 * the dots in clockwise order and light() relies on that order and on the list being full.
 * remove() empties both the group and the list, so light() and moveTo() must not be called after
 * it.
 */
#include "app/ui/package_ring.h"

#include <cmath>

#include "engine/display/display.h"

namespace app {
namespace {

// Content units before the ring's scale.
constexpr int kRingDots = 12;
constexpr double kRingRadius = 64, kDotRadius = 10, kDotLineWidth = 3;
constexpr double kDotDimAlpha = 0.35;
constexpr eng::Color kDotFill{1, 0.965, 0.784, 1};      // the page's ring
constexpr eng::Color kDotOutline{0.55, 0.40, 0.78, 1};  // the app's lilac outline

}  // namespace

PackageRing::PackageRing(eng::Display& display, eng::Group* parent, double x, double y, double scale)
    : group_(display.newGroup(parent)) {
    group_->id = PACKAGE_WAITING_ID;
    group_->x = x;
    group_->y = y;
    group_->xScale = group_->yScale = scale;
    for (int i = 0; i < kRingDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        const double a = 2 * M_PI * i / kRingDots;
        // Minus cosine puts dot 0 at the top, (0, -64), and dot 3 at the right, (64, 0).
        auto dot = display.newCircle(group_.get(), kRingRadius * std::sin(a), -kRingRadius * std::cos(a), kDotRadius);
        dot->fill = kDotFill;
        dot->stroke = kDotOutline;
        dot->strokeWidth = kDotLineWidth;
        dot->alpha = kDotDimAlpha;
        dots_.push_back(dot);
    }
}

void PackageRing::light(double share) {
    // The cast rounds down, so a dot waits for its whole twelfth: 0.5 lights 6 and 0.99 lights 11.
    const int lit = static_cast<int>(share * kRingDots);
    for (int i = 0; i < kRingDots; ++i) dots_[static_cast<size_t>(i)]->alpha = i < lit ? 1 : kDotDimAlpha;
}

void PackageRing::moveTo(double x, double y) {
    group_->x = x;
    group_->y = y;
}

void PackageRing::remove() {
    if (group_) group_->removeSelf();
    group_.reset();
    dots_.clear();
}

}  // namespace app
