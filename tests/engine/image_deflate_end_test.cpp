// Finding the end of a raw deflate stream without inflating it, and joining streams at it:
// streams of every block kind (stored, fixed and dynamic codes; one block and many) from
// libdeflate and zlib, joined and inflated back by zlib; damaged and random bytes refused
// without reading past them.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/image/deflate_end.h"

using namespace eng;

namespace {

using Bytes = std::vector<uint8_t>;

// ---- data to pack ----

Bytes randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

Bytes words(size_t n) {  // text-like: literals and short matches
    static const char* const kWords[] = {"shell ", "wave ", "glitter ", "crown ", "fin ", "pearl ", "hat "};
    std::mt19937 rng(3);
    Bytes b;
    while (b.size() < n) {
        std::string w = kWords[rng() % 7];
        b.insert(b.end(), w.begin(), w.end());
    }
    b.resize(n);
    return b;
}

// Filtered rows of an illustrated picture: flat runs, soft ramps and changing statistics
// down the picture, so that libdeflate splits it into many blocks.
Bytes pictureRows(int width, int height) {
    std::mt19937 rng(11);
    Bytes b;
    for (int y = 0; y < height; ++y) {
        b.push_back(2);
        const int band = y / 40;
        for (int x = 0; x < width * 4; ++x) {
            const bool edge = (x / 4 + band * 37) % 97 < 3;
            b.push_back(edge ? static_cast<uint8_t>(rng() % (8 + band * 16)) : static_cast<uint8_t>((x % 4) * band));
        }
    }
    return b;
}

// ---- packing and unpacking ----

Bytes libdeflatePacked(const Bytes& data, int level) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    Bytes out(libdeflate_deflate_compress_bound(c, data.size()));
    out.resize(libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

Bytes zlibPacked(const Bytes& data, int level, int strategy) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
    Bytes out(deflateBound(&z, data.size()));
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// zlib's inflation of a raw deflate stream; nullopt unless it ends exactly at its last byte.
std::optional<Bytes> zlibInflated(const Bytes& stream, size_t expectedSize) {
    z_stream z{};
    inflateInit2(&z, -15);
    Bytes out(expectedSize + 1);
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

Bytes concatenated(const Bytes& a, const Bytes& b) {
    Bytes ab = a;
    ab.insert(ab.end(), b.begin(), b.end());
    return ab;
}

// ---- streams of every kind ----

enum class Packer { Libdeflate1, Libdeflate6, Libdeflate12, ZlibStored, ZlibFixed, ZlibHuffmanOnly, ZlibRle, Zlib9 };
enum class Data { Empty, OneByte, Words, Random, Picture };
enum class Blocks { One, Several, Any };

struct StreamCase {
    const char* name;
    Packer packer;
    Data data;
    Blocks blocks;
};

Bytes dataOf(Data d) {
    switch (d) {
        case Data::Empty: return {};
        case Data::OneByte: return {42};
        case Data::Words: return words(50000);
        case Data::Random: return randomBytes(200000, 5);  // packed as stored blocks
        case Data::Picture: return pictureRows(512, 400);
    }
    return {};
}

Bytes packed(Packer p, const Bytes& data) {
    switch (p) {
        case Packer::Libdeflate1: return libdeflatePacked(data, 1);
        case Packer::Libdeflate6: return libdeflatePacked(data, 6);
        case Packer::Libdeflate12: return libdeflatePacked(data, 12);
        case Packer::ZlibStored: return zlibPacked(data, 0, Z_DEFAULT_STRATEGY);
        case Packer::ZlibFixed: return zlibPacked(data, 6, Z_FIXED);
        case Packer::ZlibHuffmanOnly: return zlibPacked(data, 6, Z_HUFFMAN_ONLY);
        case Packer::ZlibRle: return zlibPacked(data, 6, Z_RLE);
        case Packer::Zlib9: return zlibPacked(data, 9, Z_DEFAULT_STRATEGY);
    }
    return {};
}

const StreamCase kStreams[] = {
    {"libdeflate6_empty", Packer::Libdeflate6, Data::Empty, Blocks::One},
    {"libdeflate6_one_byte", Packer::Libdeflate6, Data::OneByte, Blocks::One},  // fixed codes
    {"libdeflate6_words", Packer::Libdeflate6, Data::Words, Blocks::Any},
    {"libdeflate6_random_stored", Packer::Libdeflate6, Data::Random, Blocks::Several},
    {"libdeflate1_picture", Packer::Libdeflate1, Data::Picture, Blocks::Several},
    {"libdeflate6_picture", Packer::Libdeflate6, Data::Picture, Blocks::Several},
    {"libdeflate12_picture", Packer::Libdeflate12, Data::Picture, Blocks::Several},
    {"zlib_stored_empty", Packer::ZlibStored, Data::Empty, Blocks::One},
    {"zlib_stored_random", Packer::ZlibStored, Data::Random, Blocks::Several},
    {"zlib_fixed_words", Packer::ZlibFixed, Data::Words, Blocks::Any},
    {"zlib_huffman_only_picture", Packer::ZlibHuffmanOnly, Data::Picture, Blocks::Several},
    {"zlib_rle_picture", Packer::ZlibRle, Data::Picture, Blocks::Several},
    {"zlib9_words", Packer::Zlib9, Data::Words, Blocks::Any},
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class DeflateEndOfStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DeflateEndOfStream, EndsAtItsLastBitWhateverFollows) {
    const StreamCase& c = GetParam();
    const Bytes stream = packed(c.packer, dataOf(c.data));
    std::optional<DeflateEnd> end = findDeflateEnd(stream.data(), stream.size());
    ASSERT_TRUE(end);
    EXPECT_EQ((end->endBit + 7) / 8, stream.size());  // packers add no byte after the end
    EXPECT_LT(end->finalFlagBit, end->endBit);
    if (c.blocks == Blocks::One) {
        EXPECT_EQ(end->finalFlagBit, 0u);
    } else if (c.blocks == Blocks::Several) {
        EXPECT_GT(end->finalFlagBit, 0u);
    }

    const Bytes followed = concatenated(stream, randomBytes(64, 9));
    std::optional<DeflateEnd> again = findDeflateEnd(followed.data(), followed.size());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->endBit, end->endBit);
    EXPECT_EQ(again->finalFlagBit, end->finalFlagBit);
}

TEST_P(DeflateEndOfStream, OpenedStreamsJoinIntoOneThatZlibInflates) {
    const StreamCase& c = GetParam();
    const Bytes head = dataOf(c.data), tail = words(3000);
    Bytes joined = packed(c.packer, head);
    ASSERT_TRUE(openDeflateEnd(joined));
    EXPECT_EQ(findDeflateEnd(joined.data(), joined.size()), std::nullopt);  // no longer ends
    // Opened twice over: the head, the head again, then the tail that keeps its end.
    Bytes middle = packed(c.packer, head);
    ASSERT_TRUE(openDeflateEnd(middle));
    joined = concatenated(concatenated(joined, middle), libdeflatePacked(tail, 6));
    std::optional<Bytes> out = zlibInflated(joined, 2 * head.size() + tail.size());
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, concatenated(concatenated(head, head), tail));
}

INSTANTIATE_TEST_SUITE_P(Render, DeflateEndOfStream, ::testing::ValuesIn(kStreams),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Each of the eight bit positions a stream can end at, each joined to the next.
TEST(DeflateJoin, StreamsEndingAtEveryBitOfAByteJoin) {
    std::vector<bool> seen(8);
    Bytes joined, expected;
    for (size_t n = 1; n < 400 && std::count(seen.begin(), seen.end(), true) < 8; ++n) {
        const Bytes data = words(n);
        Bytes stream = libdeflatePacked(data, 6);
        std::optional<DeflateEnd> end = findDeflateEnd(stream.data(), stream.size());
        ASSERT_TRUE(end);
        seen[end->endBit % 8] = true;
        ASSERT_TRUE(openDeflateEnd(stream));
        joined.insert(joined.end(), stream.begin(), stream.end());
        expected.insert(expected.end(), data.begin(), data.end());
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 8);
    joined = concatenated(joined, libdeflatePacked({}, 6));
    std::optional<Bytes> out = zlibInflated(joined, expected.size());
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, expected);
}

// ---- what is no stream ----

TEST(DeflateEndRefuses, CutShortAnywhere) {
    const Bytes stream = libdeflatePacked(pictureRows(256, 200), 6);
    for (size_t n = 0; n < stream.size(); n += 1 + n / 16)
        EXPECT_EQ(findDeflateEnd(stream.data(), n), std::nullopt) << n << " of " << stream.size();
    EXPECT_EQ(findDeflateEnd(nullptr, 0), std::nullopt);
}

TEST(DeflateEndRefuses, BrokenHeadersAndLeavesTheStreamAsItWas) {
    struct Broken {
        const char* what;
        Bytes bytes;
    };
    const Broken kBroken[] = {
        {"reserved block type", {0x07, 0x00}},
        {"stored block whose length and complement disagree", {0x01, 0x05, 0x00, 0xFA, 0xFE, 1, 2, 3, 4, 5}},
        {"stored block longer than the bytes", {0x01, 0x05, 0x00, 0xFA, 0xFF, 1, 2}},
        {"dynamic block with too many length codes", {0xFD, 0xFF, 0xFF, 0xFF}},
        {"nothing but a non-final stored block", {0x00, 0x00, 0x00, 0xFF, 0xFF}},
    };
    for (const Broken& b : kBroken) {
        EXPECT_EQ(findDeflateEnd(b.bytes.data(), b.bytes.size()), std::nullopt) << b.what;
        Bytes copy = b.bytes;
        EXPECT_FALSE(openDeflateEnd(copy)) << b.what;
        EXPECT_EQ(copy, b.bytes) << b.what;
    }
}

// Random bytes, and streams with bytes changed at random: refused, or an end inside them;
// never a read past them (the sanitizer build watches).
TEST(DeflateEndRefuses, RandomAndDamagedBytesAreNeverReadPast) {
    std::mt19937 rng(21);
    const Bytes good = libdeflatePacked(pictureRows(128, 64), 6);
    for (int round = 0; round < 3000; ++round) {
        Bytes b = round % 2 ? randomBytes(1 + rng() % 300, static_cast<unsigned>(round)) : good;
        if (round % 2 == 0)
            for (int k = 0; k < 1 + round % 5; ++k) b[rng() % b.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        std::optional<DeflateEnd> end = findDeflateEnd(b.data(), b.size());
        if (end) {
            EXPECT_LE(end->endBit, b.size() * 8);
            EXPECT_LT(end->finalFlagBit, end->endBit);
        }
    }
}

}  // namespace
