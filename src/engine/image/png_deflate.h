#pragma once
// The image data of the PNG writer: rows filtered and deflated into one zlib stream, in
// horizontal strips side by side where the picture is large and more than one core is free.
//
// Rows are filtered "Up" and packed by libdeflate. One strip is one zlib stream made on the
// calling thread. Several strips are packed on up to four worker threads, each as a raw
// deflate stream of its own that starts without the window of the strip above (on a photo
// about a hundred bytes a strip). libdeflate ends every stream with a final block, so each
// strip but the last is opened for the next (deflate_end.h: a walk over the strip's codes
// finds that block, which is marked not final and ended on a byte boundary); the strips then
// follow one another behind one zlib header, under one checksum combined from theirs.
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
