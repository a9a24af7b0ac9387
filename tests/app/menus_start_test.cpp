// The start menu and the info pages: the side menu and its toggle, the panel that
// swallows taps, the voice-overs, and the imprint and privacy pages with their scrolling.
#include <gtest/gtest.h>
#include "case_name.h"

#include <string>
#include <vector>

#include "engine/widgets/scroll_view.h"
#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using menus_test::failures;

namespace {

// Passing the language through the options lets it apply from the harness's construction on, since
// the harness takes them in its constructor.
HarnessOptions language(const char* lang) {
    HarnessOptions o;
    o.lang = lang;
    return o;
}

// Cuts the path out of each sound event by dropping the six characters of "sound " in front and
// the last blank-separated field behind. For a text that begins "sound audio/holz_klick.mp3 " the
// last blank is at 26, so 26 - 6 = 20 characters from index 6 are kept. A path containing blanks
// would survive too, because the search runs from the end.
std::vector<std::string> soundFiles(AppHarness& h) {
    std::vector<std::string> out;
    for (const auto& s : h.eventTexts("sound")) out.push_back(s.substr(6, s.rfind(' ') - 6));
    return out;
}

// Gives 0 when no panel exists, so a missing panel fails the width check in the first test instead
// of reading an empty list.
double panelWidth(AppHarness& h) {
    auto panel = h.findAll("menu_panel");
    return panel.empty() ? 0 : panel.front()->width;
}

TEST(StartMenu, SideMenuAppearsOnlyAfterTheShow) {
    AppHarness h;
    // The button is still missing after 100 ms and visible after 200, which is why the other
    // scripts here wait 200 before they tap it.
    ASSERT_EQ(h.run("open select_game\nwait 100\nexpect missing #menu_button\nwait 100\nexpect visible #menu_button\n"),
              0)
        << failures(h);
    // On 480 × 360 the panel is 600 u = 240.3 units wide and lies beyond the right edge.
    EXPECT_NEAR(panelWidth(h), 240.3, 0.05);
    EXPECT_GT(h.findAll("menu_panel").front()->contentBounds().xMin, 480);
}

TEST(StartMenu, ToggleOpensAndClosesOneUnitRightOfTheStart) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\n"), 0) << failures(h);
    auto side = h.find("side_menu");
    ASSERT_TRUE(side);
    // The group slides left by exactly one panel width to open. Its resting place when closed is x
    // = 1, not 0, as the checks below show.
    EXPECT_NEAR(side->x, -panelWidth(h), 1e-6);
    // The node found above is held across the runs, so its x can be read again after each slide
    // without another search.
    ASSERT_EQ(h.run("tap #menu_button\nwait 500\n"), 0) << failures(h);
    EXPECT_NEAR(side->x, 1, 1e-6);
    // Twice quickly: the second tap turns the panel back before the first slide ends.
    ASSERT_EQ(h.run("tap #menu_button\nwait 100\ntap #menu_button\nwait 500\n"), 0) << failures(h);
    EXPECT_NEAR(side->x, 1, 1e-6);
}

TEST(StartMenu, OpenPanelSwallowsTapsOnTheGameButtonBeneath) {
    AppHarness h;
    // The open panel covers x from 240.7 on; the game button reaches to about 335.
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\ntap 300 180\ntap 470 350\nwait 800\n"
                    "expect screen select_game\n"),
              0)
        << failures(h);
    // The counterpart to the swallowed taps: aimed at by its id, the same button opens its screen,
    // so the tap at 300 180 failed because of where it landed and not because the button was dead.
    ASSERT_EQ(h.run("tap #game_button\nwait 800\nexpect screen home_game_tidewisp\n"), 0) << failures(h);
}

struct VoiceCase {
    const char* lang;
    const char* button;
    const char* page;
    // The sounds expected after the menu button's click, in playing order: the voice-over first if
    // there is one, then the tapped button's click.
    std::vector<std::string> sounds;
};

class InfoPageSounds : public ::testing::TestWithParam<VoiceCase> {};

