// Targets a small finger can hit: on every device the app is made for, every button and
// wardrobe item a child taps on the way to a photo takes touches in an area at least 9 mm
// wide and high on the screen itself (an invisible square about a small picture), and no
// two neighbouring areas overlap, so a finger never takes the one beside it.
//
// With TIDEWISP_TARGET_SHOTS set to a folder, the dressing screen is also written there
// with every hit area outlined, one picture per device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dressup_support.h"
#include "harness.h"

namespace {

struct Device {
    const char* name;
    const char* model;
    int shortSide, longSide;
    double ppi;  ///< of the real screen
};

// The desktop window opens at 1024 × 768; laptops show it at up to about 160 pixels an inch.
const Device kDevices[] = {
    {"iPhoneSE", "iPhone", 750, 1334, 326}, {"iPhoneX", "iPhone", 1125, 2436, 458},
    {"Pixel", "Pixel", 1080, 1920, 441},    {"iPadMini", "iPad", 1536, 2048, 326},
    {"iPad", "iPad", 1536, 2048, 264},      {"DesktopWindow", "Desktop", 768, 1024, 160},
};

struct Target {
    std::string where, id;
    eng::NodePtr node;
    eng::Bounds hit;  ///< clipped by the containers above it
};

bool isAncestor(const eng::Node* a, const eng::Node* b) {
    for (const eng::Node* n = b->parent(); n; n = n->parent())
        if (n == a) return true;
    return false;
}

/// Whether the whole of `node` can be seen through its containers (an item scrolled half
/// out of its list is not a target until it is scrolled in).
bool wholeInView(const eng::NodePtr& node, eng::Bounds& clip) {
    const eng::Bounds b = node->contentBounds();
    clip = {-1e9, -1e9, 1e9, 1e9, false};
    for (const eng::Node* n = node->parent(); n; n = n->parent())
        if (const auto* c = dynamic_cast<const eng::Container*>(n)) {
            const eng::Bounds cb = c->clipBounds();
            if (b.xMin < cb.xMin || b.xMax > cb.xMax || b.yMin < cb.yMin || b.yMax > cb.yMax) return false;
            clip = clip.intersect(cb);
        }
    return true;
}

/// The shown objects under `root` that a finger can take and that are controls, not
/// surfaces: backgrounds, bands, lists, panels and veils are wider or higher than 40 %
/// of the screen.
void collect(apptest::AppHarness& h, const eng::NodePtr& root, const std::string& where, std::vector<Target>& out) {
    const double side = h.engine().input.minHitSide();
    const double bigW = 0.4 * h.app().actualCWidth(), bigH = 0.4 * h.app().actualCHeight();
    std::vector<eng::NodePtr> stack{root};
    while (!stack.empty()) {
        auto node = stack.back();
        stack.pop_back();
        if (!node->visible || node->alpha <= 0 || node->removed()) continue;
        if (auto g = eng::as<eng::Group>(node))
            for (const auto& c : g->children()) stack.push_back(c);
        if (!(node->onTap || node->onTouch) || !node->isShown()) continue;
        const eng::Bounds b = node->contentBounds();
        if (b.empty || b.width() > bigW || b.height() > bigH) continue;
        eng::Bounds clip;
        if (!wholeInView(node, clip)) continue;
        // Off the visible area (the wardrobe slid out) it is no target.
        const auto& m = h.engine().display.metrics();
        const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
        if (cx < m.screenOriginX || cx > m.screenOriginX + h.app().actualCWidth() || cy < m.screenOriginY ||
            cy > m.screenOriginY + h.app().actualCHeight())
            continue;
        // What lies beyond the screen's edge no finger reaches.
        const eng::Bounds screen{m.screenOriginX, m.screenOriginY, m.screenOriginX + h.app().actualCWidth(),
                                 m.screenOriginY + h.app().actualCHeight(), false};
        out.push_back({where, node->id.empty() ? node->imagePath : node->id, node,
                       node->hitBounds(side).intersect(clip).intersect(screen)});
    }
}

struct Visit {
    std::unique_ptr<apptest::AppHarness> h;
    std::vector<Target> targets;
    explicit Visit(const Device& d) {
        apptest::HarnessOptions o;
        o.device = d.model;
        o.shortSide = d.shortSide;
        o.longSide = d.longSide;
        h = std::make_unique<apptest::AppHarness>(o);
    }
    /// The targets on the display, or under the object `top` where that covers the rest.
    void look(const std::string& where, const std::string& top = "") {
        std::vector<Target> found;
        collect(*h, top.empty() ? h->engine().display.stagePtr() : h->find(top), where, found);
        EXPECT_FALSE(found.empty()) << where;
        targets.insert(targets.end(), found.begin(), found.end());
        check(found);
    }
    double mm(double units) const { return units * h->engine().display.metrics().pixelsPerUnit / ppi * 25.4; }
    void check(const std::vector<Target>& found) const {
        for (const auto& t : found) {
            EXPECT_GE(mm(t.hit.width()), 9 - 1e-6) << t.where << " " << t.id << " wide";
            EXPECT_GE(mm(t.hit.height()), 9 - 1e-6) << t.where << " " << t.id << " high";
        }
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = i + 1; j < found.size(); ++j) {
                const auto &a = found[i], &b = found[j];
                if (isAncestor(a.node.get(), b.node.get()) || isAncestor(b.node.get(), a.node.get())) continue;
                const eng::Bounds both = a.hit.intersect(b.hit);
                const bool overlap = !both.empty && both.width() > 1e-6 && both.height() > 1e-6;
                EXPECT_FALSE(overlap) << a.where << ": " << a.id << " and " << b.id << " overlap: " << a.hit.xMin << ","
                                      << a.hit.yMin << " " << a.hit.xMax << "," << a.hit.yMax << " / " << b.hit.xMin
                                      << "," << b.hit.yMin << " " << b.hit.xMax << "," << b.hit.yMax;
            }
    }
    double ppi = 0;
};

