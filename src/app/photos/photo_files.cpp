#include "app/photos/photo_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>

#include "app/data/constants.h"
#include "app/photos/folder_fd.h"
#include "engine/engine.h"
#include "engine/image/png_writer.h"
#include "engine/system/folder_entries.h"
#include "engine/system/no_replace.h"

namespace app::PhotoFiles {
namespace {

// Captures of this process still being written: a capture clears the capture folder of an
// interrupted run's leftovers only while none is, so one never takes another's file.
std::mutex writingLock;
int writing = 0;

// Held from a capture's start until its temporary file is gone, with its own name in the
// capture folder: two photos in flight at once never share a file.
class CaptureFile {
public:
    CaptureFile() : name_("capture-" + std::to_string(next_.fetch_add(1)) + ".png") {
        const std::lock_guard<std::mutex> hold(writingLock);
        ++writing;
    }
    ~CaptureFile() {
        const std::lock_guard<std::mutex> hold(writingLock);
        --writing;
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;
    const std::string& name() const { return name_; }

private:
    static inline std::atomic<unsigned> next_{0};
    std::string name_;
};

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
    for (const std::string& name : eng::folderEntries(dir)) {
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            ::unlinkat(dir, name.c_str(), 0);
    }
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

namespace {

// The folders a photo passes through, made and emptied of an interrupted capture's leftovers
// unless another capture is being written; the capture folder held from here on (not open:
// it could not be made or is a link). Called with the capture's own file already counted.
eng::UniqueFd prepareFolders(const eng::Documents& docs) {
    for (const char* folder : {"Gallery", "Gallery/meer", CAPTURE_FOLDER})
        if (!docs.makeDir(folder)) return eng::UniqueFd();
    eng::UniqueFd temp = openFolder(docs, {"Gallery", ".tmp"});
    const std::lock_guard<std::mutex> hold(writingLock);
    if (temp && writing == 1) clearFolder(temp.get());
    return temp;
}

// The drawn view written into the capture folder `tempFolder` and moved out of it into the
// photo folder, both by that descriptor, so a folder swapped for a link meanwhile receives
// nothing; any thread (`strips` as writePngAt takes them). The photo's path, or nullopt
// with no file left behind.
std::optional<std::string> writeAndPublish(const eng::Documents& docs, int tempFolder, const CaptureFile& file,
                                           eng::CapturedPixels& pixels, int64_t epochSeconds, int strips,
                                           eng::Background* pauses = nullptr) {
    pixels.straighten();
    const char* name = file.name().c_str();
    if (!eng::writePngAt(tempFolder, name, pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4, false,
                         strips)) {
        ::unlinkat(tempFolder, name, 0);
        return std::nullopt;
    }
    if (pauses) pauses->pausePoint();  // written, not yet published
    return publishFrom(docs, tempFolder, file.name(), epochSeconds);
}

void reportCapture(eng::Engine& engine, const std::string& path, int width, int height) {
    engine.events.emit("capture " + path + " " + std::to_string(width) + "x" + std::to_string(height));
}

}  // namespace

std::optional<std::string> writePhoto(eng::Engine& engine, const eng::Node& view, int64_t epochSeconds) {
    const CaptureFile file;
    const eng::UniqueFd temp = prepareFolders(engine.documents);
    if (!temp) return std::nullopt;
    auto pixels =
        engine.renderer->capturePixels(engine.display, view, engine.clock.now(), eng::Color{0, 0, 0, 0}, false);
    if (!pixels) return std::nullopt;
    auto path = writeAndPublish(engine.documents, temp.get(), file, *pixels, epochSeconds, 0);
    if (path) reportCapture(engine, *path, pixels->width, pixels->height);
    return path;
}

void writePhotoInBackground(eng::Engine& engine, const eng::Node& view, int64_t epochSeconds, PhotoWritten done) {
    struct Job {
        std::optional<CaptureFile> file;  // until the photo is out of the capture folder
        eng::UniqueFd temp;               // the capture folder, held as long
        eng::CapturedPixels pixels;
        std::optional<std::string> path;
        eng::TexturePtr picture;
    };
    auto job = std::make_shared<Job>();
    job->file.emplace();
    job->temp = prepareFolders(engine.documents);
    std::optional<eng::CapturedPixels> pixels;
    if (job->temp)
        pixels =
            engine.renderer->capturePixels(engine.display, view, engine.clock.now(), eng::Color{0, 0, 0, 0}, false);
    if (pixels) job->pixels = std::move(*pixels);
    const bool drawn = pixels.has_value();
    // The worker has its own copy of the documents folder's place; the event and `done` come
    // back on the UI thread, even when the screen that asked has gone.
    // The file name the display gives a documents path (the picture is known by it).
    const std::string shownPrefix = engine.display.resolve("", eng::BaseDir::Documents);
    engine.background.run(
        [job, drawn, docs = engine.documents, epochSeconds, shownPrefix, pauses = &engine.background] {
            // The UI thread keeps a core of its own meanwhile.
            if (drawn)
                job->path = writeAndPublish(docs, job->temp.get(), *job->file, job->pixels, epochSeconds,
                                            eng::stripsBesideTheUi(job->pixels.width, job->pixels.height), pauses);
            job->temp.reset();
            job->file.reset();
            job->pixels.rgba = {};  // the memory goes with the work
            if (!job->path) return;
            // Read back from the file, as the preview shows it, its drawing prepared.
            const std::string file = shownPrefix + *job->path;
            job->picture = eng::decodePictureFile(file);
            if (job->picture) job->picture->filterLevels();
        },
        [&engine, job, done = std::move(done)] {
            if (job->path) reportCapture(engine, *job->path, job->pixels.width, job->pixels.height);
            done(job->path, job->picture);
        });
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
