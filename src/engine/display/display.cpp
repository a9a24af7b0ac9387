/*
 * Builds display objects and hangs them in a tree, and works out how content units map to screen
 * pixels. The factories set up an object and insert it under the given parent, or under the stage
 * when that is null. Picture paths are resolved against the assets or documents folder, checked,
 * and loaded through the shared texture cache; a failed load yields null and leaves the tree
 * unchanged. The current metrics steer both the choice of density variant and the scale at which
 * text is measured.
 */
#include "engine/display/display.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/render/text.h"
#include "engine/system/system.h"

namespace eng {

ContentMetrics letterbox(double contentWidth, double contentHeight, int pixelLong, int pixelShort) {
    ContentMetrics m;
    m.width = contentWidth;
    m.height = contentHeight;
    m.pixelWidth = pixelLong;
    m.pixelHeight = pixelShort;
    // Without usable sizes the scale and origin keep their defaults, which avoids dividing by
    // zero.
    if (contentWidth <= 0 || contentHeight <= 0 || pixelLong <= 0 || pixelShort <= 0) {
        m.actualWidth = contentWidth;
        m.actualHeight = contentHeight;
        return m;
    }
    // The smaller ratio makes the whole content fit. 480 × 320 on 1920 × 1080 gives min(4, 3.375)
    // = 3.375, so about 568.9 units are visible across and the left edge of the screen lies at
    // about -44.4.
    m.pixelsPerUnit = std::min(pixelLong / contentWidth, pixelShort / contentHeight);
    m.actualWidth = pixelLong / m.pixelsPerUnit;
    m.actualHeight = pixelShort / m.pixelsPerUnit;
    m.screenOriginX = (contentWidth - m.actualWidth) / 2;
    m.screenOriginY = (contentHeight - m.actualHeight) / 2;
    return m;
}

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as one; a folder does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "a/b.png" + "@2x" -> "a/b@2x.png" (the suffix goes before the extension of the file name).
std::string withSuffix(const std::string& path, const std::string& suffix) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "a.b/pic" becomes "a.b/pic@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

// Density variants, densest first: the suffix and the pixels per unit it starts at.
struct Variant {
    const char* suffix;
    double fromPixelsPerUnit;
};
constexpr Variant kVariants[] = {{"@4x", 3.0}, {"@2x", 1.5}};

}  // namespace

Display::Display(const ContentMetrics& m, TextureCache& cache, std::string assetsDir, std::string documentsDir)
    : m_(m),
      cache_(cache),
      assets_(std::move(assetsDir)),
      documents_(std::move(documentsDir)),
      stage_(std::make_shared<Group>()),
      screens_(std::make_shared<Group>()) {
    // Inserted before anything else can be, which makes it the stage's first child.
    stage_->insert(screens_);
}

std::string Display::resolve(const std::string& path, BaseDir base) const {
    // An absolute path is taken as it is, whatever the base.
    if (!path.empty() && path.front() == '/') return path;
    const std::string& dir = base == BaseDir::Assets ? assets_ : documents_;
    if (dir.empty()) return path;
    return dir.back() == '/' ? dir + path : dir + "/" + path;
}

std::string Display::resolveVariant(const std::string& path, BaseDir base) const {
    std::string plain = resolve(path, base);
    for (const Variant& v : kVariants) {
        if (m_.pixelsPerUnit < v.fromPixelsPerUnit) continue;
        std::string file = withSuffix(plain, v.suffix);
        // Only this one variant is tried: without an "@4x" file the plain one is used even if
        // "@2x" exists.
        return isFile(file) ? file : plain;  // a missing variant falls back to the plain file
    }
    return plain;
}

bool Display::readable(const std::string& path, BaseDir base) const {
    // A documents file is read only when no link leads to it: the folder is the child's,
    // and a planted link must not show a picture from elsewhere.
    if (base != BaseDir::Documents || documents_.empty() || (!path.empty() && path.front() == '/')) return true;
    // Gets the path as given, relative to the documents folder, not the resolved one.
    return Documents(documents_).canRead(path);
}

TexturePtr Display::loadTexture(const std::string& path, LoadOptions o) {
    // Comes before the cache lookup, so the check also applies to a picture already cached.
    if (!readable(path, o.base)) return nullptr;
    return cache_.load(resolve(path, o.base), o.cache);
}

namespace {
ImagePtr makeImage(Group* parent, TexturePtr tex, const std::string& path, double w, double h) {
    // Leaving before anything is created lets callers pass a failed load straight in.
    if (!tex) return nullptr;
    auto img = std::make_shared<Image>();
    img->imagePath = path;
    // Must be read before tex is moved from below.
    img->resolvedFile = tex->file();
    img->width = w;
    img->height = h;
    img->texture = std::move(tex);
    parent->insert(img);
    return img;
}
}  // namespace

