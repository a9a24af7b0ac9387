/*
 * Works out how large a wardrobe item's picture has to be, and maps points between such a picture
 * and the figure wearing it. The fits are gathered once from the rows of four kinds and shared by
 * later lookups. itemPicture resolves a fit's placement through kind, category and rule, then
 * measures the content box in the picture's turned frame. The sizing and both point mappings rely
 * on wornScale, so a change there shifts all of them together.
 */
#include "app/data/tables/wardrobe_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "app/data/tables/kind_rows.h"

namespace app::data {

namespace {

constexpr double kMargin = 6;  // figure pixels of empty border around an item's drawing

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 becomes
// (0, 1). Turning by the negated angle undoes it.
Point turned(Point p, double degrees) {
    const double a = radians(degrees), c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

std::vector<ItemFit> makeFits() {
    std::vector<ItemFit> all;
    for (const auto& kindRows : {rows::mermaidRows(), rows::elfRows(), rows::unicornRows(), rows::hippoRows()}) {
        auto some = rows::fits(kindRows);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

}  // namespace

const std::vector<ItemFit>& itemFits() {
    static const std::vector<ItemFit> all = makeFits();
    return all;
}

// Scans in list order and returns the first match. The pointer leads into the static list, so it
// stays valid and must not be deleted.
const ItemFit* itemFitFor(const std::string& path) {
    for (const auto& f : itemFits())
        if (f.path == path) return &f;
    return nullptr;
}

// An unturned picture gives exactly `factor`. A 100 by 100 picture turned by 45 degrees has bounds
// about 141 wide, so its scale is about 0.71 × factor.
double wornScale(double imageWidth, double imageHeight, double rotation, double factor) {
    const double a = radians(rotation);
    const double boundsWidth = imageWidth * std::abs(std::cos(a)) + imageHeight * std::abs(std::sin(a));
    return factor * imageWidth / boundsWidth;
}

ItemPicture itemPicture(const ItemFit& fit) {
    const Kind* kind = kindByType(fit.type);
    const Category* category = kind ? kind->category(fit.category) : nullptr;
    const PlacementRule* rule = category ? category->ruleFor(fit.path) : nullptr;
    // One check covers an unknown kind, a missing category and a path without a rule. Past it,
    // `kind` is known to be non-null.
    if (!rule) throw std::logic_error("no rule for " + fit.path);
    const FigureAnatomy& figure = anatomyOf(kind->variants.front());
    ItemPicture picture;
    picture.placement = rule->forVariant(figure.character).item;
    const Placement& p = picture.placement;
    const Point target{figure.width / 2 + p.dx, figure.height / 2 + p.dy};
    // Half extents of the content box seen in the picture's own (unturned) frame.
    double halfX = 0, halfY = 0;
    for (const Point corner :
         {Point{fit.content.left, fit.content.top}, Point{fit.content.right, fit.content.top},
          Point{fit.content.left, fit.content.bottom}, Point{fit.content.right, fit.content.bottom}}) {
        // Taking the larger distance on either side keeps the picture centred on the target.
        // Unturned corners at -10 and 30 give halfX 30 and spanX 72, with the spare room on the
        // left.
        const Point u = turned({corner.x - target.x, corner.y - target.y}, -p.rotation);
        halfX = std::max(halfX, std::abs(u.x));
        halfY = std::max(halfY, std::abs(u.y));
    }
    const double spanX = 2 * (halfX + kMargin), spanY = 2 * (halfY + kMargin);
    // The worn scale depends only on the picture's aspect, which the spans fix.
    const double scale = wornScale(spanX, spanY, p.rotation, p.factor);
    picture.width = static_cast<int>(std::ceil(spanX / scale));
    picture.height = static_cast<int>(std::ceil(spanY / scale));
    // Rounding up can change the aspect slightly, so the scale is taken again from the final
    // whole-pixel size.
    picture.scale = wornScale(picture.width, picture.height, p.rotation, p.factor);
    return picture;
}

Point wornPoint(const FigureAnatomy& figure, double imageWidth, double imageHeight, const Placement& p,
                Point imagePoint) {
    Point local{imagePoint.x - imageWidth / 2, imagePoint.y - imageHeight / 2};
    // Mirroring comes before the turn, so it flips the picture about its own upright axis.
    if (p.mirrored || p.mirrorOnArrival) local.x = -local.x;
    const double s = wornScale(imageWidth, imageHeight, p.rotation, p.factor);
    const Point u = turned({local.x * s, local.y * s}, p.rotation);
    return {figure.width / 2 + p.dx + u.x, figure.height / 2 + p.dy + u.y};
}

Point picturePoint(const FigureAnatomy& figure, double imageWidth, double imageHeight, const Placement& p,
                   Point figurePoint) {
    const double s = wornScale(imageWidth, imageHeight, p.rotation, p.factor);
    const Point v{figurePoint.x - figure.width / 2 - p.dx, figurePoint.y - figure.height / 2 - p.dy};
    // Undoes wornPoint's steps in reverse: offset first, then turn, then scale.
    const Point u = turned(v, -p.rotation);
    return {u.x / s + imageWidth / 2, u.y / s + imageHeight / 2};
}

}  // namespace app::data
