/*
 * Shows a column of tabs and, beside it, one section at a time. create() builds the fixed frame
 * and then calls choose(), through which every change of section goes: it rebuilds the tabs, drops
 * the old section with its group and makes the new one from the kTabs table. Tabs and sections ask
 * for that change only after the running event, because it destroys the very nodes the event came
 * from. Once hide() has set leaving_, nothing is rebuilt any more.
 */
#include "app/screens/parents/parents_corner.h"

#include "app/family/cubbies.h"
#include "app/screens/parents/corner_bin.h"
#include "app/screens/parents/corner_children.h"
#include "app/screens/parents/corner_children_strip.h"
#include "app/screens/parents/corner_photos.h"
#include "app/screens/parents/corner_sound.h"
#include "app/screens/parents/corner_storage.h"
#include "app/screens/parents/corner_timer.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kBackground = "images/game_tidewisp/bg.jpg";
constexpr double kBackgroundSize = 1280;
constexpr double kTabShare = 0.27, kTabGap = 6, kTop = 58;

// One row for each tab: the name used in the record and in ids, the label, and the function that
// makes the section.
struct Tab {
    const char* section;
    ParentsText label;
    std::unique_ptr<CornerSection> (*make)(const CornerArea&);
};

// Gives every section class a maker of the same signature, so that the table can hold plain
// function pointers. A class needs only a constructor that takes a CornerArea.
template <class S>
std::unique_ptr<CornerSection> make(const CornerArea& a) {
    return std::make_unique<S>(a);
}

// The order here is the order on the screen, and the first row is the section shown when none or
// an unknown one is asked for.
constexpr Tab kTabs[] = {
    {"photos", ParentsText::TabPhotos, make<CornerPhotos>},
    {"bin", ParentsText::TabBin, make<CornerBin>},
    {"sound", ParentsText::TabSound, make<CornerSound>},
    {"storage", ParentsText::TabStorage, make<CornerStorage>},
    // The family's sections.
    {"timer", ParentsText::TabTimer, make<CornerTimer>},
    {"children", ParentsText::TabChildren, make<CornerChildren>},
};

const Tab* tabOf(const std::string& section) {
    for (const Tab& t : kTabs)
        if (section == t.section) return &t;
    return nullptr;
}

}  // namespace

// The frame comes first, because choose() removes sectionRoot_ and so needs it to exist.
void ParentsCornerScreen::create(const eng::Value& params) {
    buildFrame();
    const std::string wanted = params.get("section").asString();
    choose(tabOf(wanted) ? wanted : kTabs[0].section);
}

// Acts only in the Will phase, while the screen is still there. leaving_ comes first, so a choice
// already put off with after(0) finds it set and does nothing.
void ParentsCornerScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    leaving_ = true;
    app.cubbies->lookAtChosen();
    app.engine.tweens.cancelAll();
}

void ParentsCornerScreen::buildFrame() {
    if (auto bg = display().newImageRect(&view(), kBackground, kBackgroundSize, kBackgroundSize)) {
        bg->xScale = bg->yScale = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
        bg->x = app.centerX();
        bg->y = app.centerY();
    }
    // A soft white veil under the section, so its words read well on the picture.
    const double left = app.cWidth() * kTabShare;
    // Leaves 3 units free on each side of the space right of the tabs and below y = 50. For 480 ×
    // 320 it covers x from 132.6 to 477 and y from 53 to 317.
    auto veil = display().newRect(&view(), (left + app.cWidth()) / 2, (kTop - 8 + app.cHeight()) / 2,
                                  app.cWidth() - left - 6, app.cHeight() - kTop + 2);
    veil->fill = {1, 1, 1, 0.45};
    if (auto title = cornerText(app, &view(), parentsText(app.device.language, ParentsText::CornerTitle), app.centerX(),
                                28, app.cWidth() * 0.6, 22))
        title->id = "corner_title";
    if (auto home = newButton160(display(), &view(), HOME_BUTTON_PATH, "home_button", CORNER_BUTTON_CENTRE,
                                 CORNER_BUTTON_CENTRE))
        home->onTap = [this](const eng::TapEvent&) {
            goHome();
            return true;
        };
    // Only an empty place holder, which the first choose() replaces.
    sectionRoot_ = display().newGroup(&view());
}

// Makes the whole column anew, since a button gets its highlighted look only when it is built.
void ParentsCornerScreen::buildTabs() {
    if (tabs_) tabs_->removeSelf();
    tabs_ = display().newGroup(&view());
    const double width = app.cWidth() * kTabShare - 14;
    // The same 4 to 1 shape that cornerButton() gives its pill; if one changes, the other must
    // too, or the tabs overlap or drift apart. With a width of 480 a tab is 115.6 × 28.9 and the
    // next one starts 34.9 further down.
    const double height = width / 4;
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        const Tab& t = kTabs[i];
        const std::string section = t.section;
        cornerButton(
            app, tabs_.get(), parentsText(app.device.language, t.label), std::string("tab_") + t.section, 7 + width / 2,
            kTop + height / 2 + 8 + double(i) * (height + kTabGap), width,
            [this, section, alive = guard()] {
                // After this event: the tab that was tapped is rebuilt by the choice.
                if (!alive.expired()) after(0, [this, section] { choose(section); });
            },
            section == section_);
    }
}

// The name must be one from kTabs, as the maker is looked up without a check. create() replaces
// unknown names, the tabs pass their own, and the other callbacks repeat the name already chosen.
void ParentsCornerScreen::choose(const std::string& section) {
    if (leaving_) return;
    section_ = section;
    buildTabs();
    // The old section goes before the group it was built in, because its area refers to that
    // group. The new group is made before the strip and the section, which are both built into it.
    current_.reset();
    sectionRoot_->removeSelf();
    sectionRoot_ = display().newGroup(&view());
    const double left = app.cWidth() * kTabShare + 6;
    // With cubbies on, whose photos: a strip of the children above the section.
    const double strip = buildChildStrip(app, *sectionRoot_, section, left, kTop, app.cWidth() - left - 12, guard(),
                                         [this, section] { choose(section); });
    // The strip's height moves the top down and is taken off the height, so the lower edge stays
    // 10 units above the screen's. With a height of 320 and a strip of 40 the area runs from 98 to
    // 310.
    CornerArea area{app,
                    *sectionRoot_,
                    left,
                    kTop + strip,
                    app.cWidth() - left - 12,
                    app.cHeight() - kTop - strip - 10,
                    guard(),
                    [this, section, alive = guard()] {
                        // Lets a section ask to be built again. The call is put off, because
                        // choose() destroys the section that is asking.
                        if (!alive.expired()) after(0, [this, section] { choose(section); });
                    }};
    current_ = tabOf(section)->make(area);
}

// Does not set leaving_ itself; hide() does so when the change of screens begins.
void ParentsCornerScreen::goHome() {
    if (leaving_) return;
    app.playButtonAudio();
    // The start menu may still be loaded behind the gate; the corner goes at once.
    app.switchTo("select_game", "crossFade", {}, 0);
}

}  // namespace app
