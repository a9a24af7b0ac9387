/*
 * Turns millimetres into content units and uses them to enlarge the hit areas of small controls,
 * leaving the drawn picture as it is. Both hit area functions measure the node's content bounds at
 * the time of the call and overwrite its margins, so call them once the node has its final place
 * and scale, and again if either changes.
 */
#include "app/ui/touch_size.h"

#include <algorithm>

#include "app/config.h"
#include "engine/engine.h"

namespace app {

double unitsForMm(const App& app, double mm) {
    const auto& device = app.engine.config().device;
    const double ppi = pixelsPerInch(device.model, device.pixelWidth, device.pixelHeight);
    const double ppu = app.engine.display.metrics().pixelsPerUnit;
    // Without a usable pixel scale the division is skipped and millimetres count as units.
    if (ppu <= 0) return mm;
    constexpr double kMmPerInch = 25.4;
    // At 254 pixels per inch and 2 pixels per unit, 9 mm are 90 pixels, or 45 units.
    return mm / kMmPerInch * ppi / ppu;
}

void growTouchTarget(const App& app, eng::Node& node, double dx, double dy) {
    const eng::Bounds b = node.contentBounds();
    if (b.empty) return;
    const double side = unitsForMm(app, kTouchTargetMm);
    const double extraW = std::max(0.0, side - b.width()), extraH = std::max(0.0, side - b.height());
    // A picture 20 wide that needs 45 lacks 25: dx 0 adds 12.5 on each side, dx 1 adds all 25 on
    // the right.
    eng::Node::HitMargins m{extraW * (1 - dx) / 2, extraH * (1 - dy) / 2, extraW * (1 + dx) / 2, extraH * (1 + dy) / 2};
    // Beyond the screen's edge no finger reaches: what would lie there grows the other way.
    const auto& metrics = app.engine.display.metrics();
    const double right = metrics.screenOriginX + app.actualCWidth(),
                 bottom = metrics.screenOriginY + app.actualCHeight();
    // Only the margin moves, never more than there is of it, so the total width stays. With 12.5
    // on each side and 5 over the edge, the right keeps 7.5 and the left gets 17.5.
    if (const double over = b.xMax + m.right - right; over > 0 && m.right > 0) {
        const double moved = std::min(over, m.right);
        m.right -= moved;
        m.left += moved;
    }
    // Comes after the right edge, so it also sees what that step moved to the left.
    if (const double over = metrics.screenOriginX - (b.xMin - m.left); over > 0 && m.left > 0) {
        const double moved = std::min(over, m.left);
        m.left -= moved;
        m.right += moved;
    }
    if (const double over = b.yMax + m.bottom - bottom; over > 0 && m.bottom > 0) {
        const double moved = std::min(over, m.bottom);
        m.bottom -= moved;
        m.top += moved;
    }
    if (const double over = metrics.screenOriginY - (b.yMin - m.top); over > 0 && m.top > 0) {
        const double moved = std::min(over, m.top);
        m.top -= moved;
        m.bottom += moved;
    }
    node.hitMargins = m;
    node.minHitSide = -1;  // the margins make it large enough
}

void keepHitBeside(const App& app, eng::Node& node, double leftLimit, double rightLimit) {
    const eng::Bounds b = node.contentBounds();
    if (b.empty) return;
    const double side = unitsForMm(app, kTouchTargetMm);
    // The picture is first cut to the limits, so a part reaching past a neighbour's edge does not
    // count.
    double left = std::max(b.xMin, leftLimit), right = std::min(b.xMax, rightLimit);
    if (right - left < side) {
        // Grow away from the limit that is nearer, as far as the other allows, and the
        // rest toward the nearer one.
        if (leftLimit > b.xMin - side) {
            // For a picture from 100 to 120, limits 95 and 200 and a side of 45, this gives 100 to
            // 145. With the right limit at 130 it stops there and the left moves out to 95.
            right = std::min(rightLimit, left + side);
            left = std::max(leftLimit, right - side);
        } else {
            left = std::max(leftLimit, right - side);
            right = std::min(rightLimit, left + side);
        }
    }
    const double extraH = std::max(0.0, side - b.height());
    // A margin turns negative where a limit cuts into the picture, which trims the hit area there.
    node.hitMargins = {b.xMin - left, 0, right - b.xMax, extraH};
    node.minHitSide = -1;
}

}  // namespace app
