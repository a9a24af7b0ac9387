#pragma once
// A character picker: the two figures of one kind on a background. Tapping a figure starts
// the screen parameter record and leads on to the scene picker; back leads to the world
// home. The four pickers are this one class over their rows (character_picker_table.h).
// Where the kind's pictures are still on their way (a browser's first visit), a ring of
// dots over each figure fills as they come, and a tapped figure goes on once they are there.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "app/screens/pickers/character_picker_table.h"
#include "app/ui/package_ring.h"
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
    void buildWaitingRings();
    void followPackage();
    void goOn(const eng::Value& record);

    const PickerRow& row_;
    double k_ = 1;  ///< layout scale
    std::vector<eng::ImagePtr> backgrounds_;
    eng::ImagePtr figures_[2];
    std::vector<eng::ImagePtr> decorations_;
    Sway sway_[2]{};
    std::vector<eng::TimerId> pendingSelections_;
    /// While the kind's package is on its way: one ring of dots over each figure, and the
    /// frame listener that fills them and lets a chosen figure go on once it is there.
    struct Ring {
        PackageRing ring;
        eng::ImagePtr figure;
    };
    std::vector<Ring> rings_;
    eng::ListenerId packageListener_ = 0;
    std::optional<eng::Value> waitingChoice_;
};

/// The picker `screen` ("select_meerjungfrau", ...); null for another name.
std::unique_ptr<eng::Screen> makeCharacterPicker(App& app, const std::string& screen);

}  // namespace app
