#include "app/data/dialog_texts.h"

namespace app {
namespace {

// The first row is the app's own language and serves every language not listed.
const PictureViewTexts kPictureViewTexts[] = {
    {"de", "Hinweis", "Möchtest Du das Bild wirklich löschen?", "Ja", "Nein",
     "Das Bild konnte nicht gelöscht werden. Bitte versuch es noch einmal.", "Ok"},
    {"en", "Note", "Do you really want to delete this picture?", "Yes", "No",
     "The picture could not be deleted. Please try again.", "OK"},
};

}  // namespace

const PictureViewTexts& pictureViewTexts(const std::string& deviceLanguage) {
    for (const PictureViewTexts& row : kPictureViewTexts)
        if (row.language == deviceLanguage) return row;
    return kPictureViewTexts[0];
}

}  // namespace app
