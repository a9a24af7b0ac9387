#pragma once
// The display: the stage, the content area and the factories of display objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/node.h"
#include "engine/render/texture.h"

namespace eng {

/// The content area and how it maps onto the screen (letterbox, centred).
struct ContentMetrics {
    double width = 480, height = 320;              ///< content size (landscape)
    double actualWidth = 480, actualHeight = 320;  ///< the whole visible screen in content units
    double pixelsPerUnit = 1;
    double screenOriginX = 0, screenOriginY = 0;  ///< content coordinates of the screen's top-left
    int pixelWidth = 480, pixelHeight = 320;      ///< screen in pixels, landscape (long × short)
};
/// Letterbox: the content keeps its aspect ratio, scaled to fit the screen, centred.
ContentMetrics letterbox(double contentWidth, double contentHeight, int pixelLong, int pixelShort);

enum class BaseDir { Assets, Documents };

struct LoadOptions {
    BaseDir base = BaseDir::Assets;
    bool cache = true;  ///< false: one-off picture, not kept in the texture cache
};

class Display {
public:
    Display(const ContentMetrics& m, TextureCache& cache, std::string assetsDir, std::string documentsDir);

    const ContentMetrics& metrics() const { return m_; }
    /// The screen changed size: pictures loaded from now on follow its density.
    void setMetrics(const ContentMetrics& m) { m_ = m; }
    double contentWidth() const { return m_.width; }
    double contentHeight() const { return m_.height; }
    double centerX() const { return m_.width / 2; }
    double centerY() const { return m_.height / 2; }

    /// The top level. Its first child is the screens layer (screen views live there);
    /// objects created with a null parent go on top of it, above every screen.
    Group& stage() { return *stage_; }
    const GroupPtr& stagePtr() const { return stage_; }
    const GroupPtr& screensLayer() const { return screens_; }
    /// What shows where nothing is drawn.
    Color background{0, 0, 0, 1};

    /// Full path of an asset or documents file.
    std::string resolve(const std::string& path, BaseDir base = BaseDir::Assets) const;
    /// The file an explicit-size image reads: "@4x" from 3 pixels per unit, "@2x" from
    /// 1.5, else plain; falls back to the plain file when the variant is missing.
    std::string resolveVariant(const std::string& path, BaseDir base = BaseDir::Assets) const;

    TexturePtr loadTexture(const std::string& path, LoadOptions o = {});
    /// Where documents pictures are read from from now on (the app may keep each user's
    /// files in a folder of its own inside its documents folder).
    void setDocumentsDir(std::string dir) { documents_ = std::move(dir); }

    /// An image at its own pixel size (one content unit per pixel), plain file.
    /// nullptr when the picture is missing or unreadable. A null parent means the stage.
    ImagePtr newImage(Group* parent, const std::string& path, LoadOptions o = {});
    /// An image of `picture`, decoded elsewhere (off the UI thread, say), at its own pixel
    /// size, known by `path` as newImage would know it. nullptr without a picture.
    ImagePtr newImageOf(Group* parent, const std::string& path, TexturePtr picture);
    /// An image at an explicit content size, with the suffix rule.
    ImagePtr newImageRect(Group* parent, const std::string& path, double w, double h, LoadOptions o = {});
    RectPtr newRect(Group* parent, double x, double y, double w, double h);
    CirclePtr newCircle(Group* parent, double x, double y, double r);
    /// A line from (x1, y1) to (x2, y2); the object sits at the first point.
    LinePtr newLine(Group* parent, double x1, double y1, double x2, double y2);
    /// Text in a box of w × h (0 × 0: sized to the text). `font` is a font path under the
    /// assets folder; a missing font falls back to a system font.
    TextPtr newText(Group* parent, const std::string& text, double x, double y, double w, double h,
                    const std::string& font, double size);
    GroupPtr newGroup(Group* parent);
    std::shared_ptr<Container> newContainer(Group* parent, double w, double h);
    /// A sprite on a sheet of `frameCount` frames of frameW × frameH pixels.
    SpritePtr newSprite(Group* parent, TexturePtr sheet, int frameW, int frameH, int frameCount,
                        std::vector<SpriteSequence> sequences);

    TextureCache& textures() { return cache_; }
    const std::string& assetsDir() const { return assets_; }
    const std::string& documentsDir() const { return documents_; }

private:
    Group* parentOrStage(Group* p) { return p ? p : stage_.get(); }
    bool readable(const std::string& path, BaseDir base) const;
    ContentMetrics m_;
    TextureCache& cache_;
    std::string assets_, documents_;
    GroupPtr stage_, screens_;
};

}  // namespace eng
