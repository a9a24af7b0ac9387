#pragma once
// A character picker: the two figures of one kind on a background. Tapping a figure starts
// the screen parameter record and leads on to the scene picker; back leads to the world
// home. The four pickers are this one class over their rows (character_picker_table.h).
#include <memory>
#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "app/screens/pickers/character_picker_table.h"
#include "engine/display/node.h"

namespace app {

class CharacterPicker : public AppScreen {
public:
    CharacterPicker(App& app, const PickerRow& row);

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;

private:
    /// One figure's endless swing; angle and direction belong to the visit.
    struct Sway {
        double angle;      ///< the next swing's target, degrees
        double swingMs;    ///< rotation swing
        double moveMs;     ///< vertical move started with each swing
        double amplitude;  ///< content units
        bool up = true;    ///< the next vertical move goes up
    };

    void buildBackgrounds();
    void buildFigures();
    void buildDecorations();
    void buildBackButton();
    void chooseBackground();
    void startSway(size_t figure);
    void swing(size_t figure);
    bool onPickerTap(const eng::TapEvent& e);
    void selectFigure(const eng::NodePtr& figure);

    const PickerRow& row_;
    double k_ = 1;  ///< layout scale
    std::vector<eng::ImagePtr> backgrounds_;
    eng::ImagePtr figures_[2];
    std::vector<eng::ImagePtr> decorations_;
    Sway sway_[2]{};
    std::vector<eng::TimerId> pendingSelections_;
};

/// The picker `screen` ("select_meerjungfrau", ...); null for another name.
std::unique_ptr<eng::Screen> makeCharacterPicker(App& app, const std::string& screen);

}  // namespace app
