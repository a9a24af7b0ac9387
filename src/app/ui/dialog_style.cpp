#include "app/ui/dialog_style.h"

namespace app {

eng::AlertStyle dialogStyle(const std::string& font) {
    eng::AlertStyle s;
    s.panelPicture = "images/dialog/alert_panel.png";
    s.yesPicture = "images/dialog/alert_yes.png";
    s.noPicture = "images/dialog/alert_no.png";
    s.font = font;
    s.veil = {0.30f, 0.20f, 0.45f, 0.45f};  // a lilac dusk over the screen
    s.title = {0.45f, 0.30f, 0.68f, 1};     // deep lilac
    s.message = {0.22f, 0.18f, 0.40f, 1};   // night blue, for reading
    return s;
}

}  // namespace app
