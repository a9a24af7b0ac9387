/*
 * Turns a category's placement data into flight targets in content units, the item's own first and
 * its copies after it in the order of the data. Wardrobe pairs flight i with the category's slot
 * i, so this order decides which slot each copy is worn in.
 */
#include "app/screens/dressup/wardrobe/flight.h"

namespace app {
namespace {

Flight toFlight(const data::Placement& p, eng::Point origin, double g) {
    return Flight{origin.x + p.dx * g, origin.y + p.dy * g, p.rotation, p.factor, p.mirrored, p.mirrorOnArrival};
}

}  // namespace

std::vector<Flight> flightsFor(const data::Category& category, const std::string& path, const std::string& variant,
                               eng::Point frameCentre, double g) {
    std::vector<Flight> out;
    if (const data::PlacementRule* rule = category.ruleFor(path)) {
        const data::RuleValues& v = rule->forVariant(variant);
        out.push_back(toFlight(v.item, frameCentre, g));
        for (const auto& c : v.copies) out.push_back(toFlight(c, frameCentre, g));
        return out;
    }
    out.push_back(Flight{});  // no rule: the content origin, unturned, at factor 1
    if (const data::CopyPattern* pattern = category.copyPatternFor(path))
        for (const auto& c : pattern->copies) {
            data::Placement p;
            p.dx = c.dx;
            p.dy = c.dy;
            p.rotation = c.rotation;
            p.mirrored = c.mirrored;
            p.mirrorOnArrival = c.mirrorOnArrival;
            // With g 0.5 a pattern copy at dx 40 lands at x 20: the offset counts from the content
            // origin, as the item's own flight does here, not from frameCentre.
            out.push_back(toFlight(p, {0, 0}, g));
        }
    return out;
}

double arrivalScaleFactor(double imageWidth, double onScreenWidth, double g, double factor) {
    if (onScreenWidth <= 0) return 1;
    // Multiplies the scale the node has now: a 200-wide picture showing 100 wide (scale 0.5), with
    // g 0.8 and factor 1, gets 1.6 and ends at 0.8.
    return imageWidth / onScreenWidth * g * factor;
}

}  // namespace app
