#pragma once
// The bytes of a picture file, read whole before decoding.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Reads the whole of `file` into `out`; false unless it is a regular file read to its
/// end (a FIFO or a device is never waited on, a folder is refused).
bool readRegularFile(const std::string& file, std::vector<uint8_t>& out);

}  // namespace eng
