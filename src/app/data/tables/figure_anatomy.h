#pragma once
// Where the body parts of each character figure lie, in the figure image's own pixels
// (origin top left, y down). The one table both the figure and item drawings and the
// placement rules are made from, so that a worn item lands on its body part.
#include <string>
#include <vector>

namespace app::data {

enum class Part {
    // People (mermaid, elf)
    Head,
    CrownSpot,
    Neck,
    Chest,
    Torso,
    Waist,
    Hips,
    ShoulderL,
    ShoulderR,
    ElbowL,
    ElbowR,
    HandL,
    HandR,
    // Mermaid tail, from the hips down, curving to the lower left
    Tail,
    TailUpper,
    TailMid,
    TailBend,
    TailEnd,
    TailFin,
    SideFinL,
    SideFinR,
    // Elf legs and wings
    Legs,
    KneeL,
    KneeR,
    AnkleL,
    AnkleR,
    FootL,
    FootR,
    Wings,
    // Horses (unicorn, hippocampus), facing left
    Horn,
    Ear,
    Muzzle,
    HorseNeck,
    Mane,
    Back,
    Body,
    Rump,
    HorseTail,
    LegTop1,
    LegTop2,
    LegTop3,
    LegTop4,  ///< where each leg leaves the body
    Leg1,
    Leg2,
    Leg3,
    Leg4,  ///< lower legs (where bandages sit); angle = lean
    Fetlock1,
    Fetlock2,
    Fetlock3,
    Fetlock4,
    Hoof1,
    Hoof2,
    Hoof3,
    Hoof4,
    FishTail,
    FishTailBend,
    FishTailFin,  ///< the hippocampus' tail
};
/// A readable name of the part ("Head"), for messages.
const char* partName(Part part);

/// An ellipse: centre, radii, and its turn in degrees (clockwise, y down).
struct Region {
    double x = 0, y = 0;
    double rx = 1, ry = 1;
    double angle = 0;
    /// Whether the point lies inside the ellipse grown by `slack` (1 = the ellipse itself).
    bool contains(double px, double py, double slack = 1) const;
};

/// A rectangle in figure pixels.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct FigureAnatomy {
    std::string character;         ///< the `char` id, e.g. "meerjungfrau_01"
    std::string type;              ///< the kind, e.g. "meerjungfrau"
    std::string image;             ///< path of the figure image
    double width = 0, height = 0;  ///< image size
    std::vector<std::pair<Part, Region>> parts;
    /// Where the drawing lies in the image: every pixel that is not fully transparent.
    /// The dress-up screen fits this, not the image's empty margins, beside the wardrobe.
    Box drawing;
    /// The region of a part; throws std::out_of_range when the figure has none.
    const Region& part(Part p) const;
    bool has(Part p) const;
    /// The part's centre relative to the image centre (the figure frame's centre), the
    /// unit of placement offsets.
    double relX(Part p) const { return part(p).x - width / 2; }
    double relY(Part p) const { return part(p).y - height / 2; }
};

/// All eight figures: mermaid, elf, unicorn, hippocampus, two variants each.
const std::vector<FigureAnatomy>& figureAnatomies();
/// The figure of a `char` id; throws std::out_of_range when unknown.
const FigureAnatomy& anatomyOf(const std::string& character);
/// The figure drawn into the image `path`; nullptr for any other picture.
const FigureAnatomy* anatomyOfImage(const std::string& path);

}  // namespace app::data
