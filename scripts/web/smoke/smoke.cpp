// Proves the web dependency prefix: every library the app links, called once the way the app
// calls it, under node. Prints OK, or what failed and exits non-zero.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <libdeflate.h>
#include <png.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tone_mp3.h"

namespace {

int failures = 0;

// Counts a failure instead of stopping, so one run can report several broken libraries. SDL's
// error text is added when there is one and then cleared, so it isn't printed again with a later
// failure.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "smoke: %s failed%s%s\n", what, *SDL_GetError() ? ": " : "", SDL_GetError());
    SDL_ClearError();
    ++failures;
}

// Returning the interval keeps an SDL timer repeating; returning 0 would end it.
Uint32 tick(Uint32 interval, void*) { return interval; }

void sdlTimer() {
    check(SDL_Init(SDL_INIT_TIMER) == 0, "SDL_Init");
    SDL_TimerID timer = SDL_AddTimer(10, tick, nullptr);
    check(timer != 0, "SDL_AddTimer");
    SDL_RemoveTimer(timer);
}

// zlib and libdeflate must agree, and adler32_combine is where a z_off_t mismatch traps.
void checksums() {
    const char text[] = "Tidewisp dresses up the sea";
    const auto* bytes = reinterpret_cast<const Bytef*>(text);
    // adler32 with a null buffer yields the start value, 1. The text is 28 bytes with its closing
    // zero, so the parts below are 10 and 18 bytes, and adler32_combine needs the length of the
    // second.
    uLong whole = adler32(adler32(0, nullptr, 0), bytes, sizeof text);
    uLong head = adler32(adler32(0, nullptr, 0), bytes, 10);
    uLong tail = adler32(adler32(0, nullptr, 0), bytes + 10, sizeof text - 10);
    check(adler32_combine(head, tail, sizeof text - 10) == whole, "zlib adler32_combine");
    check(crc32(0, bytes, sizeof text) == libdeflate_crc32(0, text, sizeof text), "libdeflate crc32");

    std::vector<Bytef> packed(compressBound(sizeof text));
    // Holds the buffer's capacity going in and the compressed length coming out; uncompress below
    // needs that length, not the capacity.
    uLongf packedSize = packed.size();
    check(compress2(packed.data(), &packedSize, bytes, sizeof text, 9) == Z_OK, "zlib compress2");
    char back[sizeof text] = {};
    uLongf backSize = sizeof back;
    check(uncompress(reinterpret_cast<Bytef*>(back), &backSize, packed.data(), packedSize) == Z_OK &&
              std::string(back) == text,
          "zlib uncompress");
}

// libpng hands over its output in pieces, so each call appends; the io pointer is the vector given
// to png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// A 4x3 RGBA picture with a red first pixel, written with libpng.
std::vector<unsigned char> pngPicture() {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, a libpng error jumps back here with a non-zero value; both
    // structs are freed and the caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, 4, 3, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(4 * 4, 0x40);
    row[0] = 0xff, row[1] = 0, row[2] = 0, row[3] = 0xff;
    for (int y = 0; y < 3; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool writeFile(const char* path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // buffered bytes that could not be written.
    return std::fclose(f) == 0 && ok;
}

// A failed conversion gives 0, transparent black, which can't match the red expected in
// pictures().
Uint32 firstPixel(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Uint32 pixel = rgba ? *static_cast<Uint32*>(rgba->pixels) : 0;
    SDL_FreeSurface(rgba);
    return pixel;
}

void pictures() {
    check(writeFile("/smoke.png", pngPicture()), "libpng write");
    SDL_Surface* png = IMG_Load("/smoke.png");
    check(png && png->w == 4 && png->h == 3, "IMG_Load png");
    // RGBA32 fixes the byte order in memory: ff 00 00 ff is full red, no green, no blue, full
    // alpha, which a little-endian load reads as 0xff0000ff.
    if (png) check(firstPixel(png) == SDL_SwapLE32(0xff0000ffu), "png pixel");
    SDL_FreeSurface(png);

    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    check(green && SDL_FillRect(green, nullptr, SDL_MapRGB(green->format, 0, 200, 0)) == 0, "surface");
    check(IMG_SaveJPG(green, "/smoke.jpg", 90) == 0, "IMG_SaveJPG");
    SDL_FreeSurface(green);
    SDL_Surface* jpg = IMG_Load("/smoke.jpg");
    check(jpg && jpg->w == 16 && jpg->h == 16, "IMG_Load jpg");
    if (jpg) {
        Uint8 r, g, b;
        // A decoded JPEG need not have 32-bit pixels, so it is converted before one is read as a
        // Uint32.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(jpg, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_GetRGB(*static_cast<Uint32*>(rgba->pixels), rgba->format, &r, &g, &b);
        // JPEG is lossy: the green of 200 may come back slightly off, hence ranges instead of
        // exact values.
        check(r < 20 && g > 180 && b < 20, "jpg pixel");
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(jpg);
}

// The engine opens audio, then loads effects as chunks and music as streams, both MP3.
void sound() {
    check((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0, "Mix_Init mp3");
    check(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, "SDL audio");
    check(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, "Mix_OpenAudio");
    // The last argument, 1, makes the mixer close the memory reader itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(kToneMp3, kToneMp3_len), 1);
    // A tenth of a second at 44.1 kHz, 16-bit stereo: about 17 kB after decoding.
    check(chunk && chunk->alen > 10000, "Mix_LoadWAV_RW mp3");
    Mix_FreeChunk(chunk);
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(kToneMp3, kToneMp3_len), 1);
    // The duration is in seconds and negative on error, so the comparison catches both a failed
    // query and a cut-off tone.
    check(music && Mix_MusicDuration(music) > 0.05, "Mix_LoadMUS_RW mp3");
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
}

void text() {
    check(TTF_Init() == 0, "TTF_Init");
    TTF_Font* font = TTF_OpenFont("/DejaVuSans.ttf", 24);
    check(font != nullptr, "TTF_OpenFont");
    if (!font) return;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Wasserwelt äöü", SDL_Color{0, 0, 0, 255});
    check(line && line->w > 100 && line->h >= TTF_FontHeight(font) - 1, "TTF_RenderUTF8_Blended");
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    TTF_Quit();
}

void physics() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 4.0f);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    // Sixty steps simulate one second. Nothing is in the way, so the ball falls about 5 units
    // (half of 10 × 1²), from 4 to roughly -1.1, past the limit of -0.5.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    check(body->GetPosition().y < -0.5f, "Box2D step");
}

void database() {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK,
          "sqlite3_open_v2");
    check(sqlite3_exec(db,
                       "CREATE TABLE photo(id INTEGER PRIMARY KEY, name TEXT);"
                       "INSERT INTO photo(name) VALUES ('a'), ('b');",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "sqlite insert");
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT group_concat(name, '+') FROM photo ORDER BY id", -1, &stmt, nullptr) ==
              SQLITE_OK,
          "sqlite prepare");
    // stmt stays null when preparing failed, so it is tested before stepping. The column text
    // belongs to the statement and must be compared before the finalize.
    check(stmt && sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "a+b",
          "sqlite select");
    // sqlite3_close refuses a connection that still has an unfinalized statement, so this order
    // matters.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

// sdlTimer goes first because it makes the SDL_Init call. Later sections run whatever failed
// before them, and only a failure count of zero prints OK.
int main(int, char**) {
    sdlTimer();
    checksums();
    pictures();
    sound();
    text();
    physics();
    database();
    SDL_Quit();
    if (failures) return EXIT_FAILURE;
    std::puts("OK");
    return EXIT_SUCCESS;
}
