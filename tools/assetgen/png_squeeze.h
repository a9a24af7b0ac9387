#pragma once
// PNG files made smaller without a change of a single pixel: the picture data deflated
// anew at libdeflate's strongest level, in one IDAT chunk.
#include <cstdint>
#include <vector>

namespace assetgen {

/// `png` with its picture data deflated anew where that is smaller; otherwise (or when the
/// file is not a PNG this can read: interlaced, damaged) `png` as it is. The other chunks
/// and the filtered rows stay as they are, so the file decodes to the very same pixels.
std::vector<uint8_t> squeezePng(std::vector<uint8_t> png);

}  // namespace assetgen
