#pragma once
// The end of a raw deflate stream, found without inflating it, so that streams packed
// apart (strips of a picture on several threads) can be joined into one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

/// Bit positions in a raw deflate stream, counted from bit 0 (the low bit) of its first byte.
struct DeflateEnd {
    size_t finalFlagBit = 0;  // the BFINAL flag of its last block
    size_t endBit = 0;        // just past the last block
};

/// Walks the blocks of the raw deflate stream in `data` to the end of its final block:
/// block headers and Huffman codes are read and every symbol's code and extra bits stepped
/// over; nothing is inflated. nullopt when the bytes are no complete deflate stream.
std::optional<DeflateEnd> findDeflateEnd(const uint8_t* data, size_t size);

/// Makes the complete raw deflate stream in `stream` the head of a longer one: its final
/// block marked as not final and its end brought to a byte boundary (by an empty stored
/// block where it does not fall on one), so that the next stream's bytes simply follow.
/// False, and `stream` untouched, when it is no complete deflate stream.
bool openDeflateEnd(std::vector<uint8_t>& stream);

}  // namespace eng
