#pragma once
// Small copies of pictures (thumbnails), made without ever holding a large picture whole
// where the file format allows it.
#include <string>

#include "engine/render/texture.h"

namespace eng {

/// `source` resized to `width` × `height` (see RowScaler), or nullptr.
TexturePtr shrinkPicture(const Texture& source, int width, int height);

/// The PNG file `file` resized to `width` × `height` while it is read, a few rows at a
/// time (see readPngRows for what is refused), or nullptr. Safe on any thread.
TexturePtr shrinkPngFile(const std::string& file, int width, int height, long long maxPixels);

/// Any picture file resized to `width` × `height`: a PNG as above, other formats decoded
/// whole first. nullptr for a file that is no picture or holds more than `maxPixels`
/// pixels. On the UI thread only (other formats go through the texture loader).
TexturePtr shrinkPictureFile(const std::string& file, int width, int height, long long maxPixels);

/// Whether `file` begins like a PNG.
bool looksLikePng(const std::string& file);

/// Writes `picture` as a PNG file (see writePng); safe on any thread.
bool writePicturePng(const Texture& picture, const std::string& file);
/// Writes `picture` as the entry `name` of the open folder `folderFd` (see writePngAt).
bool writePicturePngAt(const Texture& picture, int folderFd, const std::string& name);

}  // namespace eng
