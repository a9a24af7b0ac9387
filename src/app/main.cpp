#include "app/app.h"

namespace app {

class App {
public:
    explicit App(eng::Engine& e) : engine(e) {}
    eng::Engine& engine;
};

LaunchConfig configure(const eng::DeviceInfo&) { return {}; }

std::unique_ptr<App> start(eng::Engine& engine) { return std::make_unique<App>(engine); }

void stop(std::unique_ptr<App>& a) { a.reset(); }

}  // namespace app
