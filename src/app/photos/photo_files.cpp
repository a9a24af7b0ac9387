#include "app/photos/photo_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

#include "app/data/constants.h"
#include "app/photos/folder_fd.h"
#include "engine/engine.h"
#include "engine/system/no_replace.h"

namespace app::PhotoFiles {
namespace {

constexpr const char* CAPTURE_FILE = "capture.png";

eng::UniqueFd openPhotoFolder(const eng::Documents& docs) { return openFolder(docs, {"Gallery", "meer"}); }

enum class Placed { Done, Taken, Failed };

// Places `from` (in `fromDir`) at `to` (in `toDir`) only if nothing has that name yet.
Placed placeExclusively(int fromDir, const char* from, int toDir, const std::string& to) {
    if (::linkat(fromDir, from, toDir, to.c_str(), 0) == 0) return Placed::Done;
    if (errno == EEXIST) return Placed::Taken;
    // File systems without hard links: an atomic rename that refuses to replace.
    if (eng::renameNoReplace(fromDir, from, toDir, to.c_str()) == 0) return Placed::Done;
    return errno == EEXIST ? Placed::Taken : Placed::Failed;
}

// Leftovers of an interrupted capture (the capture's own temporary files included).
void clearFolder(int dir) {
    const int listing = ::dup(dir);  // the DIR owns this copy and closes it
    if (listing < 0) return;
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

std::optional<std::string> publishFrom(const eng::Documents& docs, int tempFolder, const std::string& tempName,
                                       int64_t epochSeconds) {
    eng::UniqueFd photos = openPhotoFolder(docs);
    std::optional<std::string> published;
    for (int attempt = 0; photos && attempt < MAX_NAMES_PER_SECOND && !published; ++attempt) {
        const std::string name = candidateName(epochSeconds, attempt);
        const Placed placed = placeExclusively(tempFolder, tempName.c_str(), photos.get(), name);
        if (placed == Placed::Failed) break;
        if (placed == Placed::Done) published = photoPath(name);
    }
    ::unlinkat(tempFolder, tempName.c_str(), 0);  // after a link the photo keeps the data
    if (published) ::fsync(photos.get());
    return published;
}

}  // namespace

std::string photoPath(const std::string& name) { return isPlainName(name) ? PHOTO_FOLDER + name : std::string(); }

std::optional<std::string> photoName(const std::string& relPath) {
    const std::string prefix = PHOTO_FOLDER;
    if (relPath.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string name = relPath.substr(prefix.size());
    if (!isPlainName(name)) return std::nullopt;
    return name;
}

std::string candidateName(int64_t epochSeconds, int attempt) {
    std::string stem = std::to_string(epochSeconds);
    return attempt == 0 ? stem + ".png" : stem + "_" + std::to_string(attempt) + ".png";
}

std::optional<std::string> publishPhoto(const eng::Documents& docs, const std::string& tempName, int64_t epochSeconds) {
    eng::UniqueFd temp = openFolder(docs, {"Gallery", ".tmp"});
    if (!temp) return std::nullopt;
    return publishFrom(docs, temp.get(), tempName, epochSeconds);
}

std::optional<std::string> writePhoto(eng::Engine& engine, const eng::Node& view, int64_t epochSeconds) {
    const eng::Documents& docs = engine.documents;
    for (const char* folder : {"Gallery", "Gallery/meer", CAPTURE_FOLDER})
        if (!docs.makeDir(folder)) return std::nullopt;
    // The capture folder is held from here on: the picture is written into it and moved
    // out of it by its descriptor, so a folder swapped for a link meanwhile receives nothing.
    eng::UniqueFd temp = openFolder(docs, {"Gallery", ".tmp"});
    if (!temp) return std::nullopt;
    clearFolder(temp.get());
    const auto size = engine.renderer->capture(engine.display, view, engine.clock.now(), CAPTURE_FILE,
                                               eng::Color{0, 0, 0, 0}, false, temp.get());
    if (!size) {
        ::unlinkat(temp.get(), CAPTURE_FILE, 0);
        return std::nullopt;
    }
    auto path = publishFrom(docs, temp.get(), CAPTURE_FILE, epochSeconds);
    if (path)
        engine.events.emit("capture " + *path + " " + std::to_string(size->width) + "x" + std::to_string(size->height));
    return path;
}

std::optional<std::string> readPhoto(const eng::Documents& docs, const std::string& name) {
    if (!isPlainName(name)) return std::nullopt;
    eng::UniqueFd photos = openPhotoFolder(docs);
    if (!photos) return std::nullopt;
    eng::UniqueFd file(::openat(photos.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(buf, size_t(n));
    }
    return bytes;
}

bool deletePhoto(const eng::Documents& docs, const std::string& relPath) {
    const auto name = photoName(relPath);
    if (!name) return false;
    eng::UniqueFd photos = openPhotoFolder(docs);
    if (!photos) return false;
    struct stat st {};
    if (::fstatat(photos.get(), name->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::unlinkat(photos.get(), name->c_str(), 0) != 0) return false;
    ::fsync(photos.get());
    return true;
}

}  // namespace app::PhotoFiles
