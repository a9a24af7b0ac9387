/*
 * Holds the sparkle tables of the land and water scenes and the file names of their masks. A
 * caller picks a table, takes the rows whose index is its scene, and gets each row's mask path
 * through sparkleMaskPath. The same index occurs in both tables, so it means a scene only together
 * with the choice of table. All of it is constant data, handed out as views without copying.
 */
#include "app/data/tables/sparkle_rows.h"

#include <array>

namespace app::data {

namespace {

using enum SparkleMask;
// Short name that keeps the columns readable. At scene scale 0.5, S(1.6) yields 0.8 while a bare
// 1.6 stays 1.6. The dx and dy columns are plain numbers that cannot carry this mark; they are
// multiplied by the scale in any case, so -735 ends up at -367.5.
constexpr auto S = timesS;
// With four glitter frames this is 150 ms a frame, against 125 ms for rows that leave the last
// column out and get the default of 500.
constexpr double kSlowCycleMs = 600;  // the light beams of water scene 6 shimmer more slowly

// Columns: index, mask, dx, dy, scale x, scale y, alpha, rotation, mask offset x, y,
// mask rotation, mask scale x, y[, cycle time].
constexpr std::array<SparkleRow, 38> kLand{{
    {1, Circle, -735, -75, 0.5, 0.55, 1, 0, 0, 0, 0, 0.7, 3.5},
    {1, Circle, 735, -145, 0.5, 0.55, 1, 0, 0, 0, 0, 0.7, 3.5},

    {2, Circle, -315, -50, 0.2, 0.2, 1, 0, 0, 0, 0, 1, 1},
    {2, Circle, -645, -160, 0.2, 0.2, 1, 0, 0, 0, 0, 1.1, 1.1},
    {2, Circle, 190, 20, 0.2, 0.2, 1, 0, 0, 0, 0, 1.1, 1.1},
    {2, Circle, 650, -210, 0.11, 0.3, 1, 0, 0, 0, 0, 1.1, 1.1},
    {2, Circle, -355, -350, 0.2, 0.2, 1, 0, 0, 0, 0, 1.1, 1.1},

    {3, Mountain, -615, -340, 0.5, 0.55, 1, 0, 0, 0, 0, 1, 1},
    {3, Mountain, -425, -290, 0.45, 0.45, 1, 0, 0, 0, 0, 0.9, 0.9},

    {4, Mountain, 250, -235, 0.6, 0.6, 1, 0, 0, 0, 0, 1.85, 0.8},
    {4, Mountain, 460, -105, 0.5, 0.5, 1, 0, 0, 0, -12, 1.1, 0.5},
    {4, Mountain, -660, 20, 0.6, 0.6, 1, 0, 0, 0, -12, 1.6, 1.2},

    {5, Mountain, -365, -280, 0.3, 0.3, 1, 0, 0, 0, 0, 0.4, 0.6},
    {5, Mountain, -390, -175, 0.3, 0.3, 1, 0, 0, 0, 0, 0.4, 0.55},
    {5, Mountain, -235, -150, 0.3, 0.3, 1, 0, 0, 0, 0, 0.4, 0.55},
    {5, Mountain, -175, -220, 0.3, 0.3, 1, 0, 0, 0, 0, 0.4, 0.55},
    {5, Mountain, -300, -400, 0.3, 0.3, 1, 0, 0, 0, 0, 0.4, 0.6},
    {5, Mountain, -445, -185, 0.3, 0.3, 1, 0, 0, 0, 0, 0.35, 0.5},

    {6, Square, -145, 30, 0.4, 0.4, 1, 0, 0, 0, 0, 1, 1},
    {6, Circle, 385, 435, 0.75, 0.75, 1, 0, 0, 0, -40, 2.75, 2.75},
    {6, Square, -285, -230, 0.5, 0.5, 0.3, 0, 0, 0, 50, 0.85, 1.5},
    {6, Square, -175, -300, 0.5, 0.5, 0.6, 0, 0, 0, 60, 0.85, 1.5},
    {6, Square, -25, -350, 0.5, 0.5, 0.4, 0, 0, 0, 80, 0.85, 1.5},
    {6, Square, 150, -360, 0.5, 0.5, 0.6, 0, 0, 0, 90, 0.85, 1.5},
    {6, Square, 285, -335, 0.5, 0.5, 0.6, 0, 0, 0, 110, 0.85, 1.5},
    {6, Square, 395, -285, 0.5, 0.5, 0.5, 0, 0, 0, 120, 0.85, 1.25},
    {6, Square, 515, -205, 0.5, 0.5, 0.5, 0, 0, 0, 130, 0.85, 1.75},
    {6, Square, 605, -90, 0.5, 0.5, 0.4, 0, 0, 0, 140, 0.85, 1.55},

    {7, Square, -145, 30, 0.4, 0.4, 1, 0, 0, 0, 0, 0.8, 1.1},
    {7, Moon, 100, -220, S(1.6), S(1.6), 0.6, 0, 0, 0, 0, 0.51, 0.51},
    {7, Circle, 385, 435, 0.75, 0.75, 1, 0, 0, 0, -40, 2.75, 2.75},

    {8, Mountain, 35, 175, 0.5, 0.5, 1, 0, 0, 0, 0, 2, 1.7},
    {8, Mountain, -275, -370, 0.2, 0.2, 1, 0, 0, 0, 0, 1.1, 1.1},
    {8, Square, -535, -15, S(1.6), S(1.8), 0.5, 0, 0, 0, 0, 1.2, 3.5},
    {8, Square, -655, -15, S(1.6), S(1.8), 0.5, 0, 0, 0, 0, 1.2, 3.5},
    {8, Square, 645, -60, S(1.5), S(1.8), 0.7, 0, 0, 0, 0, 1, 2.5},
    {8, Square, 465, -10, S(1.7), S(1.8), 0.7, 5, 0, 0, 0, 1, 2.6},

    {9, Circle, 75, -130, S(1.8), S(0.45), 1, 0, 0, 0, 0, 1.1, 0.9},
}};

// The array size must follow the number of rows: too many fail to compile, but too few leave
// zeroed rows at the end, with index 0, which belongs to no scene. Rows of a scene stand together,
// and their order is the order of creation. In the bubble rows only the third moves its mask, by
// -100 times the scale, while the bare mask offsets of 1 in the pylon and light beam rows stay one
// unit at any scale.
constexpr std::array<SparkleRow, 21> kWater{{
    {1, Coral, -235, 180, 0.7, 0.7, 0.8, 0, 0, 0, 0, 0.65, 0.65},

    {2, Circle, 445, 335, 0.325, 0.325, 1, 0, 0, 0, 0, 0.75, 0.75},
    {2, Circle, -165, 425, 0.325, 0.325, 1, 0, 0, 0, 0, 0.75, 0.75},
    {2, Coral2, -435, 100, 0.65, 0.65, 0.7, 0, 0, 0, 0, 0.6, 0.6},

    {3, CastleLights, 365, -160, 0.4, 0.4, 1, 0, 0, 0, 0, S(0.8), S(0.8)},
    {3, CastleLights, 395, -10, 0.4, 0.4, 1, 0, 0, 0, 0, S(0.75), S(0.75)},
    {3, CastleLights, 395, 50, 0.4, 0.4, 1, 0, 0, 0, 0, S(0.75), S(0.75)},
    {3, CastleLights, 220, -5, 0.35, 0.35, 1, 0, 0, 0, 0, S(0.75), S(0.75)},
    {3, CastleLights, 220, 50, 0.35, 0.35, 1, 0, 0, 0, 0, S(0.75), S(0.75)},
    {3, CastleLights, 115, -120, 0.45, 0.45, 1, 0, 0, 0, 0, S(0.75), S(0.75)},
    {3, Mountain, 55, -280, 0.75, 0.75, 1, 0, 0, 0, 180, S(3), S(3)},

    {4, Bubble, 475, -150, S(2), S(2), 0.7, 0, 0, 0, 0, S(1), S(1)},
    {4, Bubble, 0, -150, S(2), S(2), 0.7, 0, 0, 0, 0, S(1), S(1)},
    {4, Bubble, -350, -150, S(1.5), S(1.5), 0.7, 0, 0, S(-100), 0, S(1), S(1)},

    {5, Pylon, -540, -15, S(0.8), S(1.325), 0.6, 0, 1, 1, 0, 1, 1},
    {5, Pylon, -265, -45, S(1), S(1.5), 0.6, 0, 1, 1, 0, 1, 1},
    {5, Pylon, -100, -55, S(1.1), S(1.5), 0.5, 0, 1, 1, 0, 1, 1},

    {6, LightBeam, -510, 135, S(1), S(1.25), 0.8, 0, 1, 1, 15, 1, 1, kSlowCycleMs},
    {6, LightBeam, -150, 145, S(1.1), S(1.1), 0.8, 0, 1, 1, -10, 1, 1, kSlowCycleMs},

    {7, Circle, -520, 430, 0.5, 0.5, 1, 0, 0, 0, 0, 1.5, 1.5},
    {7, LightBeam2, 115, -260, S(1.6), S(1.6), 0.8, 20, 0, 0, 0, 1, 1},
}};

// Listed in the order of SparkleMask, because the enum value is the index: Coral is 4 and finds
// "korallen_mask.jpg". A new mask needs its enum entry, its file name at the same position and a
// higher kSparkleMaskCount; if the name is left out, the last entry is a null pointer.
constexpr std::array<const char*, kSparkleMaskCount> kMaskFiles{
    "circle_mask.jpg",   "square_mask.jpg",     "mountain_mask.jpg",      "moon_mask.jpg",
    "korallen_mask.jpg", "korallen_mask_2.jpg", "castle_lights_mask.jpg", "bubble_mask.jpg",
    "pylon_mask.jpg",    "light_beam_mask.jpg", "light_beam_mask_2.jpg",
};

}  // namespace

// The index is not checked, so `mask` must be one of the enum's named values. The result points to
// a string literal that the caller must not free.
const char* sparkleMaskFile(SparkleMask mask) { return kMaskFiles[static_cast<size_t>(mask)]; }

// The folder is wrapped in a string first because two character pointers cannot be joined with +.
std::string sparkleMaskPath(SparkleMask mask) { return std::string(SPARKLE_MASK_PATH) + sparkleMaskFile(mask); }

// The span views a constant with static lifetime, so callers may keep it. It covers all nine land
// scenes, and picking the rows of one scene by index is left to the caller.
std::span<const SparkleRow> landSparkleRows() { return kLand; }
std::span<const SparkleRow> waterSparkleRows() { return kWater; }

}  // namespace app::data
