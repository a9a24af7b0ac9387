#pragma once
// The numbers in which the staging phase of the four dress-up screens differs: how the
// figure snapshot is scaled and where it comes to rest, and how the sticker shelf is laid
// out.
#include <string>

namespace app {

struct StagingLayout {
    const char* screen;
    // The snapshot: scale = (figure height ÷ content height) ÷ divisor × tabletFactor, as
    // on the reference tablet, for a capture at that tablet's pixels per unit (see
    // snapshot.cpp).
    double divisor;
    double tabletFactor;
    double sizeFactor;   ///< own size at rest, as a share of the size at capture
    double restOffsetS;  ///< rests this far below the content centre, × layout scale
    // The sticker shelf.
    const char* stickerEntry;  ///< the kind's entry in TIDEWISP_ADDITIONALS
    double friendsSpacing;
    double chestSpacing;
    const char* enlargedSticker;  ///< a sticker shown larger in the shelf ("" for none)
    double enlargedScale;

    /// The shelf scale factor of the sticker `path` (1 for all but the enlarged one).
    double shelfFactor(const std::string& path) const;
};

/// The staging layout of dress-up screen `screen`; nullptr for another name.
const StagingLayout* stagingLayout(const std::string& screen);
/// The same, with plain numbers and no stickers for another name.
const StagingLayout& stagingLayoutOrPlain(const std::string& screen);

}  // namespace app
