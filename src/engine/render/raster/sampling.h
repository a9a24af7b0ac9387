#pragma once

namespace eng {

/// How the software painter samples pictures: Filtered for everything shown (bilinear,
/// smaller levels, smooth edges), Nearest to compare against.
enum class Sampling { Filtered, Nearest };

}  // namespace eng
