#include "app/data/tables/figure_anatomy.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace app::data {

namespace {

using PartList = std::vector<std::pair<Part, Region>>;

Region at(double x, double y, double rx, double ry, double angle = 0) { return Region{x, y, rx, ry, angle}; }

/// A part moved (and optionally resized) for the second variant of a kind.
struct Change {
    Part part;
    double dx = 0, dy = 0;
    double grow = 1;
};

/// The second figure of a kind: the first one's parts moved by `shift` (the difference of
/// the image centres, so that unchanged parts keep their offset from the centre), then
/// the listed parts moved further or resized, then some parts replaced outright (a
/// different pose of a limb that no item is placed on by a shared rule).
FigureAnatomy variantOf(const FigureAnatomy& base, std::string character, std::string image, double width,
                        double height, Box drawing, const std::vector<Change>& changes, const PartList& replaced = {}) {
    FigureAnatomy f{std::move(character), base.type, std::move(image), width, height, base.parts, drawing};
    const double shiftX = (width - base.width) / 2, shiftY = (height - base.height) / 2;
    for (auto& [part, region] : f.parts) {
        region.x += shiftX;
        region.y += shiftY;
        for (const auto& c : changes) {
            if (c.part != part) continue;
            region.x += c.dx;
            region.y += c.dy;
            region.rx *= c.grow;
            region.ry *= c.grow;
        }
        for (const auto& [p, r] : replaced)
            if (p == part) region = r;
    }
    return f;
}

// Mermaid: stands turned a little to her left, her left hand (on the viewer's left) down
// by her side, the fish tail swinging to the lower left into its fin.
FigureAnatomy mermaid01() {
    return {"meerjungfrau_01",
            "meerjungfrau",
            "images/game_tidewisp/select_char/elfen_187.png",
            441,
            998,
            {{Part::Head, at(270, 118, 62, 70)},        {Part::CrownSpot, at(270, 58, 36, 22)},
             {Part::Neck, at(270, 208, 24, 24)},        {Part::Chest, at(270, 300, 68, 56)},
             {Part::Torso, at(268, 330, 70, 90)},       {Part::Waist, at(266, 388, 50, 28)},
             {Part::Hips, at(262, 450, 68, 36)},        {Part::ShoulderL, at(210, 246, 20, 20)},
             {Part::ShoulderR, at(330, 246, 20, 20)},   {Part::ElbowL, at(166, 352, 16, 16)},
             {Part::ElbowR, at(372, 342, 16, 16)},      {Part::HandL, at(93, 458, 24, 24)},
             {Part::HandR, at(338, 420, 20, 20)},       {Part::Tail, at(236, 660, 150, 235)},
             {Part::TailUpper, at(278, 565, 72, 40)},   {Part::TailMid, at(268, 690, 62, 40)},
             {Part::TailBend, at(205, 800, 42, 34)},    {Part::TailEnd, at(120, 856, 20, 18)},
             {Part::TailFin, at(60, 876, 60, 50, -12)}, {Part::SideFinL, at(202.5, 639, 34, 44)},
             {Part::SideFinR, at(378.5, 639, 44, 56)}},
            {28, 37, 389, 918}};
}

// The elf: standing upright, her left hand (viewer's left) held out at her waist.
FigureAnatomy elf01() {
    return {"elfe_01",
            "elfe",
            "images/game_tidewisp/select_char/elfen_181.png",
            377,
            966,
            {{Part::Head, at(200, 112, 58, 66)},      {Part::CrownSpot, at(200, 54, 34, 20)},
             {Part::Neck, at(200, 192, 18, 20)},      {Part::Chest, at(202, 288, 58, 50)},
             {Part::Torso, at(202.5, 328, 64, 95)},   {Part::Waist, at(200, 402, 44, 22)},
             {Part::Hips, at(200, 455, 60, 34)},      {Part::ShoulderL, at(150, 226, 16, 16)},
             {Part::ShoulderR, at(252, 226, 16, 16)}, {Part::ElbowL, at(124, 305, 14, 14)},
             {Part::ElbowR, at(278, 318, 14, 14)},    {Part::HandL, at(100, 376, 24, 24)},
             {Part::HandR, at(252, 425, 18, 18)},     {Part::Legs, at(200, 620, 95, 200)},
             {Part::KneeL, at(170, 640, 22, 22)},     {Part::KneeR, at(230, 640, 22, 22)},
             {Part::AnkleL, at(162, 812, 14, 14)},    {Part::AnkleR, at(234, 812, 14, 14)},
             {Part::FootL, at(157.5, 837, 40, 22)},   {Part::FootR, at(237.5, 837, 40, 22)},
             {Part::Wings, at(198.5, 278, 175, 160)}},
            {85, 35, 295, 851}};
}

// The unicorn: side view facing left, head up at the top left, tail at the right; legs
// 1 and 3 are the near front and hind legs, 2 and 4 the far ones.
FigureAnatomy unicorn01() {
    return {"einhorn_01",
            "einhorn",
            "images/game_tidewisp/select_char/elfen_182.png",
            546,
            595,
            {{Part::Horn, at(72, 56, 16, 46, -45)},        {Part::Head, at(124, 132, 52, 40, -35)},
             {Part::Ear, at(152, 78, 12, 22, 15)},         {Part::Muzzle, at(66, 186, 30, 26)},
             {Part::HorseNeck, at(200, 210, 48, 80, -30)}, {Part::Mane, at(232, 212, 95, 125)},
             {Part::Back, at(352, 218, 100, 40)},          {Part::Body, at(330, 300, 152, 92)},
             {Part::Chest, at(218, 305, 50, 60)},          {Part::Rump, at(440, 272, 60, 62)},
             {Part::HorseTail, at(494, 360, 40, 125)},     {Part::LegTop1, at(222, 372, 22, 22)},
             {Part::LegTop2, at(290, 382, 20, 20)},        {Part::LegTop3, at(388, 368, 26, 26)},
             {Part::LegTop4, at(440, 362, 22, 22)},        {Part::Leg1, at(208, 472.5, 18, 40, 8)},
             {Part::Leg2, at(280, 482.5, 17, 40, 6)},      {Part::Leg3, at(372, 462.5, 19, 40, 8)},
             {Part::Leg4, at(436, 462.5, 17, 40, 3)},      {Part::Fetlock1, at(201, 517.5, 20, 18)},
             {Part::Fetlock2, at(283, 527.5, 19, 18)},     {Part::Fetlock3, at(366, 502.5, 20, 18)},
             {Part::Fetlock4, at(443, 507.5, 19, 18)},     {Part::Hoof1, at(196, 563, 22, 16)},
             {Part::Hoof2, at(285, 573, 21, 16)},          {Part::Hoof3, at(360, 549, 22, 16)},
             {Part::Hoof4, at(446, 553, 21, 16)}},
            {35, 51, 534, 588}};
}

// The hippocampus: a horse's front half facing left, front legs reaching forward as it
// swims, a fish tail curling down from its back to a fin at the bottom.
FigureAnatomy hippo01() {
    return {"hippo_01",
            "hippokampus",
            "images/game_tidewisp/select_char/elfen_188.png",
            396,
            600,
            {{Part::Horn, at(30, 58, 14, 40, -45)},
             {Part::Head, at(80, 102, 44, 34, -30)},
             {Part::Ear, at(104, 56, 10, 20, 15)},
             {Part::Muzzle, at(34, 138, 26, 22)},
             {Part::HorseNeck, at(133, 192, 40, 62, -18)},
             {Part::Mane, at(150, 160, 55, 90, -25)},
             {Part::Back, at(250, 206, 85, 40)},
             {Part::Body, at(222, 252, 118, 72)},
             {Part::Chest, at(128, 262, 46, 46)},
             {Part::LegTop1, at(110, 290, 22, 22)},
             {Part::LegTop2, at(150, 300, 24, 24)},
             {Part::Leg1, at(45, 310, 16, 34, 15)},
             {Part::Leg2, at(96, 310, 18, 38, 18)},
             {Part::Hoof1, at(30, 350, 17, 12)},
             {Part::Hoof2, at(83, 354, 19, 13)},
             {Part::FishTail, at(290, 420, 75, 130)},
             {Part::FishTailBend, at(255, 505, 40, 34)},
             {Part::FishTailFin, at(150, 545, 62, 44, 15)}},
            {7, 34, 387, 589}};
}

std::vector<FigureAnatomy> makeAll() {
    const FigureAnatomy m1 = mermaid01(), e1 = elf01(), u1 = unicorn01(), h1 = hippo01();
    // The second mermaid holds her top 2 units lower and her tail 4 units higher and a
    // little slimmer (side fins 2 units closer in); her right arm is raised, waving.
    const FigureAnatomy m2 =
        variantOf(m1, "meerjungfrau_02", "images/game_tidewisp/select_char/elfen_190.png", 441, 987, {28, 31, 415, 913},
                  {{Part::Chest, 0, 2},
                   {Part::Torso, 0, 2},
                   {Part::Hips, 0, -4},
                   {Part::Tail, 0, -4},
                   {Part::TailUpper, 0, -4},
                   {Part::TailMid, 0, -4},
                   {Part::TailBend, 0, -4},
                   {Part::TailEnd, 0, -2},
                   {Part::SideFinL, 2, 0},
                   {Part::SideFinR, -2, 0}},
                  {{Part::ElbowR, at(388, 232, 16, 16)}, {Part::HandR, at(402, 146, 20, 20)}});
    // The second elf stands on tiptoe with her feet a little closer together and higher,
    // her head tilted a little; her right arm is raised.
    const FigureAnatomy e2 =
        variantOf(e1, "elfe_02", "images/game_tidewisp/select_char/elfen_184.png", 377, 966, {85, 31, 319, 843},
                  {{Part::Head, -4, -4},
                   {Part::CrownSpot, -4, -4},
                   {Part::Legs, 0, -3},
                   {Part::KneeL, -2, -4},
                   {Part::KneeR, -2, -4},
                   {Part::AnkleL, -4, -8},
                   {Part::AnkleR, -4.5, -8},
                   {Part::FootL, -4, -8},
                   {Part::FootR, -4.5, -8}},
                  {{Part::ElbowR, at(298, 222, 14, 14)}, {Part::HandR, at(306, 142, 18, 18)}});
    // The second unicorn is larger all round (its fuller tail takes the extra width); the
    // same legs and head, a back 4 units further forward and up and a little broader.
    const FigureAnatomy u2 = variantOf(u1, "einhorn_02", "images/game_tidewisp/select_char/elfen_185.png", 576, 603,
                                       {50, 55, 563, 592}, {{Part::Back, -4, -4, 1.08}, {Part::HorseTail, 10, 0, 1.1}});
    // The second hippocampus rears up: head, neck and back higher, front legs drawn in.
    const FigureAnatomy h2 =
        variantOf(h1, "hippo_02", "images/game_tidewisp/select_char/elfen_189.png", 413, 600, {11, 19, 401, 593},
                  {{Part::Horn, -5, -15},
                   {Part::Head, -5, -15},
                   {Part::Ear, -5, -15},
                   {Part::Muzzle, -5, -15},
                   {Part::HorseNeck, -1, -25, 1.018},
                   {Part::Mane, -1, -24},
                   {Part::Back, 0, -20},
                   {Part::Body, 0, -14},
                   {Part::Chest, -4, -12},
                   {Part::LegTop1, -6, -10},
                   {Part::LegTop2, -3, -8},
                   {Part::Leg1, -7, -10},
                   {Part::Leg2, -3, -8, 0.934},
                   {Part::Hoof1, -7, -10},
                   {Part::Hoof2, -3, -8},
                   {Part::FishTail, 6, -6},
                   {Part::FishTailBend, 10, 0},
                   {Part::FishTailFin, 14, 4}});
    return {m1, m2, e1, e2, u1, u2, h1, h2};
}

constexpr const char* kPartNames[] = {
    "Head",     "CrownSpot",    "Neck",       "Chest",    "Torso",    "Waist",     "Hips",    "ShoulderL", "ShoulderR",
    "ElbowL",   "ElbowR",       "HandL",      "HandR",    "Tail",     "TailUpper", "TailMid", "TailBend",  "TailEnd",
    "TailFin",  "SideFinL",     "SideFinR",   "Legs",     "KneeL",    "KneeR",     "AnkleL",  "AnkleR",    "FootL",
    "FootR",    "Wings",        "Horn",       "Ear",      "Muzzle",   "HorseNeck", "Mane",    "Back",      "Body",
    "Rump",     "HorseTail",    "LegTop1",    "LegTop2",  "LegTop3",  "LegTop4",   "Leg1",    "Leg2",      "Leg3",
    "Leg4",     "Fetlock1",     "Fetlock2",   "Fetlock3", "Fetlock4", "Hoof1",     "Hoof2",   "Hoof3",     "Hoof4",
    "FishTail", "FishTailBend", "FishTailFin"};
static_assert(std::size(kPartNames) == static_cast<size_t>(Part::FishTailFin) + 1);

}  // namespace

