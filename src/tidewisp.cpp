// The executable: the host runner with this app bound to it. App tests use the same
// runner in-process.
#include <iostream>

#include "app/app.h"
#include "app/app_description.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
    eng::HostApp app = eng::hostAppOf(&app::configure, &app::start, &app::stop, TIDEWISP_DEFAULT_ASSETS);
    app.description = app::appDescription();
#ifdef TIDEWISP_INSTALLED_ASSETS
    app.installedAssets = TIDEWISP_INSTALLED_ASSETS;
#endif
    return eng::runHost(argc, argv, app, std::cout, std::cerr);
}
