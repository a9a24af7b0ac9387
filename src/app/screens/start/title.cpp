#include "app/screens/start/title.h"

#include <array>
#include <cmath>

#include "app/screens/start/skip_tap.h"
#include "app/ui/sparkle.h"
#include "app/ui/image_helper.h"
#include "engine/engine.h"

namespace app {

namespace {

constexpr const char* BACKGROUND = "images/landingpage/bg.jpg";
constexpr double kBackgroundW = 1536, kBackgroundH = 899;

/// An offset from the content centre, in units of the layout scale s.
struct Offset {
    double dx, dy;
};

// Figures the sparkles sit on.
constexpr Offset kElf182{-260, 90}, kElf048{-345, -60}, kElf079{260, 70};

enum class Layer { View, Pair };         // images 2 and 3 share a group of their own
enum class Anchor { Centre, LeftEdge };  // LeftEdge: x is half the displayed width + dx from the content's left edge

struct Figure {
    const char* path;
    double width, height;   ///< content units before scaling
    double xScale, yScale;  ///< times s; negative mirrors
    Offset at;
    Layer layer = Layer::View;
    Anchor anchor = Anchor::Centre;
};

struct Sparkle {
    const char* mask;
    Offset at;              ///< times s, from the content centre
    double xScale, yScale;  ///< times s
    Offset maskAt;          ///< times s
    double maskRotation;
    double maskXScale, maskYScale;
};

// Drawn back to front: the background, these three figures, the sparkles on them, then
// the four figures in front.
constexpr std::array<Figure, 3> kBackFigures{{
    {"images/landingpage/elfen_182.png", 500, 545, 0.9, 0.9, kElf182, Layer::Pair},
    {"images/landingpage/elfen_048.png", 313, 600, -0.7, 0.7, kElf048, Layer::Pair},
    {"images/landingpage/elfen_079.png", 400, 468, -0.6, 0.6, kElf079},
}};

constexpr std::array<Sparkle, 3> kSparkles{{
    {"images/landingpage/mask_elfen_079.png", kElf079, -1, 1, {-80, 45}, 0, 0.3, 0.92},
    {"images/landingpage/mask_elfen_048.png", {kElf048.dx, kElf048.dy - 80}, -1, 1, {0, 5}, 0, 0.76, 0.85},
    {"images/landingpage/mask_horn.png", {kElf182.dx + 170, kElf182.dy - 210}, 1, 1, {0, 5}, 5, 0.8, 1},
}};

constexpr std::array<Figure, 4> kFrontFigures{{
    {"images/landingpage/elfen_060.png", 383, 401, 0.2, 0.2, {-100, -330}},
    {"images/landingpage/elfen_011.png", 288, 325, -0.2, 0.2, {-175, -290}},
    {"images/landingpage/elfen_056.png", 232, 171, -0.4, 0.4, {25, 305}, Layer::View, Anchor::LeftEdge},
    {"images/landingpage/elfen_043.png", 232, 220, 0.3, 0.3, {450, 0}},
}};

class Layout {
public:
    Layout(App& app, eng::Group& view) : app_(app), view_(view) {}

    void background() {
        eng::ImagePtr bg = app_.display().newImageRect(&view_, BACKGROUND, kBackgroundW, kBackgroundH);
        const double c = coverScale(bg.get());
        s_ = c * app_.device.iphoneXScale;
        if (!bg) return;
        bg->xScale = bg->yScale = c;
        bg->x = app_.centerX();
        bg->y = app_.centerY();
    }

    template <size_t N>
    void figures(const std::array<Figure, N>& rows) {
        for (const Figure& f : rows) figure(f);
    }

    template <size_t N>
    void sparkles(const std::array<Sparkle, N>& rows) {
        for (const Sparkle& row : rows) {
            SparkleLook look;
            look.x = app_.centerX() + row.at.dx * s_;
            look.y = app_.centerY() + row.at.dy * s_;
            look.xScale = row.xScale * s_;
            look.yScale = row.yScale * s_;
            look.maskX = row.maskAt.dx * s_;
            look.maskY = row.maskAt.dy * s_;
            look.maskRotation = row.maskRotation;
            look.maskXScale = row.maskXScale;
            look.maskYScale = row.maskYScale;
            look.calm = app_.calm;
            newSparkle(app_.engine, view_, row.mask, look);
        }
    }

private:
    // Measured on the picture; the stated size stands in when the picture is missing, so
    // the figures keep their layout.
    double coverScale(const eng::Node* bg) const {
        if (bg) return ImageHelper::getBackgroundScaleFactor(app_.device, bg);
        eng::Rect probe(kBackgroundW, kBackgroundH);
        return ImageHelper::getBackgroundScaleFactor(app_.device, &probe);
    }

    eng::Group& layer(Layer l) {
        if (l == Layer::View) return view_;
        if (!pair_) pair_ = app_.display().newGroup(&view_);
        return *pair_;
    }

    void figure(const Figure& f) {
        eng::Group& parent = layer(f.layer);
        eng::ImagePtr img = app_.display().newImageRect(&parent, f.path, f.width, f.height);
        if (!img) return;
        img->xScale = f.xScale * s_;
        img->yScale = f.yScale * s_;
        const double halfShownWidth = f.width * std::abs(img->xScale) / 2;
        img->x = f.anchor == Anchor::LeftEdge ? halfShownWidth + f.at.dx * s_ : app_.centerX() + f.at.dx * s_;
        img->y = app_.centerY() + f.at.dy * s_;
    }

    App& app_;
    eng::Group& view_;
    eng::GroupPtr pair_;
    double s_ = 1;
};

}  // namespace

TitleScreen::TitleScreen(App& a) : AppScreen(a) {
    app.engine.display.background = {0, 0, 0, 1};
    if (IS_TEST_MODE) app.engine.screens.setDebug(true);
}

void TitleScreen::create(const eng::Value&) {
    build();
    // Started at create, which the intro asks for as it switches: the wait includes the
    // fade-in.
    leaveTimer_ = after(LANDING_PAGE_TIME, [this] { app.switchTo("select_game", "crossFade"); });
    newSkipTap(app, view(), [this] {
        if (!app.engine.scheduler.cancel(leaveTimer_)) return;  // already on its way
        app.switchTo("select_game", "crossFade");
    });
}

void TitleScreen::build() {
    Layout layout(app, view());
    layout.background();
    layout.figures(kBackFigures);
    layout.sparkles(kSparkles);
    layout.figures(kFrontFigures);
}

void TitleScreen::hide(eng::Phase phase) {
    if (phase == eng::Phase::Will) app.engine.scheduler.cancel(leaveTimer_);
}

}  // namespace app
