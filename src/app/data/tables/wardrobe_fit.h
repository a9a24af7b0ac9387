#pragma once
// How each wardrobe item picture fits its figure: the body part it sits on (and those its
// copies sit on), where its drawing lies on the kind's first figure, and from that and its
// placement the picture's pixel size. assetgen draws the items by this; tests check that
// every item lands on its part on both figures of its kind.
#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/kinds.h"

namespace app::data {

struct Point {
    double x = 0, y = 0;
};

struct ItemFit {
    std::string type;             ///< kind, e.g. "meerjungfrau"
    std::string category;         ///< category id
    std::string key;              ///< rule key (file name)
    std::string path;             ///< the catalog image path
    Part part;                    ///< where the item sits
    std::vector<Part> copyParts;  ///< where its copies sit, in copy order
    Box content;                  ///< where its drawing lies on the kind's first figure
};

/// Every catalog item of every kind, in kind and catalog order.
const std::vector<ItemFit>& itemFits();
/// The fit of a catalog path; nullptr when the path is no catalog item.
const ItemFit* itemFitFor(const std::string& path);

/// Figure pixels per image pixel of a worn item: its scale ends at G × factor scaled by
/// image width ÷ the width of its turned bounding box, so a turned item ends smaller.
double wornScale(double imageWidth, double imageHeight, double rotation, double factor);

/// An item picture's size and how it maps onto the kind's first figure.
struct ItemPicture {
    int width = 0, height = 0;
    Placement placement;  ///< the item's resolved placement on the first figure
    double scale = 1;     ///< wornScale for that placement
};
/// The picture size that holds the item's content box on the first figure (with a margin).
ItemPicture itemPicture(const ItemFit& fit);

/// Where a point of an item picture (pixels, origin top left) ends on a figure when the
/// picture is worn with `p` (the item's or a copy's placement): figure pixels, origin at
/// the figure image's top left.
Point wornPoint(const FigureAnatomy& figure, double imageWidth, double imageHeight, const Placement& p,
                Point imagePoint);
/// The inverse for an unmirrored placement: the picture pixel that lands on a figure point.
Point picturePoint(const FigureAnatomy& figure, double imageWidth, double imageHeight, const Placement& p,
                   Point figurePoint);

}  // namespace app::data
