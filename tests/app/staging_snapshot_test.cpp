// OK and replay: the figure frame captured into "char.png", the snapshot's scale and its
// resting place per kind and device, the way home after gestures, a second finish that
// shows the changed outfit, and taps that come while the snapshot is still flying home.
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gallery_photos.h"
#include "staging_support.h"

using namespace staging_test;
using dressup_test::centreOf;
using dressup_test::dragItem;
using dressup_test::kHippo2;
using dressup_test::kMermaid2;
using galleryphotos::decode;
using galleryphotos::pixel;

namespace {

constexpr double kUnit = 0.01;

/// The mermaid in the dressing phase wearing a hair-do.
struct DressedMermaid : Stage {
    eng::NodePtr hair;
    DressedMermaid() : Stage(kMermaid2) {
        hair = dragItem(*h, "koepfe", "elfen_098.png", screen->scene().frameCentre);
        EXPECT_TRUE(hair && screen->wardrobe()->outfit().occupied("kopf"));
    }
};

class MermaidStaging : public ::testing::Test {
protected:
    DressedMermaid m;
};

TEST_F(MermaidStaging, OkWritesTheFrameAsAPictureAndStagesIt) {
    ASSERT_TRUE(m.screen && m.hair);
    const auto& frame = m.screen->scene().figureFrame;
    const double ppu = m.h->engine().display.metrics().pixelsPerUnit;
    ASSERT_EQ(0, m.run("tap #scene_button"));

    // The whole frame, off-screen parts included (it reaches above and below the screen),
    // at the screen's pixel density; each edge widens to the next whole pixel.
    const auto png = decode(m.charPng());
    ASSERT_TRUE(png);
    const int w = png->width(), hgt = png->height();
    EXPECT_NEAR(frame->width * ppu + 1, w, 1);
    EXPECT_NEAR(frame->height * ppu + 1, hgt, 1);
    EXPECT_GT(frame->height, m.h->app().cHeight());
    EXPECT_EQ(1u, m.captures());
    EXPECT_EQ(1u, dressup_test::countEvents(*m.h, "capture char.png " + std::to_string(w) + "x" + std::to_string(hgt)));
    EXPECT_EQ(0, pixel(*png, 2, hgt / 2).a) << "the frame's empty margin is transparent";
    EXPECT_EQ(0, pixel(*png, w / 2, 2).a);
    EXPECT_EQ(255, pixel(*png, w / 2, hgt / 2).a) << "the figure is in it";

    // The snapshot: the picture at one unit per pixel, scaled by 0.9 ÷ 3.25 × 0.7 (tablet),
    // on the frame; the frame and the worn items hide, the wardrobe leaves.
    const auto snap = m.snapshot();
    ASSERT_TRUE(snap);
    ASSERT_EQ(1u, m.group()->numChildren());
    EXPECT_EQ(snap, m.group()->child(0));
    EXPECT_EQ(w, snap->width);
    const double s = 0.9 / 3.25 * 0.7;
    EXPECT_NEAR(s, snap->xScale, 1e-9);
    EXPECT_NEAR(s, snap->yScale, 1e-9);
    EXPECT_NEAR(w * s, m.state().orgWidth(), 1e-9);
    EXPECT_NEAR(hgt * s, m.state().orgHeight(), 1e-9);
    EXPECT_NEAR(m.screen->scene().frameCentre.x, snap->x, kUnit);
    EXPECT_NEAR(m.screen->scene().frameCentre.y, snap->y, kUnit);
    EXPECT_FALSE(frame->visible);
    EXPECT_FALSE(m.hair->visible);
    EXPECT_GE(m.screen->view().indexOf(m.hair.get()), 0) << "worn items go back into the view";
    EXPECT_FALSE(m.screen->wardrobe()->isOpen());
    EXPECT_FALSE(m.screen->okArmed());
    EXPECT_FALSE(m.screen->toolbar()->group()->visible) << "the toolbar waits for the snapshot";

    ASSERT_EQ(0, m.run("wait " + std::to_string(kFinishMs)));
    EXPECT_TRUE(m.screen->toolbar()->group()->isShown());
    EXPECT_EQ(1u, m.captures()) << "OK does nothing while staging";
    ASSERT_EQ(0, m.run("tap #scene_button"));
    EXPECT_EQ(1u, m.captures());
}

TEST_F(MermaidStaging, ReplayAfterADragAPinchAndATurnBringsEverythingHome) {
    ASSERT_TRUE(m.screen && m.hair);
    m.finish();
    const auto snap = m.snapshot();
    ASSERT_TRUE(snap);
    const double orgW = m.state().orgWidth(), orgH = m.state().orgHeight();
    const eng::Point c = centreOf(snap);
    // A drag, then two fingers that spread and turn.
    ASSERT_EQ(0, m.run("drag " + at(c.x, c.y) + " " + at(c.x + 30, c.y - 20) +
                       " 300\n"
                       "down 1 " +
                       at(c.x + 10, c.y - 20) + "\ndown 2 " + at(c.x + 50, c.y - 20) +
                       "\n"
                       "move 1 " +
                       at(c.x, c.y - 25) + "\nmove 2 " + at(c.x + 60, c.y - 10) +
                       "\n"
                       "up 1 " +
                       at(c.x, c.y - 25) + "\nup 2 " + at(c.x + 60, c.y - 10)));
    const auto& g = m.group();
    ASSERT_GT(std::fabs(g->x) + std::fabs(g->y), 10);
    ASSERT_GT(g->xScale, 1.1);
    ASSERT_GT(std::fabs(g->rotation), 5);
    EXPECT_NEAR(m.h->app().centerX(), snap->x, kUnit) << "gestures move the group, not the snapshot";

    ASSERT_EQ(0, m.run("tap #open_menu_button"));
    const double t0 = m.now();
    EXPECT_TRUE(m.screen->okArmed());
    EXPECT_TRUE(m.screen->wardrobe()->isOpen());
    const double turned = g->rotation;
    m.waitUntil(t0 + 150);
    EXPECT_GT(std::fabs(g->rotation), 0.3 * std::fabs(turned)) << "the group is tweened, not set";
    EXPECT_LT(std::fabs(g->rotation), 0.7 * std::fabs(turned));
    m.waitUntil(t0 + 300);
    EXPECT_NEAR(0, g->x, 1e-6);
    EXPECT_NEAR(0, g->y, 1e-6);
    EXPECT_NEAR(1, g->xScale, 1e-9);
    EXPECT_NEAR(1, g->yScale, 1e-9);
    EXPECT_NEAR(0, g->rotation, 1e-6);
    EXPECT_FALSE(snap->removed());

    m.waitUntil(t0 + 900 + 40);
    // The snapshot landed on the frame at its capture size, then went.
    EXPECT_TRUE(snap->removed());
    EXPECT_NEAR(m.screen->scene().frameCentre.x, snap->x, kUnit);
    EXPECT_NEAR(m.screen->scene().frameCentre.y, snap->y, kUnit);
    EXPECT_NEAR(orgW, snap->width * snap->xScale, kUnit);
    EXPECT_NEAR(orgH, snap->height * snap->yScale, kUnit);
    EXPECT_EQ(0u, g->numChildren());
    EXPECT_FALSE(m.snapshot());
    EXPECT_TRUE(m.screen->scene().figureFrame->visible);
    EXPECT_TRUE(m.hair->isShown());
    EXPECT_GT(m.screen->view().indexOf(m.hair.get()), m.screen->view().indexOf(m.screen->scene().figureFrame.get()));
    EXPECT_EQ(Phase::Dressing, m.screen->phase());
    m.wait(450);
    EXPECT_FALSE(m.screen->toolbar()->group()->visible) << "the toolbar faded out";
}

TEST_F(MermaidStaging, OkReplayANewItemAndOkAgainOverwriteThePictureWithTheChange) {
    ASSERT_TRUE(m.screen && m.hair);
    m.finish();
    const auto before = decode(m.charPng());
    ASSERT_TRUE(before);
    m.replay();
    dressup_test::openCategory(*m.h, "oberteile");
    const eng::NodePtr top = dragItem(*m.h, "oberteile", "Oberteil3.png", m.screen->scene().frameCentre);
    ASSERT_TRUE(top && m.screen->wardrobe()->outfit().occupied("oberteil"));
    const eng::Bounds topBox = top->contentBounds();
    const eng::Bounds frameBox = m.screen->scene().figureFrame->contentBounds();
    m.finish();

    EXPECT_EQ(2u, m.captures());
    const auto after = decode(m.charPng());
    ASSERT_TRUE(after);
    ASSERT_EQ(before->width(), after->width());
    ASSERT_EQ(before->height(), after->height());
    // Only the new top changed the picture.
    const double ppu = m.h->engine().display.metrics().pixelsPerUnit;
    const double slack = 2;
    int changed = 0, outside = 0;
    for (int y = 0; y < after->height(); y += 2)
        for (int x = 0; x < after->width(); x += 2) {
            if (pixel(*before, x, y) == pixel(*after, x, y)) continue;
            ++changed;
            const double cx = frameBox.xMin + x / ppu, cy = frameBox.yMin + y / ppu;
            if (cx < topBox.xMin - slack || cx > topBox.xMax + slack || cy < topBox.yMin - slack ||
                cy > topBox.yMax + slack)
                ++outside;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(0, outside);
    ASSERT_TRUE(m.snapshot());
    EXPECT_EQ(1u, m.group()->numChildren());
}

TEST_F(MermaidStaging, APictureThatCannotBeWrittenKeepsTheDressing) {
    ASSERT_TRUE(m.screen && m.hair);
    std::filesystem::create_directory(m.charPng());  // nothing can be written under that name
    ASSERT_EQ(0, m.run("tap #scene_button\nwait 100"));
    EXPECT_EQ(0u, m.captures());
    EXPECT_FALSE(m.snapshot());
    EXPECT_EQ(0u, m.group()->numChildren());
    EXPECT_TRUE(m.screen->scene().figureFrame->visible);
    EXPECT_TRUE(m.hair->isShown());
    EXPECT_TRUE(m.screen->wardrobe()->isOpen());
    EXPECT_TRUE(m.screen->okArmed());

    std::filesystem::remove(m.charPng());
    m.finish();
    EXPECT_EQ(1u, m.captures());
}

// ---- Taps while the snapshot flies home ----------------------------------------------

struct ReturnTap {
    const char* what;
    double atMs;  ///< after the replay tap
    std::function<void(DressedMermaid&)> act;
};

void PrintTo(const ReturnTap& t, std::ostream* os) { *os << t.what; }

// Once the return runs, the wardrobe's backdrop covers the toolbar, so only a tap at the
// same instant reaches the replay button; later ones are called as its handler would.
void tapReplay(DressedMermaid& m) {
    const size_t clicks = dressup_test::countEvents(*m.h, dressup_test::kClick);
    ASSERT_EQ(0, m.run("tap #open_menu_button"));
    EXPECT_EQ(clicks + 1, dressup_test::countEvents(*m.h, dressup_test::kClick)) << "the tap reached the button";
}
void callReplay(DressedMermaid& m) { m.screen->reopenWardrobe(); }
void callOk(DressedMermaid& m) { m.screen->finishFigure(); }
void tapOk(DressedMermaid& m) { ASSERT_EQ(0, m.run("tap #scene_button")); }

class TapDuringReturn : public ::testing::TestWithParam<ReturnTap> {};

TEST_P(TapDuringReturn, NeitherRemovesTheSnapshotTwiceNorCapturesTheHiddenFrame) {
    DressedMermaid m;
    ASSERT_TRUE(m.screen && m.hair);
    m.finish();
    const auto first = m.snapshot();
    ASSERT_EQ(0, m.run("tap #open_menu_button"));
    const double t0 = m.now();
    m.waitUntil(t0 + GetParam().atMs);
    GetParam().act(m);
    EXPECT_EQ(1u, m.captures());
    EXPECT_EQ(first, m.snapshot()) << "the return goes on with the same snapshot";

    // The return ends on its first timeline.
    m.waitUntil(t0 + 900 + 40);
    EXPECT_TRUE(first->removed());
    EXPECT_FALSE(m.snapshot());
    EXPECT_EQ(0u, m.group()->numChildren());
    EXPECT_TRUE(m.screen->scene().figureFrame->visible);
    EXPECT_TRUE(m.hair->isShown());
    EXPECT_EQ(Phase::Dressing, m.screen->phase());
    EXPECT_TRUE(m.screen->okArmed());

    // And OK works as before: the picture shows the figure again, one snapshot stages.
    m.wait(600);
    m.finish();
    EXPECT_EQ(2u, m.captures());
    const auto png = decode(m.charPng());
    ASSERT_TRUE(png);
    EXPECT_EQ(255, pixel(*png, png->width() / 2, png->height() / 2).a);
    EXPECT_EQ(1u, m.group()->numChildren());
    EXPECT_NE(first, m.snapshot());
}

INSTANTIATE_TEST_SUITE_P(Staging, TapDuringReturn,
                         ::testing::Values(ReturnTap{"ReplayTappedTwiceAtOnce", 0, tapReplay},
                                           ReturnTap{"ReplayWhileTheGroupGoesHome", 100, callReplay},
                                           ReturnTap{"ReplayWhileTheSnapshotFliesBack", 500, callReplay},
                                           ReturnTap{"OkWhileTheGroupGoesHome", 100, callOk},
                                           ReturnTap{"OkWhileTheSnapshotFliesBack", 500, callOk},
                                           ReturnTap{"OkButtonJustBeforeTheEnd", 850, tapOk}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// ---- Scale and resting place per kind and device -------------------------------------

struct RestCase {
    const char* what;
    Figure figure;
    const char* device;
    int shortSide, longSide;
    double scale;       ///< expected snapshot scale
    double sizeFactor;  ///< own size at rest ÷ at capture
    double offsetS;     ///< below the content centre, in layout units
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.what; }

class SnapshotRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(SnapshotRest, ScaledByKindAndDeviceAndRestingBelowTheCentre) {
    const RestCase& c = GetParam();
    apptest::HarnessOptions o;
    o.device = c.device;
    o.shortSide = c.shortSide;
    o.longSide = c.longSide;
    Stage st(c.figure, o);
    ASSERT_TRUE(st.screen);
    ASSERT_EQ(0, st.run("tap #scene_button"));
    const auto snap = st.snapshot();
    ASSERT_TRUE(snap);
    const double w = snap->width, hgt = snap->height;
    EXPECT_NEAR(c.scale, snap->xScale, 1e-9);
    EXPECT_NEAR(w * c.scale, st.state().orgWidth(), 1e-9);

    st.wait(250 + 650 + 40);
    const double s = st.screen->scene().layoutScale;
    EXPECT_NEAR(st.h->app().centerX(), snap->x, kUnit);
    EXPECT_NEAR(st.h->app().centerY() + c.offsetS * s, snap->y, kUnit);
    EXPECT_NEAR(c.sizeFactor * w, snap->width, kUnit);
    EXPECT_NEAR(c.sizeFactor * hgt, snap->height, kUnit);
    EXPECT_NEAR(c.sizeFactor * st.state().orgWidth(), snap->width * snap->xScale, kUnit);
    EXPECT_NEAR(c.scale, snap->xScale, 1e-9) << "the flight changes the size, not the scale";
}

// The pixels per content unit of each screen: the capture is drawn at them, and the scale
// takes them out against the 2048 × 1536 iPad's 1536 ÷ 360.
constexpr double kIPadPpu = 1536.0 / 360, kIPadMiniPpu = 768.0 / 360, kPhonePpu = 1080.0 / 320,
                 kIPhoneXPpu = 2436 / (320 * 19.5 / 9);

INSTANTIATE_TEST_SUITE_P(
    Staging, SnapshotRest,
    ::testing::Values(
        RestCase{"MermaidOnAnIPad", kMermaid2, "iPad", 1536, 2048, 0.9 / 3.25 * 0.7, 0.8, 100},
        RestCase{"MermaidOnAnIPadMini", kMermaid2, "iPad", 768, 1024, 0.9 / 3.25 * 0.7 * kIPadPpu / kIPadMiniPpu, 0.8,
                 100},
        RestCase{"ElfOnAPhone", dressup_test::kElf1, "iPhone", 1080, 1920, 0.9 / 3.75 * 0.7 * kIPadPpu / kPhonePpu, 1,
                 100},
        RestCase{"ElfOnAnIPadMini", dressup_test::kElf1, "iPad", 768, 1024, 0.9 / 3.75 * 0.7 * kIPadPpu / kIPadMiniPpu,
                 1, 100},
        RestCase{"UnicornOnAnIPad", dressup_test::kUnicorn2, "iPad", 1536, 2048, 0.7 / 2 * 0.8, 1, 100},
        RestCase{"HippoOnAnIPad", kHippo2, "iPad", 1536, 2048, 0.8 / 3.25 * 0.8, 1, 25},
        RestCase{"HippoOnAnIPadMini", kHippo2, "iPad", 768, 1024, 0.8 / 3.25 * 0.8 * kIPadPpu / kIPadMiniPpu, 1, 25},
        RestCase{"HippoOnAnIPhoneX", kHippo2, "iPhone", 1125, 2436, 0.8 / 3.25 * 0.8 * kIPadPpu / kIPhoneXPpu, 1, 25}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// ---- The snapshot's proportion to the dressed figure ---------------------------------

struct Screen {
    const char* what;
    const char* device;
    int shortSide, longSide;
};

struct ProportionCase {
    Figure figure;
    Screen screen;
};

void PrintTo(const ProportionCase& c, std::ostream* os) { *os << c.figure.screen << " " << c.screen.what; }

/// The snapshot's height at capture over the dressed figure's frame, which it pictures.
double proportion(const Figure& f, const Screen& s) {
    apptest::HarnessOptions o;
    o.device = s.device;
    o.shortSide = s.shortSide;
    o.longSide = s.longSide;
    Stage st(f, o);
    EXPECT_TRUE(st.screen && st.screen->scene().figureFrame);
    if (!st.screen || !st.screen->scene().figureFrame) return 0;
    const double frame = st.screen->scene().figureFrame->height;
    EXPECT_EQ(0, st.run("tap #scene_button"));
    return st.snapshot() ? st.state().orgHeight() / frame : 0;
}

class SnapshotProportion : public ::testing::TestWithParam<ProportionCase> {};

TEST_P(SnapshotProportion, IsTheIPadsOnEveryScreenAndWindowSize) {
    const ProportionCase& c = GetParam();
    const double iPad = proportion(c.figure, {"iPad", "iPad", 1536, 2048});
    ASSERT_GT(iPad, 0);
    EXPECT_NEAR(iPad, proportion(c.figure, c.screen), iPad * 0.002);
}

const Screen kScreens[] = {{"Desktop1024x768", "Desktop", 768, 1024}, {"Desktop2048x1536", "Desktop", 1536, 2048},
                           {"Desktop1366x705", "Desktop", 705, 1366}, {"IPadMini", "iPad", 768, 1024},
                           {"Phone2340x1080", "Pixel", 1080, 2340},   {"Phone1560x720", "Pixel", 720, 1560},
                           {"IPhoneX", "iPhone", 1125, 2436}};
const Figure kFigures[] = {kMermaid2, dressup_test::kElf1, dressup_test::kUnicorn2, kHippo2};

std::vector<ProportionCase> proportionCases() {
    std::vector<ProportionCase> out;
    for (const Figure& f : kFigures)
        for (const Screen& s : kScreens) out.push_back({f, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Staging, SnapshotProportion, ::testing::ValuesIn(proportionCases()), [](const auto& caseInfo) {
    return std::string(caseInfo.param.figure.screen) + "_" + caseInfo.param.screen.what;
});

}  // namespace

namespace {

// Where the snapshot cannot be written (full or read-only storage, a folder in its
// place), OK shows the OK sign with a cross for a moment; the dressing goes on as before
// and a later OK, once the way is free, stages the figure.
TEST_F(MermaidStaging, ASnapshotThatCannotBeWrittenSaysSoWithoutWords) {
    ASSERT_TRUE(m.screen && m.hair);
    const std::string blocked = m.h->docs() + "/char.png";
    std::filesystem::create_directories(blocked + "/in_the_way");
    ASSERT_EQ(0, m.run("tap #scene_button\nwait 100"));
    EXPECT_EQ(0u, m.captures());
    ASSERT_TRUE(m.h->find("snapshot_not_kept"));
    EXPECT_EQ(m.h->find("snapshot_not_kept")->type(), eng::NodeType::Group);
    EXPECT_EQ(Phase::Dressing, m.screen->phase()) << "the dressing phase stays";
    EXPECT_TRUE(m.screen->okArmed());
    EXPECT_TRUE(m.hair->isShown()) << "the outfit is untouched";
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/in_the_way"));
    ASSERT_EQ(0, m.run("wait 3000"));
    EXPECT_FALSE(m.h->find("snapshot_not_kept")) << "the sign goes by itself";

    std::filesystem::remove_all(blocked);
    ASSERT_EQ(0, m.run("tap #scene_button\nwait 1350"));
    EXPECT_EQ(1u, m.captures());
    EXPECT_FALSE(m.h->find("snapshot_not_kept"));
}

}  // namespace
