// Every screen of the app, by its name. One line a screen.
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/screens/app_screen.h"
#include "app/screens/dressup/dressup_screen.h"
#include "app/screens/eltern/info_page.h"
#include "app/screens/eltern/parental_gate_screen.h"
#include "app/screens/eltern/parents_corner.h"
#include "app/screens/gallery.h"
#include "app/screens/home_game_tidewisp.h"
#include "app/screens/intro.h"
#include "app/screens/landing_page.h"
#include "app/screens/pickers/character_picker.h"
#include "app/screens/pickers/scene_picker.h"
#include "app/screens/picture_view.h"
#include "app/screens/select_game.h"

namespace app {
namespace {

using Maker = std::function<std::unique_ptr<eng::Screen>(App&)>;
template <class S>
Maker make() {
    return [](App& a) { return std::make_unique<S>(a); };
}

struct Entry {
    const char* name;
    Maker maker;
};

std::vector<Entry> screenTable() {
    return {
        {"gallery", make<GalleryScreen>()},
        {"picture_view", make<PictureViewScreen>()},
        {"intro", make<IntroScreen>()},
        {"landing_page", make<LandingPageScreen>()},
        {"select_game", make<SelectGameScreen>()},
        {"impressum", [](App& a) { return makeInfoPage(a, "impressum"); }},
        {"datenschutz", [](App& a) { return makeInfoPage(a, "datenschutz"); }},
        {"parental_gate", make<ParentalGateScreen>()},
        {"parents_corner", make<ParentsCornerScreen>()},
        {"home_game_tidewisp", make<HomeGameTidewispScreen>()},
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

void registerScreens(App& app) {
    for (auto& e : screenTable()) {
        auto maker = e.maker;
        app.engine.screens.registerScreen(e.name, [&app, maker](eng::Engine&) { return maker(app); });
    }
}

}  // namespace app