ImagePtr Display::newImage(Group* parent, const std::string& path, LoadOptions o) {
    TexturePtr tex = loadTexture(path, o);
    if (!tex) return nullptr;
    // Read in a statement of its own: inside the call, the move of tex could be evaluated before
    // the size.
    double w = tex->width(), h = tex->height();
    return makeImage(parentOrStage(parent), std::move(tex), path, w, h);
}

ImagePtr Display::newImageOf(Group* parent, const std::string& path, TexturePtr picture) {
    if (!picture) return nullptr;
    const double w = picture->width(), h = picture->height();
    return makeImage(parentOrStage(parent), std::move(picture), path, w, h);
}

ImagePtr Display::newImageRect(Group* parent, const std::string& path, double w, double h, LoadOptions o) {
    // The caller fixes the size, so a denser file changes the sharpness and not the layout. The
    // image keeps the path without suffix; its resolvedFile tells which file was loaded.
    TexturePtr tex = readable(path, o.base) ? cache_.load(resolveVariant(path, o.base), o.cache) : nullptr;
    return makeImage(parentOrStage(parent), std::move(tex), path, w, h);
}

RectPtr Display::newRect(Group* parent, double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>(w, h);
    r->x = x;
    r->y = y;
    parentOrStage(parent)->insert(r);
    return r;
}

CirclePtr Display::newCircle(Group* parent, double x, double y, double r) {
    auto c = std::make_shared<Circle>(r);
    c->x = x;
    c->y = y;
    parentOrStage(parent)->insert(c);
    return c;
}

LinePtr Display::newLine(Group* parent, double x1, double y1, double x2, double y2) {
    auto l = std::make_shared<Line>();
    l->x = x1;
    l->y = y1;
    // Points are relative to the object's position: from (10, 20) to (40, 5) they are (0, 0) and
    // (30, -15), with a size of 30 × 15.
    l->points = {{0, 0}, {x2 - x1, y2 - y1}};
    l->width = std::abs(x2 - x1);
    l->height = std::abs(y2 - y1);
    parentOrStage(parent)->insert(l);
    return l;
}

TextPtr Display::newText(Group* parent, const std::string& text, double x, double y, double w, double h,
                         const std::string& font, double size) {
    auto t = std::make_shared<Text>();
    t->text = text;
    t->x = x;
    t->y = y;
    t->fontSize = size;
    if (!font.empty()) {
        std::string file = resolve(font);
        // A missing file leaves fontFile unset instead of storing a path that cannot be opened.
        if (isFile(file)) t->fontFile = file;
    }
    t->width = w;
    t->height = h;
    if (w <= 0 || h <= 0) {
        // Sized to the text where no box is given, measured at the screen's density so
        // that layout and drawing agree.
        int pw = 0, ph = 0;
        double ppu = m_.pixelsPerUnit > 0 ? m_.pixelsPerUnit : 1;
        // Text, font and size must be set by now, because the look is taken from the object. The
        // result is in pixels: 90 at 3 pixels per unit makes 30 units. Only the side that was not
        // given is replaced, and a failed measurement leaves both as passed.
        if (measureText(textLook(*t, ppu), pw, ph)) {
            if (w <= 0) t->width = pw / ppu;
            if (h <= 0) t->height = ph / ppu;
        }
    }
    parentOrStage(parent)->insert(t);
    return t;
}

GroupPtr Display::newGroup(Group* parent) {
    auto g = std::make_shared<Group>();
    parentOrStage(parent)->insert(g);
    return g;
}

std::shared_ptr<Container> Display::newContainer(Group* parent, double w, double h) {
    auto c = std::make_shared<Container>(w, h);
    parentOrStage(parent)->insert(c);
    return c;
}

SpritePtr Display::newSprite(Group* parent, TexturePtr sheet, int frameW, int frameH, int frameCount,
                             std::vector<SpriteSequence> sequences) {
    if (!sheet || frameW <= 0 || frameH <= 0 || frameCount <= 0) return nullptr;
    auto s = std::make_shared<Sprite>();
    std::string file = sheet->file();
    // Resolving an empty path gives the assets folder with its closing slash, so cutting it off
    // leaves a path relative to the assets. A file from elsewhere keeps its full name.
    std::string prefix = resolve("");
    s->imagePath = !prefix.empty() && file.rfind(prefix, 0) == 0 ? file.substr(prefix.size()) : file;
    s->sheet = std::move(sheet);
    s->frameWidth = frameW;
    s->frameHeight = frameH;
    s->frameCount = frameCount;
    s->width = frameW;
    s->height = frameH;
    if (sequences.empty()) {
        // With no sequences given, a single unnamed one covers the sheet. Frames count from 1, so
        // three frames give 1, 2, 3.
        SpriteSequence all{"", {}, 500, 0};
        for (int i = 1; i <= frameCount; ++i) all.frames.push_back(i);
        sequences.push_back(std::move(all));
    }
    // Taken before the move empties the list; the default above guarantees a first entry.
    s->sequence = sequences.front().name;
    s->sequences = std::move(sequences);
    parentOrStage(parent)->insert(s);
    return s;
}

}  // namespace eng
