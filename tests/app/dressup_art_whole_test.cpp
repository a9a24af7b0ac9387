// Nothing a child sees on the dress-up screen is cut: no figure, wardrobe or sticker picture
// has its drawing cut by its own edge, every figure stands whole in the visible area beside the
// open wardrobe, and every wardrobe item lies whole inside the list's clip, clear of its
// neighbours, on screens of every shape. Over the whole catalog and both figures of each
// kind, measured on the real pictures' pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/kinds.h"
#include "dressup_support.h"
#include "engine/render/texture.h"

namespace {

using namespace dressup_test;

constexpr int kVisibleAlpha = 8;  // a pixel this opaque can be seen
constexpr double kUnit = 1e-6;

/// Where a picture's visible pixels lie: columns and rows, the right and bottom exclusive.
struct Drawn {
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool touchesEdge() const { return left == 0 || top == 0 || right == width || bottom == height; }
};

Drawn measure(const std::string& path, int minAlpha) {
    const eng::TexturePtr picture = eng::decodePictureFile(apptest::assetsDir() + "/" + path);
    Drawn d;
    if (!picture || !picture->surface()) return d;
    const SDL_Surface* s = picture->surface();
    d.width = s->w;
    d.height = s->h;
    d.left = s->w;
    d.top = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[4 * x + 3] < minAlpha) continue;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x + 1);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y + 1);
        }
    }
    return d;
}

/// The visible pixels of a picture, measured once per run.
const Drawn& drawnOf(const std::string& path) {
    static std::map<std::string, Drawn> seen;
    auto it = seen.find(path);
    if (it == seen.end()) it = seen.emplace(path, measure(path, kVisibleAlpha)).first;
    return it->second;
}

/// The screen rectangle a node's visible pixels cover (the node neither turned nor mirrored).
eng::Bounds drawnBounds(const eng::Node& node, const Drawn& d) {
    const eng::Bounds b = node.contentBounds();
    const double sx = b.width() / d.width, sy = b.height() / d.height;
    return {b.xMin + d.left * sx, b.yMin + d.top * sy, b.xMin + d.right * sx, b.yMin + d.bottom * sy, false};
}

/// Every figure, wardrobe item and sticker picture, each once.
std::set<std::string> dressUpPictures() {
    std::set<std::string> paths;
    for (const auto& kind : app::data::kinds())
        for (const auto& [category, list] : kind.catalog) paths.insert(list.begin(), list.end());
    for (const auto& figure : app::data::figureAnatomies()) paths.insert(figure.image);
    for (const auto& [entry, lists] : app::data::TIDEWISP_ADDITIONALS())
        for (const auto* list : {&lists.freundinnen, &lists.other}) paths.insert(list->begin(), list->end());
    return paths;
}

TEST(ArtPictures, NoFigureWardrobeOrStickerPictureCutsItsDrawing) {
    for (const auto& path : dressUpPictures()) {
        const Drawn& d = drawnOf(path);
        ASSERT_GT(d.width, 0) << path << " cannot be read";
        EXPECT_LT(d.left, d.right) << path << " shows nothing";
        EXPECT_FALSE(d.touchesEdge()) << path << ": drawing from " << d.left << "," << d.top << " to " << d.right << ","
                                      << d.bottom << " meets the edge of its " << d.width << "x" << d.height
                                      << " picture";
    }
}

TEST(ArtPictures, EachFigureDrawingLiesWhereItsTableSays) {
    // The screen fits the stated drawing beside the wardrobe: it must hold every pixel that
    // is not fully clear, and not by much more, or the figure shrinks for nothing.
    constexpr double kSlack = 3;
    for (const auto& figure : app::data::figureAnatomies()) {
        SCOPED_TRACE(figure.image);
        const Drawn d = measure(figure.image, 1);
        const app::data::Box& box = figure.drawing;
        EXPECT_LE(box.left, d.left);
        EXPECT_LE(box.top, d.top);
        EXPECT_GE(box.right, d.right);
        EXPECT_GE(box.bottom, d.bottom);
        EXPECT_GE(box.left, d.left - kSlack);
        EXPECT_GE(box.top, d.top - kSlack);
        EXPECT_LE(box.right, d.right + kSlack);
        EXPECT_LE(box.bottom, d.bottom + kSlack);
    }
}

