#pragma once
// The picture view: one gallery photo over the whole screen with a back and a delete
// button, which a tap on the picture fades away and back. Deleting asks first, then
// moves the photo into the bin of recently deleted photos and returns to the gallery.
#include <string>

#include "app/data/dialog_texts.h"
#include "app/screens/app_screen.h"

namespace app {

class PictureViewScreen : public AppScreen {
public:
    explicit PictureViewScreen(App& a) : AppScreen(a) {}
    /// `params.path`: the photo's path relative to the documents folder.
    void create(const eng::Value& params) override;
    void show(eng::Phase phase) override;
    void hide(eng::Phase phase) override;

private:
    eng::ImagePtr addButton(const char* picture, const char* id, double centreX);
    bool onTap(const eng::TapEvent& e);
    void toggleButtons();
    void confirmDeletion();
    void deletePhoto();
    void goBack();
    /// The dress-up screen staged as this photo shows it.
    void playOn();
    /// The alerts' texts in the device's language.
    const PictureViewTexts& texts() const;

    std::string path_;
    eng::ImagePtr photo_;
    eng::ImagePtr backButton_, trashButton_;
    /// "play_on_button", for a photo whose arrangement can be played on.
    eng::ImagePtr playOnButton_;
    eng::Value playOnRecord_;
    std::string playOnScreen_;
    /// Changes when a fade of the buttons completes, not when it starts.
    bool buttonsShown_ = true;
    bool leaving_ = false;
};

}  // namespace app
