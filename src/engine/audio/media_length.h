#pragma once
// Length of an audio file read from its headers, without decoding: MPEG audio (frames
// counted; an ID3v2 tag at the start and the Xing/Info frame are skipped) and WAV.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Milliseconds of audio in `bytes`; nullopt when it is not MPEG audio or WAV.
std::optional<double> mediaLengthMs(const std::vector<uint8_t>& bytes);
/// The same for a file; nullopt when it is missing or unreadable.
std::optional<double> mediaFileLengthMs(const std::string& file);

}  // namespace eng
