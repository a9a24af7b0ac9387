#pragma once
// Reading a PNG file one row at a time, for work that needs the picture's rows in turn
// but never the whole picture (a thumbnail made while the photo is read).
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

/// Widest picture read row by row: its rows stay small whatever the file declares.
constexpr long long kMaxRowPixels = 32768;

struct PngRowHandlers {
    /// The picture's size, once the header is read; false stops reading (the call fails).
    std::function<bool(int width, int height)> begin;
    /// Each row from the top, `width` RGBA pixels (straight alpha), valid during the call.
    std::function<void(const uint8_t* rgba)> row;
};

/// Reads the PNG file `file` as 8-bit RGBA rows, holding a few rows at a time. False
/// (and the rows handed out so far are to be thrown away) when it is no regular file or
/// no PNG, is damaged or truncated anywhere (a checksum of a critical chunk, of the
/// compressed data or a missing end included), holds more than `maxPixels` pixels or is
/// wider than kMaxRowPixels (refused before any pixel data is read), or `begin` refuses.
/// Whatever the compressed data claims, nothing larger than a few rows is allocated; only
/// an interlaced picture, each of whose seven passes adds pixels all over it, is held whole.
bool readPngRows(const std::string& file, long long maxPixels, const PngRowHandlers& handlers);

}  // namespace eng
