#include <gtest/gtest.h>
#include "case_name.h"

#include "engine/render/text_cache.h"
#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;

namespace {

// Leftmost and rightmost columns holding dark pixels in rows y0..y1 of a picture.
std::pair<int, int> inkColumns(const fixtures::Picture& p, int y0, int y1) {
    int left = p.width(), right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y).r < 128) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

using TextScene = fixtures::DrawScene;

struct AlignCase {
    TextAlign align;
    int minLeft, maxLeft, minRight, maxRight;  // where the ink may start and end (pixels)
};

class TextAlignment : public TextScene, public ::testing::WithParamInterface<AlignCase> {};

// A box of 80 units (160 pixels) centred at x = 50: pixels 20..180.
TEST_P(TextAlignment, InkSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    display.background = {1, 1, 1, 1};
    TextPtr t = display.newText(nullptr, "Hi", 50, 50, 80, 30, "", 10);
    t->color = {0, 0, 0, 1};
    t->align = c.align;
    auto p = shot();
    auto [left, right] = inkColumns(*p, 70, 130);
    EXPECT_GE(left, c.minLeft);
    EXPECT_LE(left, c.maxLeft);
    EXPECT_GE(right, c.minRight);
    EXPECT_LE(right, c.maxRight);
}

constexpr const char* kAlignNames[] = {"Left", "Center", "Right"};

INSTANTIATE_TEST_SUITE_P(Render, TextAlignment,
                         ::testing::Values(AlignCase{TextAlign::Left, 20, 30, 25, 70},
                                           AlignCase{TextAlign::Center, 70, 95, 105, 130},
                                           AlignCase{TextAlign::Right, 130, 175, 170, 180}),
                         [](const auto& testCase) {
                             return std::string(kAlignNames[static_cast<int>(testCase.param.align)]);
                         });

TEST_F(TextScene, LinesBreakAtNewlinesAndAtTheBox) {
    TextPtr one = display.newText(nullptr, "Hello", 50, 50, 0, 0, "", 10);
    TextPtr two = display.newText(nullptr, "Hello\nHello", 50, 50, 0, 0, "", 10);
    EXPECT_NEAR(two->width, one->width, 0.6);
    EXPECT_GT(two->height, 1.8 * one->height);
    TextPtr wrapped = display.newText(nullptr, "Hello Hello Hello", 50, 50, one->width * 1.5, 0, "", 10);
    EXPECT_DOUBLE_EQ(wrapped->width, one->width * 1.5);
    EXPECT_GT(wrapped->height, 2.5 * one->height);  // three lines
}

// Each wrapped line is aligned on its own ink: the space where a line breaks belongs to
// neither line, so the same word sits in the same columns on every line.
TEST_F(TextScene, WrappedLinesAlignWithoutTheSpaceAtTheBreak) {
    display.background = {1, 1, 1, 1};
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextPtr one = display.newText(nullptr, "Hi", 50, 50, 0, 0, "", 10);
        const double box = one->width * 1.6;  // room for one word a line, not two
        one->removeSelf();
        TextPtr t = display.newText(nullptr, "Hi Hi Hi", 50, 50, box, 0, "", 10);
        t->color = {0, 0, 0, 1};
        t->align = align;
        auto p = shot();
        const int top = static_cast<int>((50 - t->height / 2) * 2), lineRows = static_cast<int>(t->height * 2 / 3);
        auto first = inkColumns(*p, top, top + lineRows);
        for (int line = 1; line < 3; ++line) {
            auto other = inkColumns(*p, top + line * lineRows, top + (line + 1) * lineRows);
            EXPECT_NEAR(other.first, first.first, 1) << "line " << line << " align " << int(align);
            EXPECT_NEAR(other.second, first.second, 1) << "line " << line << " align " << int(align);
        }
        t->removeSelf();
    }
}

TEST(TextPictures, SetOncePerLookAndFreedWithTheText) {
    TextPictures cache;
    auto t = std::make_shared<Text>();
    t->text = "Abc";  // no box: the picture is as wide as the text
    TexturePtr first = cache.get(*t, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get(*t, 2), first);
    t->text = "Abcdef";
    TexturePtr longer = cache.get(*t, 2);
    ASSERT_NE(longer, nullptr);
    EXPECT_NE(longer, first);
    EXPECT_GT(longer->width(), first->width());
    EXPECT_GT(cache.get(*t, 4)->height(), longer->height());  // a denser screen sets it larger
    EXPECT_EQ(cache.size(), 1u);
    t->text = "";
    EXPECT_EQ(cache.get(*t, 2), nullptr);
    t.reset();
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
