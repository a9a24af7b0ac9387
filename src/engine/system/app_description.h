#pragma once
// What the engine shows and names of the app it runs: the window's title and icon, the
// program's name in its messages, the folders named after the app, and the host's own
// words (the quit question, where pictures went in a browser). The app fills it in and
// the executable hands it to the host; the engine knows no app of its own.
#include <functional>
#include <string>

namespace eng {

/// The host's words in one language.
struct HostTexts {
    /// The question Escape asks in a window before the run ends.
    std::string quitTitle = "Quit?", quitMessage = "Do you want to quit?", quitYes = "Yes", quitNo = "No";
    /// Where a browser put pictures kept outside the app: shared, or downloaded.
    std::string sharedPlace = "shared", downloadsPlace = "the browser's downloads folder";
};

struct AppDescription {
    std::string name = "app";            ///< the program's name: the usage text, the prefix of its error messages
    std::string title = "App";           ///< the window's (in a browser, the canvas's) title
    std::string version = "0";           ///< what --version prints after the name
    std::string iconPath;                ///< the window's icon under the assets folder; empty: the system's
    std::string dataFolderName = "app";  ///< the per-user data folder on the desktop (the documents)
    /// Pictures kept outside the app go into this folder of the user's pictures folder,
    /// named "<exportFolderName> <date> <time>.png" there; a browser downloads several as
    /// "<exportFolderName>.zip".
    std::string exportFolderName = "App";
    /// The host's words for a device language (DeviceInfo::language, "de" or "en_US" form);
    /// none: the English of HostTexts.
    std::function<HostTexts(const std::string& language)> texts;

    HostTexts textsFor(const std::string& language) const { return texts ? texts(language) : HostTexts{}; }
};

}  // namespace eng
