#pragma once
// Base of the app's screens: the engine screen with the app's values at hand.
#include "app/app.h"
#include "engine/screens/screen.h"

namespace app {

class AppScreen : public eng::Screen {
public:
    explicit AppScreen(App& a) : eng::Screen(a.engine), app(a) {}
    App& app;
    eng::Display& display() { return app.engine.display; }
};

}  // namespace app
