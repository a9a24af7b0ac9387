#pragma once
// Keeping pictures outside the app: the user's own place for pictures, where the app's
// folders end and the user's begin. The interface is the same in every host; each host
// brings its backend (a folder on the desktop, the share sheet or a download in a
// browser), set on the engine at start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// One picture to keep: the name it should have and its bytes.
struct KeptPicture {
    std::string name;  ///< a plain file name ("1780300800.png"); the backend may change it
    std::string bytes;
};

/// What a keep achieved.
struct KeepResult {
    int kept = 0;                    ///< pictures that arrived
    std::string place;               ///< where they went, for the user (a folder path)
    std::vector<std::string> names;  ///< the names they got there, in order
};

class PictureExport {
public:
    using Done = std::function<void(const KeepResult&)>;
    virtual ~PictureExport() = default;
    /// Keeps `pictures` outside the app; never replaces anything already there. Calls
    /// `done` once, at once or in a later frame.
    virtual void keep(const std::vector<KeptPicture>& pictures, Done done) = 0;
};

/// The desktop backend: copies into `folder` (created if missing); with an empty folder,
/// into "Tidewisp" in the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures).
std::unique_ptr<PictureExport> newFolderPictureExport(std::string folder = {});

/// The browser backend (Emscripten only): the share sheet where the browser shares files,
/// else a download; `german` picks the language of the place it reports.
std::unique_ptr<PictureExport> newBrowserPictureExport(bool german);

/// The user's folder for this app's pictures on the desktop: "<pictures>/Tidewisp", or
/// empty when there is no home to put it in.
std::string desktopPicturesFolder();

}  // namespace eng
