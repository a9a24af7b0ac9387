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
    /// A plain file name. "<epoch seconds>.png" (or "<t>_<n>.png") names a picture by when
    /// it was taken; the backend may give it another name.
    std::string name;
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

/// The desktop backend: copies into `folder` (created if missing). A picture named by
/// when it was taken arrives as "<namePrefix> YYYY-MM-DD HH.MM.SS.png" in local time,
/// then "… (2).png"; other names stay. Each copy appears whole under its name or not at all.
std::unique_ptr<PictureExport> newFolderPictureExport(std::string folder, std::string namePrefix = {});

/// The desktop backend into the folder `name` of the user's pictures folder
/// (desktopPicturesFolder), looked up at each keep; `name` is also the pictures' prefix.
std::unique_ptr<PictureExport> newPicturesFolderExport(std::string name);

/// The browser backend (Emscripten only): the share sheet where the browser shares files,
/// else a download, several pictures as one zip named `zipName`; the place it reports is
/// `sharedPlace` or `downloadsPlace`.
std::unique_ptr<PictureExport> newBrowserPictureExport(std::string sharedPlace, std::string downloadsPlace,
                                                       std::string zipName);

/// The folder `name` in the user's pictures folder: "<pictures>/<name>", or empty when
/// there is no home to put it in. The pictures folder is the one the desktop's user
/// folders name (userDirsPicturesDir), else XDG_PICTURES_DIR, else ~/Pictures.
std::string desktopPicturesFolder(const std::string& name);

/// XDG_PICTURES_DIR of user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config), read as the
/// desktop's own lookup reads that shell file: the last assignment, quotes, $HOME.
/// Empty when the file, the entry or an absolute path is missing.
std::string userDirsPicturesDir();

}  // namespace eng
