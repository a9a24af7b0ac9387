#include "engine/image/deflate_end.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace eng {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the bit reader loads 8 bytes at once as little-endian");

// Reads a deflate stream's bits, low bit of each byte first. Past the end it yields zero
// bits and counts them, so the walker asks `overrun()` rather than checking every read.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : begin_(data), next_(data), end_(data + size) {}

    // At least 56 bits in hand afterwards: a length code, its extra bits and a distance
    // code with its extra bits (at most 48) need one refill.
    void refill() {
        if (end_ - next_ >= 8) {
            uint64_t word;
            std::memcpy(&word, next_, 8);
            bits_ |= word << count_;  // bits above count_ are always the stream's next bits
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ < 56) {
            uint64_t byte = next_ < end_ ? *next_++ : (++pastEnd_, 0);
            bits_ |= byte << count_;
            count_ += 8;
        }
    }
    uint64_t peek() const { return bits_; }
    void drop(unsigned n) {
        bits_ >>= n;
        count_ -= n;
    }
    uint32_t take(unsigned n) {
        uint32_t v = static_cast<uint32_t>(bits_ & ((uint64_t{1} << n) - 1));
        drop(n);
        return v;
    }
    size_t position() const { return (static_cast<size_t>(next_ - begin_) + pastEnd_) * 8 - count_; }
    bool overrun() const { return pastEnd_ && position() > static_cast<size_t>(end_ - begin_) * 8; }
    // Continues at byte `offset` of the stream (a stored block's data stepped over).
    bool seek(size_t offset) {
        if (offset > static_cast<size_t>(end_ - begin_)) return false;
        next_ = begin_ + offset;
        bits_ = 0;
        count_ = 0;
        pastEnd_ = 0;
        return true;
    }

private:
    const uint8_t *begin_, *next_, *end_;
    uint64_t bits_ = 0;
    unsigned count_ = 0;  // bits of bits_ that are read from the stream and not dropped
    size_t pastEnd_ = 0;  // zero bytes fed in after the last one
};

constexpr unsigned kMaxCodeBits = 15;
constexpr int kNoSymbol = 0xFFFF;  // above every symbol, so that one comparison sorts it out

// A canonical Huffman code: a table of the codes of at most kFastBits bits, indexed by the
// next bits as they come; longer codes (rare by nature) are walked bit by bit. A symbol
// may be followed by extra bits that belong to it (a length's, a distance's): decoding
// steps over those too, so that walking a block is one look-up a symbol.
class HuffmanCode {
public:
    static constexpr unsigned kFastBits = 11;

    // False for lengths that over-subscribe the code. Incomplete codes are kept: their
    // unused bit patterns decode to kNoSymbol. `extraBits` (per symbol) may be null.
    bool build(const uint8_t* lengths, unsigned n, const uint8_t* extraBits) {
        extraBits_ = extraBits;
        counts_.fill(0);
        for (unsigned s = 0; s < n; ++s) ++counts_[lengths[s]];
        counts_[0] = 0;
        int left = 1;
        std::array<uint16_t, kMaxCodeBits + 2> offsets{};
        for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
            left = 2 * left - counts_[len];
            if (left < 0) return false;
            offsets[len + 1] = static_cast<uint16_t>(offsets[len] + counts_[len]);
        }
        for (unsigned s = 0; s < n; ++s)
            if (lengths[s]) sorted_[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
        fillFastTable(lengths, n);
        return true;
    }

    // The next symbol, its code and extra bits dropped from `in`; kNoSymbol for a pattern
    // that is no code. `in` holds at least 15 bits and the symbol's extra bits.
    int decode(BitReader& in) const {
        const uint16_t entry = fast_[in.peek() & ((1u << kFastBits) - 1)];
        if (entry & kBitsMask) {
            in.drop(entry & kBitsMask);
            return entry >> kSymbolShift;
        }
        unsigned bits = 0;
        const int symbol = decodeLong(in.peek(), bits);
        in.drop(bits);
        return symbol;
    }

private:
    static constexpr unsigned kSymbolShift = 5;
    static constexpr uint16_t kBitsMask = 31;  // code and extra bits; 0: not in the fast table

