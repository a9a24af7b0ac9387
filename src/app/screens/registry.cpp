// Every screen of the app: the name scripts, stored records and other screens use (kept as it
// is), and the class that builds it. One line a screen.
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/screens/app_screen.h"
#include "app/screens/dressup/dressup_screen.h"
#include "app/screens/gallery/gallery.h"
#include "app/screens/gallery/picture_view.h"
#include "app/screens/info/info_page.h"
#include "app/screens/parents/parental_gate_screen.h"
#include "app/screens/parents/parents_corner.h"
#include "app/screens/pickers/character_picker.h"
#include "app/screens/pickers/scene_picker.h"
#include "app/screens/start/intro.h"
#include "app/screens/start/start_menu.h"
#include "app/screens/start/title.h"
#include "app/screens/world_home.h"

namespace app {
namespace {

using Maker = std::function<std::unique_ptr<eng::Screen>(App&)>;
// For screens whose constructor needs nothing but the App. Those that also need a name use a
// lambda or dressUpScreenMaker instead.
template <class S>
Maker make() {
    return [](App& a) { return std::make_unique<S>(a); };
}

struct Entry {
    // Only the pointer is kept, so the name has to be a string literal or otherwise outlive the
    // entry.
    const char* name;
    Maker maker;
};

std::vector<Entry> screenTable() {
    // The picker names appear twice, as the entry's name and as the argument; the argument must
    // match a PickerRow::screen, or makeCharacterPicker returns null. The game names must match
    // the dressUpScreen values of the scene picker's kinds, which switch to them by name.
    return {
        {"gallery", make<GalleryScreen>()},
        {"picture_view", make<PictureViewScreen>()},
        {"intro", make<IntroScreen>()},
        {"landing_page", make<TitleScreen>()},
        {"select_game", make<StartMenuScreen>()},
        {"impressum", [](App& a) { return makeInfoPage(a, "impressum"); }},
        {"datenschutz", [](App& a) { return makeInfoPage(a, "datenschutz"); }},
        {"parental_gate", make<ParentalGateScreen>()},
        {"parents_corner", make<ParentsCornerScreen>()},
        {"home_game_tidewisp", make<WorldHomeScreen>()},
        {"select_meerjungfrau", [](App& a) { return makeCharacterPicker(a, "select_meerjungfrau"); }},
        {"select_elfe", [](App& a) { return makeCharacterPicker(a, "select_elfe"); }},
        {"select_einhorn", [](App& a) { return makeCharacterPicker(a, "select_einhorn"); }},
        {"select_hippo", [](App& a) { return makeCharacterPicker(a, "select_hippo"); }},
        {"select_scene", make<ScenePicker>()},
        {"game_meerjungfrau", dressUpScreenMaker("game_meerjungfrau")},
        {"game_elfen", dressUpScreenMaker("game_elfen")},
        {"game_einhorn", dressUpScreenMaker("game_einhorn")},
        {"game_hippo", dressUpScreenMaker("game_hippo")},
    };
}

}  // namespace

// The registered functions hold app by reference, so it must outlive their last use by the screen
// manager. No screen is built here; that happens when a registered function is called.
void registerScreens(App& app) {
    for (auto& e : screenTable()) {
        // Copied into the lambda, because the table is a temporary that is gone after the loop.
        auto maker = e.maker;
        app.engine.screens.registerScreen(e.name, [&app, maker](eng::Engine&) { return maker(app); });
    }
}

}  // namespace app
