#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace eng {

const char* const kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool TextLook::operator==(const TextLook& o) const {
    return text == o.text && fontFile == o.fontFile && pixelSize == o.pixelSize &&
           wrapPixels == o.wrapPixels && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && align == o.align;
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
    SDL_Surface* set = TTF_RenderUTF8_Blended_Wrapped(font, look.text.c_str(), c,
                                                      static_cast<Uint32>(std::max(0, look.wrapPixels)));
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