// The en_US case is the negative one: the same page opens, but the click is all that may be heard.
TEST_P(InfoPageSounds, GermanDevicesHearTheVoiceOver) {
    const VoiceCase& c = GetParam();
    AppHarness h(language(c.lang));
    ASSERT_EQ(h.run(std::string("open select_game\nwait 200\ntap #menu_button\nwait 500\ntap #") + c.button +
                    "\nwait 800\nexpect screen " + c.page + "\n"),
              0)
        << failures(h);
    auto sounds = soundFiles(h);
    // The tap on the menu button comes first in the script, so its click is the first entry;
    // without removing it every expected list would need one click more.
    sounds.erase(sounds.begin());  // the menu button's click
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(h.eventTexts("goto").back(), std::string("goto ") + c.page + " crossFade 700");
    // Two sounds mean a voice-over plus a click. The volume event before the last one is then
    // compared, and cutting from its last blank compares the whole field, so 0.55 would not pass
    // for 0.5.
    if (c.sounds.size() == 2) {
        const auto volumes = h.eventTexts("volume");
        // Guards the size() - 2 below, which would wrap around to a huge index with fewer than two
        // events.
        ASSERT_GE(volumes.size(), 2u);
        EXPECT_EQ(volumes[volumes.size() - 2].substr(volumes[volumes.size() - 2].rfind(' ')), " 0.5");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InfoPageSounds,
    ::testing::Values(
        VoiceCase{"de", "impressum_button", "impressum", {"audio/eltern/impressum.mp3", "audio/holz_klick.mp3"}},
        VoiceCase{
            "de_DE", "datenschutz_button", "datenschutz", {"audio/eltern/datenschutz.mp3", "audio/holz_klick.mp3"}},
        VoiceCase{"en_US", "datenschutz_button", "datenschutz", {"audio/holz_klick.mp3"}}),
    [](const auto& testCase) {
        // Names within a suite must be unique for GoogleTest. The page alone would not do, because
        // datenschutz appears with two languages.
        return test_names::caseName({testCase.param.lang, testCase.param.page});
    });

// The tiles' words are drawn into their pictures: German ones on a German interface only.
struct TileCase {
    const char* lang;
    // Empty for the German pictures and "_en" for the others; fr_FR is listed to show that a
    // language without pictures of its own gets the English ones.
    const char* words;  // the pictures' ending
};

class SideMenuTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(SideMenuTiles, SpeakTheInterfacesLanguage) {
    AppHarness h(language(GetParam().lang));
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\n"), 0) << failures(h);
    for (const char* tile : {"impressum_button", "datenschutz_button"}) {
        const auto button = eng::as<eng::Button>(h.find(tile));
        ASSERT_NE(button, nullptr) << tile;
        const std::string& path = button->imagePath;
        // The ending is matched as a whole, so the two kinds exclude each other: de_AT needs
        // "_off.png", which "_off_en.png" does not end with.
        EXPECT_TRUE(path.ends_with(std::string("_off") + GetParam().words + ".png")) << path;
        // The path names one picture only, so the textures are checked as well to notice a missing
        // file for the pressed state.
        EXPECT_TRUE(button->normalTexture && button->pressedTexture) << path << ": both pictures are there";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SideMenuTiles,
                         ::testing::Values(TileCase{"de", ""}, TileCase{"de_AT", ""}, TileCase{"en_US", "_en"},
                                           TileCase{"fr_FR", "_en"}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.lang}); });

TEST(InfoPages, ImprintAndHomeKeepTheSideMenuOpen) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\ntap #impressum_button\nwait 800\n"
                    "tap #home_button\nwait 800\nexpect screen select_game\n"),
              0)
        << failures(h);
    // The page is gone at once, the start menu was never removed.
    const auto removes = h.eventTexts("remove");
    EXPECT_EQ(std::count(removes.begin(), removes.end(), "remove impressum"), 1);
    EXPECT_EQ(std::count(removes.begin(), removes.end(), "remove select_game"), 0);
    // Exactly one of each button: a start menu built a second time on the way home would leave
    // two, and a removed one would leave none.
    EXPECT_EQ(h.findAll("menu_button").size(), 1u);
    EXPECT_EQ(h.findAll("impressum_button").size(), 1u);
    EXPECT_EQ(h.findAll("datenschutz_button").size(), 1u);
    auto side = h.find("side_menu");
    ASSERT_TRUE(side);
    // The side menu still stands at its open position, though nothing tapped the menu button again
    // after the return.
    EXPECT_NEAR(side->x, -panelWidth(h), 1e-6);
    EXPECT_EQ(h.eventTexts("goto").back(), "goto select_game crossFade 700");
}

