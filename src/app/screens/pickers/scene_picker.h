#pragma once
// The scene picker: the chosen figure slides in on the left, a vertical list of the kind's
// water or land scenes fills the right. A thumbnail completes the screen parameter record
// (`sceneIndex`, `isUnderwater`) and opens the kind's dress-up screen; back returns to the
// character picker named in lastCharacterPicker.
#include <string>
#include <vector>

#include "app/screens/app_screen.h"
#include "engine/display/node.h"
#include "engine/widgets/scroll_view.h"

namespace app {

/// What the scene picker fixes per kind.
struct SceneKindRow {
    std::string type;
    bool isUnderwater;      ///< also: the water list, else the land list
    double heightOnTablet;  ///< the figure's height as a share of the content height
    double heightElsewhere;
    std::string dressUpScreen;
};
/// The row of kind `type`, or null.
const SceneKindRow* sceneKindRow(const std::string& type);

class ScenePicker : public AppScreen {
public:
    explicit ScenePicker(App& a) : AppScreen(a) {}

    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;

private:
    struct Thumbnail {
        eng::NodePtr frame;
        eng::ImagePtr shadow;
    };

    void buildBackground();
    void buildFigure();
    void buildScroller();
    void buildBackButton();
    void buildArrow();
    void buildSceneList();
    void addThumbnail(int index, const std::string& file, double x, double y, double w, double h);
    bool onSceneTap(const eng::TapEvent& e);
    bool onBackTap();
    std::string backTarget() const;

    std::string char_, path_, type_;
    const SceneKindRow* kind_ = nullptr;
    double cover_ = 1;
    eng::ImagePtr figure_;
    eng::ScrollViewPtr scroller_;
    std::vector<Thumbnail> thumbnails_;  ///< in list order
};

}  // namespace app
