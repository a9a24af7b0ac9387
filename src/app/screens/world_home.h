#pragma once
// The world home: the four character kinds pulsing on a day or night picture (by the
// local hour), three of them alternating between two pictures every five minutes, and
// the buttons back, music on/off and gallery. It starts the world's background music.
#include <optional>
#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "engine/display/node.h"

namespace app {

class WorldHomeScreen : public AppScreen {
public:
    explicit WorldHomeScreen(App& app);

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;

private:
    struct KindImage {
        eng::ImagePtr image;
        double firstDelayMs;
    };

    eng::ImagePtr buildBackground(const char* path, const char* id);
    void buildKindImages();
    void buildButtons();
    eng::ImagePtr buildButton(const char* path, double size, double scale, double x, const char* id);
    void updateDayNight();
    void crossFade(const eng::ImagePtr& in, const eng::ImagePtr& out);
    void startPulse(const eng::ImagePtr& image, double delayMs);
    void alternatePairs();
    bool onHomeTap(const eng::TapEvent& e);
    void toggleMusic();

    double k_ = 1;     ///< layout scale
    double rest_ = 1;  ///< rest scale of every kind image
    eng::ImagePtr day_, night_;
    std::vector<KindImage> kinds_;  ///< drawing order
    /// The alternating pairs (A, B); the hippocampus has none.
    std::vector<std::pair<eng::ImagePtr, eng::ImagePtr>> pairs_;
    eng::ImagePtr musicOn_, musicOff_;
    std::optional<eng::TimerId> alternation_;
    std::optional<eng::ListenerId> dayNight_;
};

}  // namespace app