// The script ends right after the tap on the home button, with no wait for the 700 ms fade, so the
// removal must already be logged by then.
TEST(InfoPages, HomeRemovesThePageAtOnce) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\ntap #datenschutz_button\nwait 800\n"
                    "tap #home_button\n"),
              0)
        << failures(h);
    // The two start values differ on purpose: if neither event were found, -1 and -2 would still
    // make the final comparison fail.
    double tapped = -1, removed = -2;
    for (const auto& line : h.events()) {
        // Each event line starts with its time, which ends at the first blank. Both times are
        // parsed from the same form of text, so the exact comparison at the end is sound for equal
        // stamps.
        const double t = std::stod(line.substr(0, line.find(' ')));
        if (line.find(" goto select_game crossFade 700") != std::string::npos) tapped = t;
        if (line.find(" remove datenschutz") != std::string::npos) removed = t;
    }
    EXPECT_EQ(removed, tapped);
}

struct PageCase {
    const char* lang;
    const char* page;
    const char* picture;
    double height;  // on 480 × 360
    // The gap above the picture before scrolling. The imprint has none, as its 360 units fill the
    // view's height exactly.
    double topPadding;
};

class InfoPageContent : public ::testing::TestWithParam<PageCase> {};

TEST_P(InfoPageContent, PictureFillsTheViewWidthAndScrollsToItsEnd) {
    const PageCase& c = GetParam();
    AppHarness h(language(c.lang));
    ASSERT_EQ(h.run(std::string("open ") + c.page + "\nwait 100\n"), 0) << failures(h);
    auto picture = h.find("info_picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->imagePath, c.picture);
    const eng::Bounds b = picture->contentBounds();
    EXPECT_NEAR(b.height(), c.height, 0.05);
    EXPECT_NEAR(b.xMin, 60, 0.01);  // 360 units wide, centred on 480
    EXPECT_NEAR(b.xMax, 420, 0.01);
    EXPECT_NEAR(b.yMin, c.topPadding, 0.01);
    // Flick upwards until the end: the picture's bottom rests on the view's bottom.
    std::string flicks;
    // Each drag moves 300 units, so eight make 2400. The tallest page needs 20 + 2057.7 - 360 =
    // 1717.7 units to reach its end, so the flicks suffice for every listed case; a much taller
    // picture would need more of them.
    for (int i = 0; i < 8; ++i) flicks += "drag 240 340 240 40 150\nwait 1500\n";
    flicks += "drag 240 200 330 200 300\nwait 1500\n";  // sideways moves nothing
    ASSERT_EQ(h.run(flicks), 0) << failures(h);
    const eng::Bounds end = picture->contentBounds();
    // A picture that reaches below the view must end at 360, while a shorter one would stay where
    // it began, at padding plus height. The three listed cases all come to 360.
    EXPECT_NEAR(end.yMax, std::min(360.0, c.topPadding + c.height), 0.01);
    EXPECT_NEAR(end.xMin, 60, 0.01);
    ASSERT_TRUE(h.find("home_button"));
    // The home button must not scroll along with the picture, so its place is checked after the
    // flicks.
    EXPECT_NEAR(h.find("home_button")->x, 30, 1e-9);
    EXPECT_NEAR(h.find("home_button")->y, 30, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, InfoPageContent,
    ::testing::Values(PageCase{"en", "datenschutz", "images/eltern/datenschutz_en.png", 2057.7, 20},
                      PageCase{"de", "datenschutz", "images/eltern/datenschutz.png", 1120.5, 20},
                      PageCase{"de", "impressum", "images/eltern/eltern_impressum_inhalt.png", 360, 0}),
    [](const auto& testCase) {
        return test_names::caseName({testCase.param.lang, testCase.param.page});
    });

}  // namespace

namespace {

// Every screen the start menu opens shows pictures of the "menus" package. Where that is
// still on its way, a tapped button asks for it, shows the waiting ring over itself, and
// opens its screen by itself, once, when the package is there.
struct WaitCase {
    const char* button;
    // The button lies in the side menu, which has to be slid open before a tap can reach it.
    bool inSideMenu;
    const char* screen;
};

class MenusOnTheirWay : public ::testing::TestWithParam<WaitCase> {
protected:
    // Leaves the side menu closed for the game button, as the open panel covers part of it.
    std::string openStart() const {
        return std::string("open select_game\nwait 200\n") +
               (GetParam().inSideMenu ? "tap #menu_button\nwait 500\n" : "");
    }
};

// A dot counts as lit only at an alpha of exactly 1. The ring must be a group, because the cast is
// not checked.
int litDots(const eng::NodePtr& ring) {
    int n = 0;
    for (const auto& dot : static_cast<eng::Group&>(*ring).children()) n += dot->alpha == 1;
    return n;
}

// The blank after the name keeps a screen whose name merely begins with this one from being
// counted.
size_t opened(AppHarness& h, const std::string& screen) {
    size_t n = 0;
    for (const auto& g : h.eventTexts("goto")) n += g.starts_with("goto " + screen + " ");
    return n;
}

TEST_P(MenusOnTheirWay, TheTappedButtonWaitsThenOpensItsScreenOnce) {
    const WaitCase& c = GetParam();
    AppHarness h;
    // The source's first function captures this by reference, so assigning a new value later in
    // the test is all it takes to move the package forward.
    double share = 0.4;
    std::vector<std::string> wanted;
    // The first function reports how much of a package is there, from 0 to 1, and the second
    // records what is asked for. Other packages count as complete, so only "menus" can hold a
    // button back.
    h.engine().packs.setSource({[&](const std::string& pack) { return pack == "menus" ? share : 1.0; },
                                [&](const std::string& pack) { wanted.push_back(pack); }});
    ASSERT_EQ(h.run(openStart()), 0) << failures(h);
    EXPECT_TRUE(h.findAll("package_waiting").empty()) << "nothing waits before a tap";
    EXPECT_TRUE(wanted.empty());

    ASSERT_EQ(h.run(std::string("tap #") + c.button + "\nwait 1500\nexpect screen select_game\n"), 0) << failures(h);
    // One tap makes exactly one request, although 1500 ms have passed with the package still
    // incomplete.
    EXPECT_EQ(wanted, std::vector<std::string>{"menus"});
    const auto rings = h.findAll("package_waiting");
    ASSERT_EQ(rings.size(), 1u);
    const auto& ring = rings.front();
    EXPECT_TRUE(ring->isShown());
    // The dots follow the share rounded down: 0.4 lights 4 here and 0.75 lights 9 below, which
    // fits a ring of twelve (4.8 becomes 4).
    EXPECT_EQ(litDots(ring), 4);
    const eng::Bounds over = ring->contentBounds(), button = h.find(c.button)->contentBounds();
    // Comparing the midpoints of both bounds shows that the ring is centred on its button,
    // whatever their sizes.
    EXPECT_NEAR((over.xMin + over.xMax) / 2, (button.xMin + button.xMax) / 2, 0.5);
    EXPECT_NEAR((over.yMin + over.yMax) / 2, (button.yMin + button.yMax) / 2, 0.5);
    EXPECT_LT(over.width(), button.width()) << "the ring lies within its button";

    share = 0.75;
    // The second tap falls into the waiting time. It must neither open the screen early nor, as
    // checked further down, cause a second opening once the package is complete.
    ASSERT_EQ(h.run(std::string("wait 100\ntap #") + c.button + "\nwait 1500\nexpect screen select_game\n"), 0)
        << failures(h);
    EXPECT_EQ(litDots(ring), 9);
    EXPECT_EQ(opened(h, c.screen), 0u);

    share = 1;
    // No tap in this script: completing the package alone has to open the screen.
    ASSERT_EQ(h.run(std::string("wait 1500\nexpect screen ") + c.screen + "\n"), 0) << failures(h);
    EXPECT_EQ(opened(h, c.screen), 1u) << "a second tap while waiting opens no second screen";
    EXPECT_TRUE(h.findAll("package_waiting").empty());
}

TEST_P(MenusOnTheirWay, NothingWaitsWhenTheMenusAreThere) {
    const WaitCase& c = GetParam();
    AppHarness h;
    std::vector<std::string> wanted;
    h.engine().packs.setSource(
        {[](const std::string&) { return 1.0; }, [&](const std::string& pack) { wanted.push_back(pack); }});
    // Only 20 ms after the tap, so the opening must have begun at once and even a briefly shown
    // ring would be noticed.
    ASSERT_EQ(h.run(openStart() + "tap #" + c.button + "\nwait 20\n"), 0) << failures(h);
    EXPECT_TRUE(h.findAll("package_waiting").empty());
    EXPECT_EQ(opened(h, c.screen), 1u);
    ASSERT_EQ(h.run(std::string("wait 1500\nexpect screen ") + c.screen + "\n"), 0) << failures(h);
    // A package that is already complete must not be requested at all.
    EXPECT_TRUE(wanted.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenusOnTheirWay,
                         ::testing::Values(WaitCase{"game_button", false, "home_game_tidewisp"},
                                           WaitCase{"eltern_button", true, "parental_gate"},
                                           WaitCase{"impressum_button", true, "impressum"},
                                           WaitCase{"datenschutz_button", true, "datenschutz"}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.button}); });

}  // namespace
