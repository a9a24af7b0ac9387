#pragma once
// The start menu: one large pulsing game button that opens the dress-up world, and a menu
// button in the top right corner that slides in a side menu with the imprint and privacy
// buttons and the way to the parents' corner (through the parental gate). It stays loaded
// behind the info pages and the gate, so the side menu keeps its state.
// Every screen it opens shows the "menus" package's pictures: where that package is still
// on its way (a browser's first visit), a tapped button shows a ring of dots that fills as
// it comes and opens its screen once it is there.
#include <optional>
#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "app/ui/package_ring.h"
#include "engine/display/node.h"
#include "engine/tween/tween.h"

namespace app {

class StartMenuScreen : public AppScreen {
public:
    explicit StartMenuScreen(App& a) : AppScreen(a) {}

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;

private:
    void buildSideMenu();
    void buildInfoButton(const char* normal, const char* pressed, double y, const char* id);
    void startPulse();
    void toggleSideMenu();
    bool onMenuTap(const std::string& id);
    /// Opens the screen of button `id`; `click` plays the button's click with it.
    void goOn(const std::string& id, bool click);
    void waitForMenus(const std::string& id);
    void followMenus();
    void stopWaiting();
    /// With cubbies on: the symbols to choose from before play, or the chosen one.
    void buildCubbies();

    double c_ = 1;  ///< cover scale of the background
    double u_ = 1;  ///< layout scale of the side menu
    eng::GroupPtr menuRoot_;
    eng::GroupPtr sideMenu_;
    /// The panel and its buttons: hidden while the menu is closed, so that nothing of them
    /// shows in a letterbox strip beyond the right edge.
    std::vector<eng::NodePtr> panelParts_;
    eng::ImagePtr gameButton_;
    double restScale_ = 1;
    double pulseDelayMs_ = 100;
    bool menuOpen_ = false;
    bool sideMenuBuilt_ = false;
    std::optional<eng::TimerId> showTimer_;
    eng::TweenId slide_ = 0;
    eng::GroupPtr cubbyPicker_;
    eng::ImagePtr chosenCubby_;
    /// While the menus package is on its way: the button tapped, the ring over it and the
    /// frame listener that fills the ring and opens the button's screen once it is there.
    std::string waitingFor_;
    std::optional<PackageRing> waitRing_;
    eng::ListenerId packageListener_ = 0;
};

}  // namespace app
