#pragma once
// The info pages, imprint and privacy: one tall picture of text in a vertical scroll view
// over the world's background, and a home button back to the start menu. Both pages are
// this one class over their rows.
#include <memory>
#include <string>

#include "app/screens/app_screen.h"

namespace app {

/// What differs between the info pages.
struct InfoPageRow {
    std::string screen;
    std::string germanPicture;  ///< shown when DEVICE_LANGUAGE is "de"
    double germanHeight;
    std::string otherPicture;  ///< any other language
    double otherHeight;
    double topPadding;
};
/// The row of page `screen`, or null.
const InfoPageRow* infoPageRow(const std::string& screen);

/// Width of the content pictures before scaling; they are scaled to the view's width.
inline constexpr double INFO_PICTURE_WIDTH = 1190;

class InfoPageScreen : public AppScreen {
public:
    InfoPageScreen(App& a, const InfoPageRow& row) : AppScreen(a), row_(row) {}

    void create(const eng::Value& params) override;
    void hide(eng::Phase phase) override;

private:
    void buildBackground();
    void buildContent();
    void buildHomeButton();
    bool onHomeTap();

    const InfoPageRow& row_;
};

/// The page `screen` ("impressum" or "datenschutz"); null for another name.
std::unique_ptr<eng::Screen> makeInfoPage(App& app, const std::string& screen);

}  // namespace app
