#pragma once
// The gallery's photo files in the documents folder: their names, writing a new photo so
// that it appears complete or not at all and never replaces another one, and deleting
// one without ever reaching a file outside the photo folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/system/system.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace app::PhotoFiles {

/// Hidden work folder beside the photo folder (same file system) where captures are
/// written before they move into the photo folder.
constexpr const char* CAPTURE_FOLDER = "Gallery/.tmp";
/// How many names one epoch second can give ("<t>.png", "<t>_1.png" … "<t>_999.png").
constexpr int MAX_NAMES_PER_SECOND = 1000;

/// "Gallery/meer/" + `name`; empty when `name` is not a plain entry name.
std::string photoPath(const std::string& name);
/// The entry name inside a photo path: "Gallery/meer/<name>" with one plain component
/// (no "/", not "." or ".."). nullopt for anything else, absolute paths included.
std::optional<std::string> photoName(const std::string& relPath);
/// The `attempt`-th name for a photo taken at `epochSeconds`: "<t>.png", then "<t>_1.png"…
std::string candidateName(int64_t epochSeconds, int attempt);

/// Moves the finished picture `tempName` of the capture folder into the photo folder under
/// the first free candidate name for `epochSeconds`. An existing entry is never replaced
/// and the folders are reached without following links. The temporary file is gone
/// afterwards either way. Returns the new photo's path relative to the documents folder.
std::optional<std::string> publishPhoto(const eng::Documents& docs, const std::string& tempName, int64_t epochSeconds);

/// Captures `view` (its on-screen part, transparent background) as the photo of
/// `epochSeconds` and reports it as a `capture` event. A failed capture or move leaves no
/// file in the photo folder. Returns the photo path relative to the documents folder.
std::optional<std::string> writePhoto(eng::Engine& engine, const eng::Node& view, int64_t epochSeconds);

/// The same with the writing off the UI thread: `view` is captured now, within the frame;
/// encoding, the temporary file and the move into the photo folder run on a worker
/// (engine.background), which then reads the photo back from its file, ready to draw. On
/// the UI thread, once the photo is complete and in place, the `capture` event is reported
/// and `done` gets its path (nullopt when nothing was written) and that picture (nullptr
/// when it could not be read back). `done` runs even when the screen that asked has gone
/// (a photo in the folder must still be kept or removed): it checks for itself what it
/// may touch.
using PhotoWritten = std::function<void(const std::optional<std::string>& path, const eng::TexturePtr& picture)>;
void writePhotoInBackground(eng::Engine& engine, const eng::Node& view, int64_t epochSeconds, PhotoWritten done);

/// The bytes of the photo `name` of the photo folder (a regular file, reached without
/// following links), or nullopt.
std::optional<std::string> readPhoto(const eng::Documents& docs, const std::string& name);

/// Deletes the photo at `relPath` when it is a regular file directly inside the photo
/// folder of the documents folder; anything else (other folders, "..", absolute paths,
/// links, folders) is refused. True when the file is gone.
bool deletePhoto(const eng::Documents& docs, const std::string& relPath);

}  // namespace app::PhotoFiles
