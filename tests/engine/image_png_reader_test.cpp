// Reading PNG files into RGBA32, whole or a row at a time: pixel-exact round trips through
// our writer, the same pixels as SDL_image for files other writers made (every filter,
// palettes, grey, clear colours, interlacing), every damaged, truncated or oversized file
// refused by both readers, and a row-by-row read that never holds the picture.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>
#include <malloc.h>
#include <sys/stat.h>
#include <zlib.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own heap, which mallinfo2 does not see.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/image/png_reader.h"
#include "engine/image/png_rows.h"
#include "engine/image/png_writer.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

constexpr long long kLimit = 64LL * 1000 * 1000;

std::vector<uint8_t> randomPixels(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> p(size_t(w) * h * 4);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(rng() % 7 == 0 ? 0 : rng());  // clear texels keep colour
    return p;
}

void writeBytes(const std::string& file, const std::vector<uint8_t>& b) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The old way of reading: SDL_image, converted to RGBA32.
SDL_Surface* viaSdlImage(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// The row reader's rows gathered into a surface (nullptr when it refuses the file).
SDL_Surface* viaRows(const std::string& file, long long limit) {
    SDL_Surface* s = nullptr;
    int next = 0;
    const bool ok = readPngRows(file, limit,
                                {.begin =
                                     [&](int w, int h) {
                                         s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
                                         return s != nullptr;
                                     },
                                 .row =
                                     [&](const uint8_t* rgba) {
                                         if (next < s->h)
                                             std::memcpy(static_cast<uint8_t*>(s->pixels) + next * s->pitch, rgba,
                                                         size_t(s->w) * 4);
                                         ++next;
                                     }});
    if (ok && s && next == s->h) return s;
    SDL_FreeSurface(s);
    return nullptr;
}

void expectSamePixels(const Surface& a, const Surface& b, const std::string& what) {
    ASSERT_TRUE(a.s && b.s) << what;
    ASSERT_EQ(a.s->w, b.s->w) << what;
    ASSERT_EQ(a.s->h, b.s->h) << what;
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << what << " at " << x << "," << y;
}

TEST(PngReader, OurFilesComeBackPixelForPixel) {
    fixtures::TempDir dir;
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1, 1}, Size{7, 3}, Size{64, 48}, Size{333, 91}}) {
        std::vector<uint8_t> pixels = randomPixels(s.w, s.h, unsigned(s.w * 31 + s.h));
        std::string file = dir.file("round.png");
        ASSERT_TRUE(writePng(file, pixels.data(), s.w, s.h, s.w * 4));
        for (bool rows : {false, true}) {
            Surface back(rows ? viaRows(file, kLimit) : readPng(file, kLimit));
            ASSERT_TRUE(back.s) << s.w << "x" << s.h << (rows ? " by rows" : "");
            ASSERT_EQ(back.s->format->format, SDL_PIXELFORMAT_RGBA32);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const uint8_t* p = &pixels[(size_t(y) * s.w + x) * 4];
                    ASSERT_EQ(back.at(x, y), (Rgba{p[0], p[1], p[2], p[3]}))
                        << s.w << "x" << s.h << (rows ? " by rows" : "") << " at " << x << "," << y;
                }
        }
    }
}

// libpng as other programs use it: a chosen colour type, bit depth, filter and interlacing.
struct Kind {
    const char* name;
    int colourType, depth, filters;
    bool interlaced, transparentColour;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

bool writeWithLibpng(const std::string& file, const Kind& k, int w, int h) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, k.depth, k.colourType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, k.filters);
    std::vector<png_color> palette(16);
    if (k.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 16; ++i) palette[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * i)};
        png_set_PLTE(png, info, palette.data(), 16);
        png_byte alphas[4] = {0, 80, 160, 255};
        png_set_tRNS(png, info, alphas, 4, nullptr);
    }
    if (k.transparentColour) {
        png_color_16 clear{};
        clear.red = 40, clear.green = 0, clear.blue = 0, clear.gray = 40;
        png_set_tRNS(png, info, nullptr, 0, &clear);
    }
    png_write_info(png, info);
    int channels = png_get_channels(png, info), bytes = k.depth / 8 ? k.depth / 8 : 1;
    std::vector<png_byte> rows(size_t(h) * w * channels * bytes);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = png_byte((i * 7 + i / 97) & (k.colourType == 3 ? 15 : 255));
    if (k.transparentColour)
        for (size_t i = 0; i + 2 < rows.size(); i += 3 * 5) rows[i] = 40, rows[i + 1] = 0, rows[i + 2] = 0;
    std::vector<png_bytep> pointers(h);
    for (int y = 0; y < h; ++y) pointers[y] = &rows[size_t(y) * w * channels * bytes];
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

class PngReaderKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(PngReaderKinds, ReadsAsSdlImageDoes) {
    const Kind& k = GetParam();
    fixtures::TempDir dir;
    std::string file = dir.file("kind.png");
    ASSERT_TRUE(writeWithLibpng(file, k, 53, 29));
    Surface ours(readPng(file, kLimit)), byRows(viaRows(file, kLimit)), theirs(viaSdlImage(file));
    expectSamePixels(ours, theirs, k.name);
    expectSamePixels(byRows, theirs, std::string(k.name) + " by rows");
}

// The rows are unfiltered where they were inflated and moved into place there: narrow,
// one-pixel and tall pictures, where rows overlap most, come out as SDL_image reads them.
TEST(PngReader, NarrowAndTallPicturesOfEveryFilterComeOutWhole) {
    const Kind kinds[] = {{"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false, false},
                          {"rgba", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, false, false}};
    const int sizes[][2] = {{1, 1}, {1, 40}, {2, 3}, {3, 1}, {300, 2}, {5, 97}};
    fixtures::TempDir dir;
    for (const Kind& k : kinds)
        for (const auto& [w, h] : sizes) {
            const std::string name = std::string(k.name) + " " + std::to_string(w) + "x" + std::to_string(h);
            const std::string file = dir.file("narrow.png");
            ASSERT_TRUE(writeWithLibpng(file, k, w, h)) << name;
            Surface ours(readPng(file, kLimit)), theirs(viaSdlImage(file));
            expectSamePixels(ours, theirs, name);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Render, PngReaderKinds,
    ::testing::Values(Kind{"rgbaNoFilter", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, false, false},
                      Kind{"rgbaSub", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_SUB, false, false},
                      Kind{"rgbaUp", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_UP, false, false},
                      Kind{"rgbaAverage", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_AVG, false, false},
                      Kind{"rgbaPaeth", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH, false, false},
                      Kind{"rgbAllFilters", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false, false},
                      Kind{"rgbPaeth", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_PAETH, false, false},
                      Kind{"rgbWithAClearColour", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false, true},
                      Kind{"rgbaInterlaced", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, true, false},
                      Kind{"palette", PNG_COLOR_TYPE_PALETTE, 4, PNG_FILTER_NONE, false, false},
                      Kind{"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_ALL_FILTERS, false, false},
                      Kind{"greyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_ALL_FILTERS, false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

constexpr uint8_t kSignatureBytes[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Offsets into a small file of ours: IHDR's data starts at 16, the IDAT chunk at 33.
constexpr size_t kIhdrData = 16, kIdat = 33;

void putBigEndian32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (24 - 8 * k));
}

// Fixes the checksum of the chunk at `at` after its contents were changed.
void recrc(std::vector<uint8_t>& b, size_t at) {
    uint32_t n = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    putBigEndian32(b, at + 8 + n, libdeflate_crc32(0, &b[at + 4], n + 4));
}

TEST(PngReader, DamagedTruncatedAndOversizedFilesAreRefused) {
    fixtures::TempDir dir;
    std::vector<uint8_t> pixels = randomPixels(40, 30, 5);
    const std::vector<uint8_t> good = encodePng(pixels.data(), 40, 30, 160);
    ASSERT_GT(good.size(), kIdat + 12);
    const size_t idatLength =
        size_t(good[kIdat]) << 24 | size_t(good[kIdat + 1]) << 16 | size_t(good[kIdat + 2]) << 8 | good[kIdat + 3];
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto changed = [&](const char* name, auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        cases.push_back({name, b});
    };
    cases.push_back({"empty", {}});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', '\n'}});
    cases.push_back({"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + kIdat)});
    cases.push_back({"cut inside the image data", std::vector<uint8_t>(good.begin(), good.begin() + kIdat + 30)});
    cases.push_back({"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12)});
    changed("a byte of the image data changed", [&](auto& b) { b[kIdat + 20] ^= 0x40; });
    changed("a byte of the image data changed, checksum fixed", [&](auto& b) {
        b[kIdat + 20] ^= 0x40;
        recrc(b, kIdat);
    });
    changed("header checksum wrong", [&](auto& b) { b[kIhdrData + 13] ^= 1; });
    changed("image data checksum wrong, data intact", [&](auto& b) { b[kIdat + 8 + idatLength] ^= 1; });
    changed("end checksum wrong", [&](auto& b) { b.back() ^= 1; });
    changed("taller than its data", [&](auto& b) {
        putBigEndian32(b, kIhdrData + 4, 31);
        recrc(b, kIhdrData - 8);
    });
    changed("shorter than its data", [&](auto& b) {
        putBigEndian32(b, kIhdrData + 4, 29);
        recrc(b, kIhdrData - 8);
    });
    changed("zero wide", [&](auto& b) {
        putBigEndian32(b, kIhdrData, 0);
        recrc(b, kIhdrData - 8);
    });
    changed("an unknown filter method", [&](auto& b) {
        b[kIhdrData + 11] = 1;
        recrc(b, kIhdrData - 8);
    });
    changed("an unknown critical chunk", [&](auto& b) {
        b[kIdat + 4] = 'X';
        recrc(b, kIdat);
    });
    changed("a chunk longer than the file", [&](auto& b) { putBigEndian32(b, kIdat, uint32_t(idatLength + 100)); });
    for (const Case& c : cases) {
        std::string file = dir.file("hostile.png");
        writeBytes(file, c.bytes);
        Surface whole(readPng(file, kLimit)), byRows(viaRows(file, kLimit));
        EXPECT_EQ(whole.s, nullptr) << c.name;
        EXPECT_EQ(byRows.s, nullptr) << c.name << " by rows";
    }
}

TEST(PngReader, PicturesOverTheLimitAreRefusedFromTheirHeader) {
    fixtures::TempDir dir;
    fixtures::writePngHeaderOnly(dir.file("huge.png"), 10000, 6401);  // 64.01 megapixels, no data
    EXPECT_EQ(readPng(dir.file("huge.png"), kLimit), nullptr);
    EXPECT_EQ(viaRows(dir.file("huge.png"), kLimit), nullptr);
    std::vector<uint8_t> pixels = randomPixels(40, 30, 9);
    ASSERT_TRUE(writePng(dir.file("small.png"), pixels.data(), 40, 30, 160));
    EXPECT_EQ(readPng(dir.file("small.png"), 40 * 30 - 1), nullptr);
    EXPECT_EQ(viaRows(dir.file("small.png"), 40 * 30 - 1), nullptr);
    Surface fits(readPng(dir.file("small.png"), 40 * 30)), fitsByRows(viaRows(dir.file("small.png"), 40 * 30));
    EXPECT_NE(fits.s, nullptr);
    EXPECT_NE(fitsByRows.s, nullptr);
}

// ---- read a row at a time ----

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    const size_t at = png.size();
    png.resize(at + 12 + body.size());
    putBigEndian32(png, at, uint32_t(body.size()));
    std::memcpy(&png[at + 4], type, 4);
    std::copy(body.begin(), body.end(), png.begin() + long(at) + 8);
    recrc(png, at);
}

// A well-formed RGBA PNG of w × h clear black pixels: a few kilobytes that inflate to the
// whole picture. With `withData` false it ends after its (valid) header.
std::vector<uint8_t> clearPng(uint32_t w, uint32_t h, bool withData = true) {
    std::vector<uint8_t> png(kSignatureBytes, kSignatureBytes + 8), header(13);
    putBigEndian32(header, 0, w);
    putBigEndian32(header, 4, h);
    header[8] = 8, header[9] = 6;
    appendChunk(png, "IHDR", header);
    if (!withData) return png;
    z_stream z{};
    deflateInit(&z, 9);
    const std::vector<uint8_t> row(size_t(w) * 4 + 1, 0);
    std::vector<uint8_t> packed(64 * 1024), data;
    for (uint32_t y = 0; y <= h; ++y) {
        z.next_in = const_cast<uint8_t*>(row.data());
        z.avail_in = y < h ? uInt(row.size()) : 0;
        do {
            z.next_out = packed.data();
            z.avail_out = uInt(packed.size());
            deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH);
            data.insert(data.end(), packed.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", {});
    return png;
}

// libpng's own reader (the simplified one), as RGBA: what every kind of PNG the engine
// does not read itself goes through.
SDL_Surface* viaLibpng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s || !png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// A PNG's chunks after the signature, as type and contents.
std::vector<std::pair<std::string, std::vector<uint8_t>>> chunksOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (size_t at = 8; at + 12 <= b.size();) {
        const size_t n = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
        out.emplace_back(std::string(b.begin() + long(at) + 4, b.begin() + long(at) + 8),
                         std::vector<uint8_t>(b.begin() + long(at) + 8, b.begin() + long(at + 8 + n)));
        at += 12 + n;
    }
    return out;
}

// 8-bit palette pictures are read by the engine itself: every filter, pictures whose rows
// overlap most where they are expanded in place, and palettes that do not cover every
// index or whose alpha list is missing, short or too long come out as libpng reads them.
TEST(PngReader, EightBitPalettesReadAsLibpngDoes) {
    struct Palette {
        const char* name;
        int colours;  // PLTE entries kept of the 16 written (indices 0 … 15 are used)
        int alphas;   // tRNS entries kept of the 4 written; -1 leaves the chunk out
        bool gamma;   // a gAMA chunk that asks for another gamma
    };
    const Palette palettes[] = {{"16 colours, 4 alphas", 16, 4, false},
                                {"no alpha list", 16, -1, false},
                                {"10 colours: indices past the palette", 10, 4, false},
                                {"3 colours: a longer alpha list is ignored", 3, 4, false},
                                {"a gamma of its own", 16, 4, true}};
    struct Filter {
        const char* name;
        int filters;
    };
    const Filter filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                              {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
    const int sizes[][2] = {{1, 1}, {1, 40}, {3, 1}, {2, 3}, {5, 97}, {300, 2}, {53, 29}};
    fixtures::TempDir dir;
    for (const Filter& f : filters)
        for (const auto& [w, h] : sizes)
            for (const Palette& p : palettes) {
                const std::string name =
                    std::string(f.name) + " " + std::to_string(w) + "x" + std::to_string(h) + ", " + p.name;
                const std::string written = dir.file("written.png"), file = dir.file("palette.png");
                ASSERT_TRUE(
                    writeWithLibpng(written, {"palette8", PNG_COLOR_TYPE_PALETTE, 8, f.filters, false, false}, w, h))
                    << name;
                std::vector<uint8_t> png(kSignatureBytes, kSignatureBytes + 8);
                for (auto& [type, body] : chunksOf(written)) {
                    if (type == "PLTE") body.resize(size_t(p.colours) * 3);
                    if (type == "tRNS" && p.alphas < 0) continue;
                    if (type == "tRNS") body.resize(size_t(p.alphas));
                    appendChunk(png, type.c_str(), body);
                    if (type == "IHDR" && p.gamma) appendChunk(png, "gAMA", {0, 0, 0x3a, 0x98});  // 1/6.7
                }
                writeBytes(file, png);
                Surface ours(readPng(file, kLimit)), theirs(viaLibpng(file));
                if (!theirs.s) {
                    EXPECT_EQ(ours.s, nullptr) << name << ": libpng refuses it";
                    continue;
                }
                expectSamePixels(ours, theirs, name);
            }
}

// Bytes the process has taken from its heap and not given back.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

TEST(PngRows, APictureThatInflatesToMegabytesIsReadInAFewRows) {
    fixtures::TempDir dir;
    constexpr uint32_t kSide = 4096;  // 64 MiB of pixels from a file of a few dozen kilobytes
    const std::vector<uint8_t> bomb = clearPng(kSide, kSide);
    ASSERT_LT(bomb.size(), 200u * 1024);
    writeBytes(dir.file("bomb.png"), bomb);
    const size_t before = heapInUse();
    size_t most = 0;
    uint32_t rows = 0;
    bool allClear = true;
    const bool ok = readPngRows(dir.file("bomb.png"), kLimit,
                                {.begin = [](int w, int h) { return w == int(kSide) && h == int(kSide); },
                                 .row =
                                     [&](const uint8_t* rgba) {
                                         most = std::max(most, heapInUse() - std::min(before, heapInUse()));
                                         allClear = allClear && rgba[0] == 0 && rgba[4 * kSide - 1] == 0;
                                         ++rows;
                                     }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(rows, kSide);
    EXPECT_TRUE(allClear);
    EXPECT_LT(most, 2u * 1024 * 1024) << "a few rows of 16 KiB, not the 64 MiB picture";
}

TEST(PngRows, TheSizeIsCheckedBeforeAnyRow) {
    fixtures::TempDir dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"over the pixel limit, header only", clearPng(8001, 8000, false)},
        {"wider than a row may be", clearPng(uint32_t(kMaxRowPixels) + 1, 1)},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file("big.png"), c.bytes);
        bool begun = false;
        EXPECT_FALSE(readPngRows(dir.file("big.png"), kLimit,
                                 {.begin = [&](int, int) { return begun = true; }, .row = [](const uint8_t*) {}}))
            << c.name;
        EXPECT_FALSE(begun) << c.name;
    }
    // A refusal by the caller ends the read.
    writeBytes(dir.file("small.png"), clearPng(4, 4));
    int rows = 0;
    EXPECT_FALSE(readPngRows(dir.file("small.png"), kLimit,
                             {.begin = [](int, int) { return false; }, .row = [&](const uint8_t*) { ++rows; }}));
    EXPECT_EQ(rows, 0);
}

TEST(PngReader, FoldersAndPipesAreNotWaitedOn) {
    fixtures::TempDir dir;
    std::filesystem::create_directory(dir.file("folder.png"));
    ASSERT_EQ(mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    for (const char* name : {"folder.png", "pipe.png", "missing.png"}) {
        EXPECT_EQ(readPng(dir.file(name), kLimit), nullptr) << name;
        EXPECT_EQ(viaRows(dir.file(name), kLimit), nullptr) << name << " by rows";
    }
}

}  // namespace
