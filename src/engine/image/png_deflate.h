#pragma once
// The image data of the PNG writer: rows filtered and deflated into one zlib stream, in
// horizontal strips side by side where the picture is large and more than one core is free.
#include <cstdint>
#include <vector>

namespace eng {

/// How many strips a `width` × `height` RGBA picture is packed in: one a core this process
/// may run on (a few at most), fewer for small pictures, 1 on one core.
int pngStripCount(int width, int height);

/// Appends the zlib stream of the picture's filtered rows to `out`. With one strip it is
/// packed as one stream on the calling thread; with more (at most one a row) each strip is
/// packed on its own thread and the strips are joined into one stream before return.
/// False on failure, `out` then as it was.
bool appendPngImageData(const uint8_t* rgba, int width, int height, int stride, int strips, std::vector<uint8_t>& out);

}  // namespace eng
