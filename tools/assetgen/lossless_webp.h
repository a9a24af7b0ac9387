#pragma once
// PNG pictures as lossless WebP where that is clearly smaller: the very same pixels, the
// colour under clear pixels included, in about a third fewer bytes for the stickers,
// clothes and pages. The file keeps its name; the app knows a WebP by its first bytes.
#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

/// A WebP is taken only where it has at most this share of the PNG's bytes: where it
/// saves less, the PNG's faster decode is worth more.
inline constexpr double kWebpMostShare = 0.9;

/// The pixels of `png` as a lossless WebP that decodes to exactly the RGBA libpng reads
/// from `png`; nothing when `png` is no PNG libpng reads or the encoder fails.
std::optional<std::vector<uint8_t>> encodeLosslessWebp(const std::vector<uint8_t>& png);

/// `png` or, where its lossless WebP takes at most kWebpMostShare of its bytes, that
/// WebP. What is no PNG (a JPEG, a cut file) passes as it is.
std::vector<uint8_t> smallerLossless(std::vector<uint8_t> png);

}  // namespace assetgen
