#pragma once
// The bin of recently deleted photos. A photo deleted in the picture view is moved, in one
// atomic rename, from the photo folder into "Gallery/.bin" (beside the photo folder, so the
// gallery never lists it) under a name that carries its deletion time and its own name.
// It stays there for BIN_KEEP_DAYS; the parents' corner restores it or deletes it for good.
// A name too long for that (the file system's limit on one name) is shortened in the bin,
// and the photo's own name kept in a hidden record beside it (".<bin name>.name").
// Every step opens the folders without following links and moves only regular files.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/system.h"

namespace app::PhotoBin {

constexpr const char* BIN_FOLDER = "Gallery/.bin";
constexpr int64_t BIN_KEEP_DAYS = 30;
constexpr int64_t BIN_KEEP_SECONDS = BIN_KEEP_DAYS * 24 * 60 * 60;

/// A photo in the bin.
struct Entry {
    std::string binName;    ///< entry name in the bin folder
    std::string photoName;  ///< the name it had in the photo folder
    int64_t deletedAt = 0;  ///< epoch seconds
    int64_t bytes = 0;
};

/// The longest bin name: room for its record's name beside it within the file system's
/// limit of 255 bytes.
constexpr size_t MAX_BIN_NAME = 240;

/// The bin's name for `photoName` deleted at `deletedAt`, `attempt`-th try:
/// "<deletedAt>-<attempt>-<photoName>", the photo's name shortened (the start of its stem,
/// "~", its ending) when the whole would be longer than MAX_BIN_NAME.
std::string binName(int64_t deletedAt, int attempt, const std::string& photoName);
/// The parts of a bin name; nullopt for a name the bin did not make.
std::optional<Entry> parseBinName(const std::string& binName);

/// Moves the photo at `relPath` ("Gallery/meer/<name>", a regular file) into the bin.
/// True when it has left the photo folder; `binNameOut`, when given, gets its bin name.
bool moveToBin(const eng::Documents& docs, const std::string& relPath, int64_t now, std::string* binNameOut = nullptr);
/// Every photo of the photo folder into the bin; how many moved. `moved`, when given, is
/// told of each photo's name and its bin name.
int moveAllToBin(const eng::Documents& docs, int64_t now,
                 const std::function<void(const std::string& photoName, const std::string& binName)>& moved = {});

/// The bin's photos, newest deletion first.
std::vector<Entry> list(const eng::Documents& docs);
/// The bin's path of an entry, relative to the documents folder (for showing it).
std::string entryPath(const Entry& e);

/// Moves the entry back into the photo folder under its own name, or the first free
/// "<stem>_<n>.png" when that is taken. The photo path it got, or nullopt.
std::optional<std::string> restore(const eng::Documents& docs, const std::string& binName);
/// Deletes the entry for good. True when it is gone.
bool erase(const eng::Documents& docs, const std::string& binName);
/// Deletes every entry deleted BIN_KEEP_DAYS or more before `now`; how many went.
int purge(const eng::Documents& docs, int64_t now);

}  // namespace app::PhotoBin