class TouchTargets : public ::testing::TestWithParam<Device> {};

TEST_P(TouchTargets, NineMillimetresAndNoOverlapOnTheWayToAPhoto) {
    const Device& d = GetParam();
    Visit v(d);
    v.ppi = d.ppi;
    auto& h = *v.h;
    ASSERT_EQ(0, h.run("open select_game\nwait 1500\ntap #menu_button\nwait 600"));
    v.look("start menu");
    ASSERT_EQ(0, h.run("open home_game_tidewisp\nwait 1500"));
    v.look("world home");
    ASSERT_EQ(0, h.run("open select_meerjungfrau\nwait 1500"));
    v.look("character picker");
    ASSERT_EQ(0, h.run("open select_scene "
                       R"({"char":"meerjungfrau_02","path":"images/game_tidewisp/select_char/elfen_190.png",)"
                       R"("type":"meerjungfrau"})"
                       "\nwait 1500"));
    v.look("scene picker");
    dressup_test::openDressed(h, dressup_test::kMermaid2);
    v.look("dressing");
    if (const char* folder = std::getenv("TIDEWISP_TARGET_SHOTS")) {
        // The hit areas outlined over the screen, for a person to look at.
        std::vector<eng::NodePtr> outlines;
        for (const auto& t : v.targets) {
            if (t.where != "dressing") continue;
            auto r = h.engine().display.newRect(nullptr, (t.hit.xMin + t.hit.xMax) / 2, (t.hit.yMin + t.hit.yMax) / 2,
                                                t.hit.width(), t.hit.height());
            r->fill = {1, 0.2f, 0.4f, 0.18f};
            r->stroke = {0.8f, 0, 0.3f, 1};
            r->strokeWidth = 1;
            outlines.push_back(r);
        }
        EXPECT_EQ(0, h.run(std::string("screenshot ") + folder + "/hit_areas_dressing_" + d.name + ".png"));
        for (auto& r : outlines) r->removeSelf();
    }
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 1400\ntap #freundinnen_button\nwait 700"));
    v.look("staging");
    ASSERT_EQ(0, h.run("tap #photo_button\nwait 1500"));
    v.look("photo preview", "photo_preview");
    ASSERT_EQ(0, h.run("open gallery\nwait 1500"));
    v.look("gallery");
}

INSTANTIATE_TEST_SUITE_P(Devices, TouchTargets, ::testing::ValuesIn(kDevices),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
