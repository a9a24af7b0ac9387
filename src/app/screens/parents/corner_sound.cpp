/*
 * Shows three switches, for music, effects and calm mode, and stores each tap through the app. A
 * switch is two buttons in the same place, of which show() makes one visible. The section keeps no
 * copy of the settings: a tap asks the app to change them, then show() reads the app's values
 * again. So the switches and their words follow what the app holds, even when storing failed.
 */
#include "app/screens/parents/corner_sound.h"

#include "app/app.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"

namespace app {
namespace {

constexpr const char* kOn = "images/sound_button_aktiv_160.png";
constexpr const char* kOff = "images/sound_button_inaktiv_160.png";
constexpr const char* kNotKept = "images/setting_not_kept.png";
constexpr double kSwitchScale = 0.4;  // 64 units: easy to hit for a grown-up's thumb
constexpr double kRowGap = 80;

}  // namespace

// The middle row sits at 42% of the area's height, the others 80 above and below. show() must come
// last, as it sets the visibility and state words of rows that have to exist by then.
CornerSound::CornerSound(const CornerArea& area) : area_(area) {
    const double mid = area_.top + area_.height * 0.42;
    music_ = buildRow(parentsText(area_.app.device.language, ParentsText::Music), "music_switch", mid - kRowGap,
                      &Database::SoundSettings::music);
    effects_ = buildRow(parentsText(area_.app.device.language, ParentsText::Effects), "effects_switch", mid,
                        &Database::SoundSettings::effects);
    calm_ =
        buildRow(parentsText(area_.app.device.language, ParentsText::CalmMode), "calm_switch", mid + kRowGap, nullptr);
    show();
}

// Positions are in thirds of the width: in an area 300 wide, the name is placed at 75, the switch
// at 190 and the state word at 260 from the left.
CornerSound::Row CornerSound::buildRow(const char* name, const char* id, double y,
                                       bool Database::SoundSettings::*flag) {
    App& app = area_.app;
    const double third = area_.width / 3;
    cornerText(app, &area_.root, name, area_.left + third * 0.75, y, third * 1.4, 18);
    Row row;
    const double x = area_.left + third * 1.9;
    // Both buttons share this handler, so a tap means "the other value" whichever picture shows.
    // It returns before touching the section if that is already gone.
    auto tap = [this, flag, alive = guard()](const eng::TapEvent&) {
        if (alive.expired()) return true;
        if (flag)
            flip(flag);
        else
            flipCalm();
        return true;
    };
    row.on = newSquareButton(app.display(), &area_.root, kOn, id, x, y, BUTTON_PICTURE_160, kSwitchScale);
    row.off = newSquareButton(app.display(), &area_.root, kOff, id, x, y, BUTTON_PICTURE_160, kSwitchScale);
    for (auto* b : {&row.on, &row.off})
        if (*b) (*b)->onTap = tap;
    row.state = cornerText(app, &area_.root, "", area_.left + third * 2.6, y, third * 0.7, 16, CORNER_PINK);
    if (row.state) row.state->id = std::string(id) + "_state";
    return row;
}

// The member pointer picks the field, so one method serves music and effects. The change is made
// on a copy, and the app's own settings change only through setSoundSettings().
void CornerSound::flip(bool Database::SoundSettings::*flag) {
    Database::SoundSettings s = area_.app.sound;
    s.*flag = !(s.*flag);
    // A setting that could not be stored would be gone after a restart: the switch
    // stays as it was, and a sign says so.
    if (!area_.app.setSoundSettings(s))
        notKeptSign(area_.app, &area_.root, kNotKept, "setting_not_kept", area_.centreX(), area_.centreY());
    area_.app.playButtonAudio();  // silent when the effects have just been turned off
    show();
}

// Calm mode is a value of the app itself and not a field of SoundSettings, hence its own path.
void CornerSound::flipCalm() {
    if (!area_.app.setCalm(!area_.app.calm))
        notKeptSign(area_.app, &area_.root, kNotKept, "setting_not_kept", area_.centreX(), area_.centreY());
    area_.app.playButtonAudio();
    show();
}

void CornerSound::show() {
    const auto& s = area_.app.sound;
    for (auto [row, on] :
         {std::pair{&music_, s.music}, std::pair{&effects_, s.effects}, std::pair{&calm_, area_.app.calm}}) {
        if (row->on) row->on->visible = on;
        if (row->off) row->off->visible = !on;
        if (row->state)
            row->state->text = parentsText(area_.app.device.language, on ? ParentsText::On : ParentsText::Off);
    }
}

}  // namespace app
