#pragma once
// PNG files of 8-bit RGBA pixels, made fast because captures are written on the UI thread
// and photos beside it: the image data comes from png_deflate.h (a large picture in strips packed on
// worker threads, one stream on one core). A file is written under a hidden temporary name
// beside its own, flushed and renamed, so that it appears complete or not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Writes 8-bit RGBA pixels (`stride` bytes a row) as a PNG. The file appears complete or
/// not at all: it is written under a temporary name beside `file`, flushed, then renamed.
/// With `exclusive` an existing `file` is never replaced (the call fails instead).
/// `strips` > 0 packs the pixels in that many strips (see encodePng), 0 as many as it picks.
bool writePng(const std::string& file, const uint8_t* rgba, int width, int height, int stride, bool exclusive = false,
              int strips = 0);
/// The same into the entry `name` of the open folder `folderFd`: every step (the temporary
/// file, the rename) relative to that folder and never through a link, so a folder that
/// is swapped for a link meanwhile leads nowhere else.
bool writePngAt(int folderFd, const std::string& name, const uint8_t* rgba, int width, int height, int stride,
                bool exclusive = false, int strips = 0);

/// Strips for a picture packed while the UI thread keeps a core of its own: one fewer than
/// encodePng picks, one at least.
int stripsBesideTheUi(int width, int height);

/// The PNG file bytes of 8-bit RGBA pixels (empty on failure). Fast: captures are written
/// on the UI thread, so large pictures are packed in strips, one a free core, on worker
/// threads joined before return; on one core as one stream.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride);

/// The same bytes' pixels packed in `strips` horizontal strips (at most one a row; 1 packs
/// the picture as one stream on the calling thread).
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride, int strips);

}  // namespace eng
