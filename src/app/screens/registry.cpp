// Every screen of the app, by its name. One line a screen.
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/screens/app_screen.h"

namespace app {
namespace {

using Maker = std::function<std::unique_ptr<eng::Screen>(App&)>;
template <class S> Maker make() { return [](App& a) { return std::make_unique<S>(a); }; }

struct Entry { const char* name; Maker maker; };

std::vector<Entry> screenTable() {
    return {
        // {"gallery", make<GalleryScreen>()},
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
