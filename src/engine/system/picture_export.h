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
    /// Whether many pictures may be kept one keep at a time, each on its own (as a folder
    /// takes them), so that only one picture's bytes are held at once. A backend that
    /// hands each keep to the user (a share or a download) wants them all in one.
    virtual bool keepsOneAtATime() const { return true; }
};

/// The desktop backend: copies into `folder` (created if missing).
std::unique_ptr<PictureExport> newFolderPictureExport(std::string folder);

/// The desktop backend into the folder `name` of the user's pictures folder
/// (desktopPicturesFolder), looked up at each keep.
std::unique_ptr<PictureExport> newPicturesFolderExport(std::string name);

/// The browser backend (Emscripten only): the share sheet where the browser shares files,
/// else a download, several pictures as one zip named `zipName`; the place it reports is
/// `sharedPlace` or `downloadsPlace`.
std::unique_ptr<PictureExport> newBrowserPictureExport(std::string sharedPlace, std::string downloadsPlace,
                                                       std::string zipName);

/// The folder `name` in the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures):
/// "<pictures>/<name>", or empty when there is no home to put it in.
std::string desktopPicturesFolder(const std::string& name);

}  // namespace eng
