#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

const char* const kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool TextLook::operator==(const TextLook& o) const {
    return text == o.text && fontFile == o.fontFile && pixelSize == o.pixelSize && wrapPixels == o.wrapPixels &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           align == o.align;
}

namespace {

// Opened fonts are shared by every engine of the process: opening a font costs far more
// than setting a line, and fonts are read-only once open. Bounded, cleared when full.
class FontCache {
public:
    ~FontCache() { clear(); }
    TTF_Font* get(const std::string& file, int pixelSize) {
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        auto key = std::make_pair(file, pixelSize);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
        if (!f) return nullptr;
        if (fonts_.size() >= kMaxFonts) clear();
        fonts_[key] = f;
        return f;
    }

private:
    void clear() {
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    static constexpr size_t kMaxFonts = 24;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontCache& fonts() {
    static FontCache* cache = new FontCache;
    return *cache;
}

TTF_Font* openFont(const TextLook& look) {
    int px = std::max(1, look.pixelSize);
    if (!look.fontFile.empty())
        if (TTF_Font* f = fonts().get(look.fontFile, px)) return f;
    return fonts().get(kFallbackFontFile, px);
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

int wrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

int lineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
}

// Length of the UTF-8 sequence that starts with byte `lead`.
size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits a word wider than the box at code points, as many as fit on each line.
void breakLongWord(TTF_Font* font, const std::string& word, int wrapPixels, std::vector<std::string>& lines) {
    std::string line;
    for (size_t i = 0; i < word.size();) {
        size_t n = std::min(codePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string longer = line + word.substr(i, n);
        if (!line.empty() && lineWidth(font, longer) > wrapPixels) {
            lines.push_back(line);
            longer = word.substr(i, n);
        }
        line = std::move(longer);
        i += n;
    }
    if (!line.empty()) lines.push_back(line);
}

// One paragraph broken greedily at spaces. The space at a break belongs to neither line,
// so every line is aligned on its own letters.
void breakParagraph(TTF_Font* font, const std::string& paragraph, int wrapPixels, std::vector<std::string>& lines) {
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
        size_t end = paragraph.find(' ', at);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per word, when a text is set
        std::string longer = line.empty() ? word : line + ' ' + word;
        if (lineWidth(font, longer) <= wrapPixels) {
            line = std::move(longer);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (lineWidth(font, word) <= wrapPixels) {
            line = word;
            continue;
        }
        breakLongWord(font, word, wrapPixels, lines);
        if (!lines.empty()) line = lines.back(), lines.pop_back();
    }
    lines.push_back(line);
}

// The text with its line breaks written out: "\n" stays a break, and with a box every
// line is filled with as many words as fit.
std::string brokenIntoLines(TTF_Font* font, const std::string& text, int wrapPixels) {
    if (wrapPixels <= 0) return text;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        breakParagraph(font, text.substr(at, end - at), wrapPixels, lines);
        at = end + 1;
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    return joined;
}

}  // namespace

TextLook textLook(const Text& t, double pixelsPerUnit) {
    TextLook look;
    look.text = t.text;
    look.fontFile = t.fontFile;
    look.pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize * pixelsPerUnit)));
    look.wrapPixels = t.width > 0 ? static_cast<int>(std::lround(t.width * pixelsPerUnit)) : 0;
    look.color = t.color;
    look.align = t.align;
    return look;
}

SDL_Surface* rasteriseText(const TextLook& look) {
    if (look.text.empty()) return nullptr;
    TTF_Font* font = openFont(look);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(look.align));
    SDL_Color c{channel(look.color.r), channel(look.color.g), channel(look.color.b), 255};
    // SDL_ttf keeps the space where it breaks a line, which sets such lines off centre;
    // the lines are broken here and SDL_ttf only stacks them.
    const std::string lines = brokenIntoLines(font, look.text, look.wrapPixels);
    SDL_Surface* set = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), c, 0);
    if (!set) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(set);
    return rgba;
}

bool measureText(const TextLook& look, int& width, int& height) {
    TTF_Font* font = openFont(look);
    if (!font) return false;
    if (look.text.empty()) {
        width = 0;
        height = TTF_FontHeight(font);
        return true;
    }
    SDL_Surface* s = rasteriseText(look);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

}  // namespace eng