struct Shape {
    const char* what;
    const char* device;
    int shortSide, longSide;
    bool touch;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

/// The dress-up screen of every figure of every kind on one screen shape.
class ArtWhole : public ::testing::TestWithParam<Shape> {
protected:
    ArtWhole() : h(options()) {}
    static apptest::HarnessOptions options() {
        apptest::HarnessOptions o;
        o.device = GetParam().device;
        o.shortSide = GetParam().shortSide;
        o.longSide = GetParam().longSide;
        o.touch = GetParam().touch;
        return o;
    }
    eng::Bounds visible() {
        const eng::ContentMetrics& m = h.engine().display.metrics();
        return {m.screenOriginX, m.screenOriginY, m.screenOriginX + m.actualWidth, m.screenOriginY + m.actualHeight,
                false};
    }
    /// Opens the dress-up screen of `character` and waits until the wardrobe is open.
    app::DressUpScreen* open(const app::data::Kind& kind, const std::string& character) {
        const app::data::FigureAnatomy& a = app::data::anatomyOf(character);
        const std::string picture = a.image.substr(a.image.rfind('/') + 1);
        const Figure f{kind.screen.c_str(),
                       character.c_str(),
                       picture.c_str(),
                       kind.type.c_str(),
                       1,
                       kind.type == "meerjungfrau" || kind.type == "hippokampus"};
        openDressed(h, f);
        app::DressUpScreen* s = screenOf(h);
        return s && s->wardrobe() && s->wardrobe()->panel() && s->scene().figure ? s : nullptr;
    }
    apptest::AppHarness h;
};

TEST_P(ArtWhole, EveryFigureStandsWholeInTheVisibleAreaBesideTheWardrobe) {
    for (const auto& kind : app::data::kinds())
        for (const auto& character : kind.variants) {
            SCOPED_TRACE(character);
            app::DressUpScreen* s = open(kind, character);
            ASSERT_TRUE(s);
            const eng::Bounds v = visible();
            const eng::NodePtr panelBackground = s->wardrobe()->panel()->panelGroup()->child(0);
            ASSERT_TRUE(panelBackground);
            const double panelLeft = panelBackground->contentBounds().xMin;
            const eng::Bounds figure = drawnBounds(*s->scene().figure, drawnOf(s->scene().figure->imagePath));
            EXPECT_GE(figure.xMin, v.xMin - kUnit) << "runs off the screen's left edge";
            EXPECT_LE(figure.xMax, panelLeft + kUnit) << "reaches under the wardrobe at " << panelLeft;
            EXPECT_GE(figure.yMin, v.yMin - kUnit);
            EXPECT_LE(figure.yMax, v.yMax + kUnit);
            // The frame clips the figure: the drawing lies inside it too.
            const eng::Bounds frame = s->scene().figureFrame->contentBounds();
            EXPECT_GE(figure.xMin, frame.xMin - kUnit);
            EXPECT_LE(figure.xMax, frame.xMax + kUnit);
            EXPECT_GE(figure.yMin, frame.yMin - kUnit);
            EXPECT_LE(figure.yMax, frame.yMax + kUnit);
        }
}

/// The items of the list's first (or last) row lie whole inside its clip as it is scrolled now.
void expectEndRowsWhole(const eng::ScrollView& list, const std::vector<eng::NodePtr>& items, bool last) {
    const eng::Bounds clip = list.contentBounds();
    double rowY = items.front()->y;
    for (const auto& n : items) rowY = last ? std::max(rowY, n->y) : std::min(rowY, n->y);
    for (const auto& n : items) {
        if (std::abs(n->y - rowY) > 1) continue;
        const eng::Bounds drawn = drawnBounds(*n, drawnOf(n->imagePath));
        EXPECT_GE(drawn.yMin, clip.yMin - kUnit) << n->imagePath << (last ? " in the last row" : " in the first row");
        EXPECT_LE(drawn.yMax, clip.yMax + kUnit) << n->imagePath << (last ? " in the last row" : " in the first row");
    }
}

TEST_P(ArtWhole, EveryWardrobeItemLiesWholeInsideTheListClearOfItsNeighbours) {
    for (const auto& kind : app::data::kinds()) {
        app::DressUpScreen* s = open(kind, kind.variants.front());
        ASSERT_TRUE(s) << kind.type;
        for (const auto& category : kind.categories) {
            SCOPED_TRACE(kind.type + " " + category.id);
            openCategory(h, category.id);
            const eng::ScrollViewPtr& list = s->wardrobe()->panel()->scroller();
            ASSERT_TRUE(list);
            const eng::Bounds clip = list->contentBounds();
            std::vector<eng::NodePtr> items;
            for (size_t i = 0; i < list->content().numChildren(); ++i) items.push_back(list->content().child(i));
            ASSERT_EQ(kind.catalog.at(category.id).size(), items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                const eng::Node& item = *items[i];
                SCOPED_TRACE(item.imagePath);
                const eng::Bounds cell = item.contentBounds();
                const eng::Bounds drawn = drawnBounds(item, drawnOf(item.imagePath));
                // The list scrolls up and down only: sideways its clip cuts for good.
                EXPECT_GE(drawn.xMin, clip.xMin - kUnit) << "cut by the list's left edge";
                EXPECT_LE(drawn.xMax, clip.xMax + kUnit) << "cut by the list's right edge";
                EXPECT_LE(drawn.height(), clip.height()) << "never seen whole";
                for (size_t j = i + 1; j < items.size(); ++j) {
                    const eng::Bounds other = items[j]->contentBounds();
                    const bool apart = cell.xMax <= other.xMin + kUnit || other.xMax <= cell.xMin + kUnit ||
                                       cell.yMax <= other.yMin + kUnit || other.yMax <= cell.yMin + kUnit;
                    EXPECT_TRUE(apart) << "overlaps " << items[j]->imagePath;
                }
            }
            // Up and down, scrolling shows every row whole: the first at the start of the
            // range, the last at its end, the others on the way.
            expectEndRowsWhole(*list, items, false);
            list->scrollToPosition(std::nullopt, -1e9, 0);
            expectEndRowsWhole(*list, items, true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ArtWhole,
                         ::testing::Values(Shape{"iPad 4:3", "iPad", 1536, 2048, true},
                                           Shape{"desktop window 4:3", "Desktop", 768, 1024, false},
                                           Shape{"19.5:9 phone", "iPhone X", 1125, 2436, true},
                                           Shape{"19.5:9 Android phone", "Pixel", 1080, 2340, true},
                                           Shape{"16:9 phone", "iPhone", 750, 1334, true},
                                           Shape{"16:10 tablet", "Tablet", 1600, 2560, true}),
                         [](const auto& caseInfo) {
                             std::string n = caseInfo.param.what;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