    unsigned extraOf(unsigned symbol) const { return extraBits_ ? extraBits_[symbol] : 0; }

    static uint32_t reversed(uint32_t code, unsigned len) {
        uint32_t r = 0;
        for (unsigned i = 0; i < len; ++i, code >>= 1) r = (r << 1) | (code & 1);
        return r;
    }

    void fillFastTable(const uint8_t* lengths, unsigned n) {
        fast_.fill(0);
        std::array<uint32_t, kMaxCodeBits + 1> next{};  // the next code of each length
        uint32_t code = 0;
        for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
            code = (code + counts_[len - 1]) << 1;
            next[len] = code;
        }
        for (unsigned s = 0; s < n; ++s) {
            const unsigned len = lengths[s];
            if (!len) continue;
            const uint32_t c = next[len]++;
            if (len > kFastBits) continue;
            const auto entry = static_cast<uint16_t>(s << kSymbolShift | (len + extraOf(s)));
            for (uint32_t i = reversed(c, len); i < fast_.size(); i += 1u << len) fast_[i] = entry;
        }
    }

    // Codes longer than the fast table, one bit at a time (codes are sent high bit first);
    // `length` set to the bits to drop. Apart from the reader, which stays in registers.
    int decodeLong(uint64_t bits, unsigned& length) const {
        int code = 0, first = 0, index = 0;
        for (unsigned len = 1; len <= kMaxCodeBits; ++len, bits >>= 1) {
            code |= static_cast<int>(bits & 1);
            const int count = counts_[len];
            if (code < first + count) {
                const unsigned symbol = sorted_[index + code - first];
                length = len + extraOf(symbol);
                return static_cast<int>(symbol);
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return kNoSymbol;
    }

    std::array<uint16_t, 1u << kFastBits> fast_{};
    std::array<uint16_t, kMaxCodeBits + 1> counts_{};
    std::array<uint16_t, 288> sorted_{};  // symbols in code order
    const uint8_t* extraBits_ = nullptr;
};

constexpr int kEndOfBlock = 256, kMaxLengthSymbol = 285, kMaxDistanceSymbol = 29;

// Extra bits after each literal/length symbol (none after literals and the end code) and
// after each distance symbol.
constexpr std::array<uint8_t, 288> kLengthExtraBits = [] {
    std::array<uint8_t, 288> extra{};
    for (int s = 265; s < 285; ++s) extra[s] = static_cast<uint8_t>((s - 261) / 4);
    return extra;
}();
constexpr std::array<uint8_t, 32> kDistanceExtraBits = [] {
    std::array<uint8_t, 32> extra{};
    for (int s = 4; s < 30; ++s) extra[s] = static_cast<uint8_t>(s / 2 - 1);
    return extra;
}();

struct Codes {
    HuffmanCode literals, distances;  // literal/length and distance codes of a block
};

const Codes& fixedCodes() {
    static const Codes codes = [] {
        Codes c;
        std::array<uint8_t, 288> lit{};
        for (unsigned s = 0; s < lit.size(); ++s) lit[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        std::array<uint8_t, 32> dist{};
        dist.fill(5);
        c.literals.build(lit.data(), lit.size(), kLengthExtraBits.data());
        c.distances.build(dist.data(), dist.size(), kDistanceExtraBits.data());
        return c;
    }();
    return codes;
}

// Reads a dynamic block's code description into `codes`.
bool readDynamicCodes(BitReader& in, Codes& codes) {
    static constexpr std::array<uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
    in.refill();
    const unsigned literals = in.take(5) + 257, distances = in.take(5) + 1, lengthCodes = in.take(4) + 4;
    if (literals > 286 || distances > 30) return false;
    std::array<uint8_t, 19> codeLengthLengths{};
    for (unsigned i = 0; i < lengthCodes; ++i) {
        in.refill();
        codeLengthLengths[kOrder[i]] = static_cast<uint8_t>(in.take(3));
    }
    HuffmanCode lengthCode;
    if (!lengthCode.build(codeLengthLengths.data(), codeLengthLengths.size(), nullptr)) return false;

    std::array<uint8_t, 286 + 30> lengths{};
    for (unsigned n = 0; n < literals + distances;) {
        in.refill();
        const int symbol = lengthCode.decode(in);
        if (symbol == kNoSymbol || in.overrun()) return false;
        if (symbol < 16) {
            lengths[n++] = static_cast<uint8_t>(symbol);
            continue;
        }
        if (symbol == 16 && n == 0) return false;  // a repeat with nothing before it
        uint8_t value = symbol == 16 ? lengths[n - 1] : 0;
        unsigned repeat = symbol == 16 ? 3 + in.take(2) : symbol == 17 ? 3 + in.take(3) : 11 + in.take(7);
        if (n + repeat > literals + distances) return false;
        for (; repeat; --repeat) lengths[n++] = value;
    }
    if (!lengths[kEndOfBlock]) return false;  // a block that could never end
    return codes.literals.build(lengths.data(), literals, kLengthExtraBits.data()) &&
           codes.distances.build(lengths.data() + literals, distances, kDistanceExtraBits.data());
}

// Steps over a Huffman-coded block's symbols up to and including its end code.
bool skipSymbols(BitReader& reader, const Codes& codes) {
    BitReader in = reader;  // a local copy, which the compiler keeps in registers
    bool ok = false;
    for (;;) {
        in.refill();
        int symbol = codes.literals.decode(in);
        if (symbol < kEndOfBlock) {
            // A literal takes at most 15 of the 56 bits: the next symbol needs no refill.
            symbol = codes.literals.decode(in);
            if (symbol < kEndOfBlock) {
                if (in.overrun()) break;
                continue;
            }
            in.refill();
        }
        if (in.overrun() || symbol > kMaxLengthSymbol) break;  // kNoSymbol among them
        if (symbol == kEndOfBlock) {
            ok = true;
            break;
        }
        if (codes.distances.decode(in) > kMaxDistanceSymbol) break;
    }
    reader = in;
    return ok;
}

// Steps over a stored block's data, its header's three bits already read.
bool skipStored(BitReader& in) {
    in.refill();
    in.drop((8 - in.position() % 8) % 8);
    const uint32_t length = in.take(16), complement = in.take(16);
    if ((length ^ complement) != 0xFFFF || in.overrun()) return false;
    return in.seek(in.position() / 8 + length);
}

}  // namespace

std::optional<DeflateEnd> findDeflateEnd(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    BitReader in(data, size);
    Codes dynamic;
    for (;;) {
        in.refill();
        const size_t header = in.position();
        const bool final = in.take(1);
        const uint32_t type = in.take(2);
        bool ok = false;
        if (type == 0)
            ok = skipStored(in);
        else if (type == 1)
            ok = skipSymbols(in, fixedCodes());
        else if (type == 2)
            ok = readDynamicCodes(in, dynamic) && skipSymbols(in, dynamic);
        if (!ok || in.overrun()) return std::nullopt;
        if (final) return DeflateEnd{header, in.position()};
    }
}

bool openDeflateEnd(std::vector<uint8_t>& stream) {
    const std::optional<DeflateEnd> end = findDeflateEnd(stream.data(), stream.size());
    if (!end) return false;
    stream[end->finalFlagBit / 8] &= static_cast<uint8_t>(~(1u << (end->finalFlagBit % 8)));
    const size_t endBit = end->endBit;
    if (endBit % 8 == 0) {
        stream.resize(endBit / 8);
        return true;
    }
    // An empty stored block: three zero header bits, zeros up to the byte's end, then
    // LEN = 0 and NLEN = 0xFFFF.
    stream.resize((endBit + 3 + 7) / 8);
    stream[endBit / 8] &= static_cast<uint8_t>((1u << (endBit % 8)) - 1);
    std::fill(stream.begin() + static_cast<std::ptrdiff_t>(endBit / 8 + 1), stream.end(), uint8_t{0});
    stream.insert(stream.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

}  // namespace eng
