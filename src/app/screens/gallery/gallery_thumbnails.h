#pragma once
// Thumbnails of the gallery's photos. A photo is read once, a few rows at a time, and
// shrunk while it is read (its full-size pixels are never held); its picture at the size
// the grid shows it is kept in a cache folder beside the photo folder
// ("Gallery/.thumbs", never inside the photo folder, whose listing is the grid), keyed by
// the photo's name, byte size, modification time and the thumbnail's pixel size, so a
// changed or replaced photo never shows a stale picture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/photos/photo_folder.h"
#include "app/screens/gallery/work_team.h"
#include "engine/render/texture.h"
#include "engine/system/system.h"
#include "engine/system/unique_fd.h"

namespace eng {
class Engine;
}

namespace app {

/// Pictures with more pixels than this are not shown: no device screen comes near it, and
/// decoding one would cost far more memory than the whole grid.
constexpr long long MAX_GALLERY_PICTURE_PIXELS = 16LL * 1024 * 1024;
/// Largest thumbnail; an extremely wide or tall picture gets a coarser one instead.
constexpr long long MAX_THUMBNAIL_PIXELS = 2LL * 1024 * 1024;
constexpr const char* THUMBNAIL_FOLDER = "Gallery/.thumbs";
/// Threads that make a screenful of thumbnails side by side (phones have two cores or more;
/// each thread holds a few rows of its photo and the thumbnail).
constexpr unsigned MAX_THUMBNAIL_THREADS = 4;
/// Threads that decode a screenful of cached thumbnails side by side: one for each as far
/// as the cores go (each holds only the thumbnail it decodes, which is kept anyway).
constexpr unsigned MAX_CACHED_THUMBNAIL_THREADS = 8;

/// A picture in the photo folder as the grid needs it, from the file system and the header.
struct PhotoInfo {
    std::string name;           ///< entry name in the photo folder
    int width = 0, height = 0;  ///< pixels, as the header declares them
    int64_t bytes = 0;
    int64_t modifiedNs = 0;
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// What the grid needs of entry `name`; nullopt for anything but a readable regular file
/// (no link, folder or device) whose header declares a picture of a sensible size.
std::optional<PhotoInfo> inspectPhoto(const eng::Documents& docs, const std::string& name);
/// The same for an entry of the photo folder held open: the photo is opened once.
std::optional<PhotoInfo> inspectPhoto(const PhotoFolder& folder, const std::string& name);

/// Where a thumbnail cache's photos lie and where it keeps their thumbnails: the gallery's
/// photo folder (thumbnails in THUMBNAIL_FOLDER), or the bin of deleted photos (its
/// thumbnails kept with them, in BIN_THUMBNAIL_FOLDER).
enum class ThumbnailPlace { Gallery, Bin };
constexpr const char* BIN_THUMBNAIL_FOLDER = "Gallery/.bin/.thumbs";
/// As inspectPhoto, for an entry of the place's folder.
std::optional<PhotoInfo> inspectPicture(const eng::Documents& docs, ThumbnailPlace place, const std::string& name);

/// The pixel size of a `width` × `height` picture shown `shownHeight` units high at
/// `pixelsPerUnit` (rounded up, limited to MAX_THUMBNAIL_PIXELS).
PixelSize thumbnailPixels(int width, int height, double shownHeight, double pixelsPerUnit);

class ThumbnailCache {
public:
    explicit ThumbnailCache(eng::Engine& engine, ThumbnailPlace place = ThumbnailPlace::Gallery);
    /// The same with the documents folder fixed as `documents` (work on another thread, which
    /// must not read the engine's while the UI thread may switch it).
    ThumbnailCache(eng::Engine& engine, eng::Documents documents, ThumbnailPlace place = ThumbnailPlace::Gallery);

    /// The picture of `photo` at `size`: the cached file when it is there, else made from
    /// the photo and stored. The photo is read a few rows at a time and shrunk as it is
    /// read, so its full-size pixels are never held. nullptr when it cannot be read.
    eng::TexturePtr load(const PhotoInfo& photo, PixelSize size);
    struct Wanted {
        const PhotoInfo* photo = nullptr;
        PixelSize size;
    };
    /// The pictures of several photos as `load` gives them, in the same order; those not
    /// cached are made side by side on a few threads (a screenful appears at once), the
    /// cached ones decoded side by side on `team` (else on threads started for it).
    std::vector<eng::TexturePtr> loadAll(const std::vector<Wanted>& wanted, WorkTeam* team = nullptr);
    /// The cached picture of `photo` at `size`, or nullptr.
    eng::TexturePtr cached(const PhotoInfo& photo, PixelSize size);
    /// Stores the thumbnail of `photo` made from its already decoded `picture`.
    bool store(const PhotoInfo& photo, const eng::TexturePtr& picture, PixelSize size);
    /// The cache file name of `photo` at `size`.
    static std::string keyOf(const PhotoInfo& photo, PixelSize size);
    /// Removes every cached file whose name is not in `keep` (photos deleted or changed,
    /// other sizes, interrupted writes).
    void prune(const std::vector<std::string>& keep);
    /// Removes the cached pictures of the photo `name`.
    static void forget(const eng::Documents& docs, const std::string& name);
    /// The same for the photo `name` of `place`.
    static void forget(const eng::Documents& docs, ThumbnailPlace place, const std::string& name);

    /// Removes the half-written files a killed run left in the cache folder (and the
    /// snapshot's beside it): every write goes to a hidden ".<name>.part-…" file first.
    static void clearPartialWrites(const eng::Documents& docs);

    /// Thumbnails made from photos so far (counted, so tests need no timing).
    size_t made() const { return made_; }

private:
    /// One thumbnail to make from its photo.
    struct Job {
        std::string photoFile;
        /// The cache folder, held from the UI thread's check to the write, which goes by
        /// this descriptor (no cache to write to when it is not open).
        eng::UniqueFd cacheFolder;
        std::string cacheName;
        PixelSize size;
        bool pngPhoto = false;  ///< read row by row, on any thread
        eng::TexturePtr picture;
    };
    /// What making the thumbnail of `photo` takes, settled on the UI thread; nullopt when
    /// the photo is no file of ours to read.
    std::optional<Job> jobFor(const PhotoInfo& photo, PixelSize size) const;
    /// Makes the job's picture and writes its cache file; a PNG photo's job may run on
    /// any thread.
    static void run(Job& job);
    /// The job's picture once it has run, counted; nullptr when the photo could not be read.
    eng::TexturePtr finish(Job& job);
    /// The file of `photo`'s cached picture at `size` when one is there to read (a regular
    /// file reached without links), or nullopt.
    std::optional<std::string> cachedFile(const PhotoInfo& photo, PixelSize size) const;
    bool cacheWritable(const std::string& key) const;
    eng::UniqueFd openCacheFolder() const;
    std::string fullPath(const std::string& key) const;
    /// The photo's path and the cache folder of this place.
    std::string photoRel(const std::string& name) const;
    const char* cacheFolder() const;
    const eng::Documents& documents() const;

    eng::Engine& engine_;
    std::optional<eng::Documents> documents_;  ///< fixed, or the engine's as it is at each use
    ThumbnailPlace place_;
    size_t made_ = 0;
};

}  // namespace app