const char* partName(Part part) { return kPartNames[static_cast<size_t>(part)]; }

bool Region::contains(double px, double py, double slack) const {
    const double a = -angle * std::numbers::pi / 180;
    const double dx = px - x, dy = py - y;
    const double u = dx * std::cos(a) - dy * std::sin(a), v = dx * std::sin(a) + dy * std::cos(a);
    const double nu = u / (rx * slack), nv = v / (ry * slack);
    return nu * nu + nv * nv <= 1;
}

const Region& FigureAnatomy::part(Part p) const {
    for (const auto& [part, region] : parts)
        if (part == p) return region;
    throw std::out_of_range(character + " has no part " + partName(p));
}

bool FigureAnatomy::has(Part p) const {
    for (const auto& entry : parts)
        if (entry.first == p) return true;
    return false;
}

const std::vector<FigureAnatomy>& figureAnatomies() {
    static const std::vector<FigureAnatomy> all = makeAll();
    return all;
}

const FigureAnatomy* anatomyOfImage(const std::string& path) {
    for (const auto& f : figureAnatomies())
        if (f.image == path) return &f;
    return nullptr;
}

const FigureAnatomy& anatomyOf(const std::string& character) {
    for (const auto& f : figureAnatomies())
        if (f.character == character) return f;
    throw std::out_of_range("no figure " + character);
}

}  // namespace app::data
