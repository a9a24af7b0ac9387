#pragma once
// The wardrobe panel of the dress-up screen: the whitening backdrop, the panel group that
// slides in from the right (background, edge line, category buttons on one or two pages,
// page arrows, OK button, swipe arrow, item scroller) and the wardrobe back button.
// What happens to an item once it is touched is the screen's business (hooks).
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/data/tables/kinds.h"
#include "app/screens/dressup/wardrobe/geometry.h"
#include "engine/display/node.h"
#include "engine/input/input.h"
#include "engine/widgets/scroll_view.h"

namespace app {

class WardrobePanel {
public:
    struct Hooks {
        /// Taps on the OK button ("scene_button") and the wardrobe back button ("home_button").
        std::function<bool(const eng::TapEvent&)> onButtonTap;
        /// Called for every item put into the scroller, to make it draggable.
        std::function<void(const eng::ImagePtr& item, const std::string& category, const std::string& path)> onItem;
        /// Called when a category's list has been rebuilt.
        std::function<void(const std::string& category)> onOpen;
    };

    /// Nothing is built yet; `layer` is the screen's wardrobe layer.
    WardrobePanel(App& app, const data::Kind& kind, eng::Group& layer, double s, Hooks hooks);
    WardrobePanel(const WardrobePanel&) = delete;
    WardrobePanel& operator=(const WardrobePanel&) = delete;

    /// Builds everything but the item scroller, closed (beyond the right edge).
    void build();
    /// Shows the category buttons and arrows of the current page; no category is marked.
    void showCategoryPage();
    /// Rebuilds the item scroller with the items of `id` (at the top when `resetScroll`,
    /// else at clothesScrollY), marks the category and plays the click. The colour
    /// category (data::kPaintCategory) lists the paint pots.
    void openCategory(const std::string& id, bool resetScroll = true);
    /// Pages 0 and 1; a kind with one page stays on page 0.
    void showPage(int page);
    int page() const { return page_; }
    bool hasSecondPage() const;

    const WardrobeGeometry& geometry() const { return geo_; }
    const eng::RectPtr& backdrop() const { return backdrop_; }
    const eng::GroupPtr& panelGroup() const { return panel_; }
    const eng::ImagePtr& backButton() const { return backButton_; }
    const eng::ImagePtr& okButton() const { return okButton_; }
    const eng::ImagePtr& swipeArrow() const { return swipeArrow_; }
    /// The colour category's palette button (off picture), beside the OK button on every page.
    const eng::ImagePtr& paintButton() const { return paintButton_.off; }
    const eng::ScrollViewPtr& scroller() const { return scroller_; }
    /// The scroller factor of a category on this device (phone or tablet value).
    double scrollerFactor(const data::Category& c) const;

private:
    struct CategoryButton {
        const data::Category* category;
        eng::ImagePtr off, on;
    };
    void buildBackground();
    void buildCategoryButtons();
    void buildArrows();
    void buildPanelButtons();
    void buildPaintButton();
    void fillPots();
    eng::ImagePtr newPicture(eng::Group& parent, const std::string& path, double w, double h, double scale, double x,
                             double y);
    eng::ScrollViewOptions scrollerOptions() const;
    void fillScroller(const data::Category& c);
    CategoryButton* buttonOf(const std::string& id);
    bool onCategoryTap(const eng::TapEvent& e);

    App& app_;
    const data::Kind& kind_;
    eng::Group& layer_;
    Hooks hooks_;
    WardrobeGeometry geo_;
    int page_ = 0;  ///< `categoryPage`
    eng::RectPtr backdrop_;
    eng::GroupPtr panel_;
    eng::ImagePtr backButton_, okButton_, swipeArrow_, forwardArrow_, backArrow_;
    std::vector<CategoryButton> buttons_;
    CategoryButton paintButton_{nullptr, nullptr, nullptr};
    eng::ScrollViewPtr scroller_;
};

}  // namespace app
