/*
 * Fills in the description by which the host presents the app, with the version taken from
 * kBuildInfo. The wording is handed over as a function, not as finished text, so the language is
 * chosen when that function is called.
 */
#include "app/app_description.h"

#include <string>

#include "app/config.h"

namespace app {
namespace {

// German on a German device ("de", "de_AT", ...), English everywhere else.
eng::HostTexts hostTexts(const std::string& language) {
    eng::HostTexts t;
    // The prefix test is case-sensitive: "de_AT" gets German, "DE" gets English.
    if (language.starts_with("de")) {
        t.quitTitle = "Beenden?";
        t.quitMessage = "Möchtest du aufhören zu spielen?";
        t.quitYes = "Ja";
        t.quitNo = "Nein";
        t.sharedPlace = "geteilt";
        t.downloadsPlace = "im Download-Ordner des Browsers";
    } else {
        t.quitTitle = "Quit?";
        t.quitMessage = "Do you want to stop playing?";
        t.quitYes = "Yes";
        t.quitNo = "No";
        t.sharedPlace = "shared";
        t.downloadsPlace = "the browser's downloads folder";
    }
    return t;
}

}  // namespace

eng::AppDescription appDescription() {
    eng::AppDescription d;
    d.name = "tidewisp";
    d.title = "Tidewisp";
    d.version = kBuildInfo.version;
    d.iconPath = "images/app_icon.png";
    d.dataFolderName = "tidewisp";
    d.exportFolderName = "Tidewisp";
    d.texts = hostTexts;
    return d;
}

}  // namespace app
