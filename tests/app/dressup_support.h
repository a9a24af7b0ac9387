#pragma once
// Shared steps of the dress-up screen tests: opening a screen with a record, reaching the
// screen object, finding wardrobe items and dragging them by script.
#include <gtest/gtest.h>

#include <string>

#include "app/screens/dressup/dressup_screen.h"
#include "engine/display/node.h"
#include "harness.h"

namespace dressup_test {

struct Figure {
    const char* screen;
    const char* character;
    const char* picture;  ///< under images/game_tidewisp/select_char/
    const char* type;
    int sceneIndex;
    bool underwater;
};

inline const Figure kMermaid2{"game_meerjungfrau", "meerjungfrau_02", "elfen_190.png", "meerjungfrau", 5, true};
inline const Figure kElf1{"game_elfen", "elfe_01", "elfen_181.png", "elfe", 2, false};
inline const Figure kUnicorn2{"game_einhorn", "einhorn_02", "elfen_185.png", "einhorn", 2, false};
inline const Figure kHippo2{"game_hippo", "hippo_02", "elfen_189.png", "hippokampus", 2, true};

inline std::string recordOf(const Figure& f) {
    return std::string("{\"char\":\"") + f.character + "\",\"path\":\"images/game_tidewisp/select_char/" + f.picture +
           "\",\"type\":\"" + f.type + "\",\"sceneIndex\":" + std::to_string(f.sceneIndex) +
           ",\"isUnderwater\":" + (f.underwater ? "true" : "false") + "}";
}

/// Long enough for the figure's fade-in and the panel's slide.
constexpr int kSettleMs = 2500;

/// Opens the figure's screen and waits until the wardrobe is open.
inline void openDressed(apptest::AppHarness& h, const Figure& f) {
    ASSERT_EQ(0, h.run(std::string("open ") + f.screen + " " + recordOf(f) + "\nwait " + std::to_string(kSettleMs)));
}

inline app::DressUpScreen* screenOf(apptest::AppHarness& h) {
    return dynamic_cast<app::DressUpScreen*>(h.engine().screens.currentScreen());
}

inline eng::Point centreOf(const eng::NodePtr& n) {
    const eng::Bounds b = n->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

inline std::string at(eng::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

/// The shown item of `category` in the scroller whose picture is `file`, or null.
inline eng::NodePtr listedItem(apptest::AppHarness& h, const std::string& category, const std::string& file) {
    for (const auto& n : h.findAll(category)) {
        const bool inScroller = n->parent() && n->parent()->parent() && n->parent()->parent()->id == "clothesScroller";
        if (inScroller && n->isShown() && n->imagePath.find(file) != std::string::npos) return n;
    }
    return nullptr;
}

/// Drags the listed item `file` of `category` to `to` with one finger, then waits for the
/// flight (or the fade) to end. Returns the dragged object.
inline eng::NodePtr dragItem(apptest::AppHarness& h, const std::string& category, const std::string& file,
                             eng::Point to) {
    eng::NodePtr item = listedItem(h, category, file);
    EXPECT_TRUE(item) << file;
    if (!item) return nullptr;
    EXPECT_EQ(0, h.run("drag " + at(centreOf(item)) + " " + at(to) + " 300\nwait 500"));
    return item;
}

/// The shown button of `category` (its items carry the same id).
inline eng::NodePtr categoryButton(apptest::AppHarness& h, const std::string& category) {
    app::DressUpScreen* s = screenOf(h);
    for (const auto& n : h.findAll(category))
        if (s && n->isShown() && n->parent() == s->wardrobe()->panel()->panelGroup().get()) return n;
    return nullptr;
}

/// Opens `category` with its button (turning the page first when it lies on the other one).
inline void openCategory(apptest::AppHarness& h, const std::string& category) {
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    const app::data::Category* c = s->kind().category(category);
    ASSERT_TRUE(c);
    if (c->page != s->wardrobe()->panel()->page()) {
        ASSERT_EQ(0, h.run(c->page == 1 ? "tap #page_forward_arrow\nwait 50" : "tap #page_back_arrow\nwait 50"));
    }
    ASSERT_TRUE(categoryButton(h, category));
    ASSERT_EQ(0, h.run("tap " + at(centreOf(categoryButton(h, category))) + "\nwait 50"));
}

inline size_t countEvents(apptest::AppHarness& h, const std::string& text) {
    size_t n = 0;
    for (const auto& e : h.eventTexts())
        if (e.rfind(text, 0) == 0) ++n;
    return n;
}

constexpr const char* kClick = "sound audio/holz_klick.mp3 ";

}  // namespace dressup_test
