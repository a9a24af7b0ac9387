/*
 * Turns photo files into small textures and keeps them as PNG files for the next time. A request
 * looks in the cache folder first. On a miss, jobFor settles the paths and opens the folder, run
 * shrinks the photo and writes the cache file, and finish counts the texture and hands it over.
 * loadAll spreads the work on PNG files over threads, while path checks, other picture kinds and
 * the counter stay on the calling thread. Gallery and bin share this path and differ only in their
 * folders.
 */
#include "app/screens/gallery/gallery_thumbnails.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

#include "app/data/constants.h"
#include "app/photos/folder_fd.h"
#include "app/photos/photo_files.h"
#include "engine/core/parallel.h"
#include "engine/engine.h"
#include "engine/image/picture_shrink.h"

namespace app {

namespace {

constexpr const char* kBinFolder = "Gallery/.bin/";

// An empty result means the name must not become a path; inspectPicture and jobFor both stop on
// it.
std::string pictureRel(ThumbnailPlace place, const std::string& name) {
    if (place == ThumbnailPlace::Gallery) return PhotoFiles::photoPath(name);
    return isPlainName(name) ? kBinFolder + name : std::string();
}

}  // namespace

std::optional<PhotoInfo> inspectPhoto(const eng::Documents& docs, const std::string& name) {
    return inspectPhoto(PhotoFolder(docs), name);
}

std::optional<PhotoInfo> inspectPhoto(const PhotoFolder& folder, const std::string& name) {
    // A link (of the photo or of a folder above it) is no photo of ours, and opening a pipe
    // or device could block the grid: the folder and the photo refuse both.
    const std::optional<PhotoFolder::Entry> e = folder.inspect(name);
    // Widened before multiplying: 65536 x 65536 is 4294967296, too large for a 32-bit int. The
    // limit itself passes, so 4096 x 4096 (16777216 pixels) is still accepted.
    if (!e || static_cast<long long>(e->width) * e->height > MAX_GALLERY_PICTURE_PIXELS) return std::nullopt;
    return PhotoInfo{name, e->width, e->height, e->bytes, e->modifiedNs};
}

std::optional<PhotoInfo> inspectPicture(const eng::Documents& docs, ThumbnailPlace place, const std::string& name) {
    if (place == ThumbnailPlace::Gallery) return inspectPhoto(docs, name);
    const std::string rel = pictureRel(place, name);
    if (rel.empty()) return std::nullopt;
    const std::string file = docs.path(rel);
    // A link (of the picture or of a folder above it) is no picture of ours, and opening a
    // pipe or device could block the grid.
    if (!docs.canRead(rel)) return std::nullopt;
    struct stat st {};
    // lstat describes a link itself and not its target, so a link fails S_ISREG. An empty file is
    // turned away before its header is read.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return std::nullopt;
    // Seconds are widened first, then joined with the nanoseconds: 5 s and 7 ns give 5000000007.
    // Two writes within one second can thus still be told apart in the key.
    PhotoInfo info{name, 0, 0, static_cast<int64_t>(st.st_size),
                   static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    if (!eng::readPictureSize(file, info.width, info.height)) return std::nullopt;
    if (static_cast<long long>(info.width) * info.height > MAX_GALLERY_PICTURE_PIXELS) return std::nullopt;
    return info;
}

PixelSize thumbnailPixels(int width, int height, double shownHeight, double pixelsPerUnit) {
    // The 0 x 0 returned here is refused by jobFor and store, so no thumbnail is made from it.
    if (width <= 0 || height <= 0 || shownHeight <= 0 || pixelsPerUnit <= 0) return {};
    double h = shownHeight * pixelsPerUnit;
    double w = h * width / height;
    const double area = w * h;
    if (area > MAX_THUMBNAIL_PIXELS) {
        // Both sides are multiplied by this factor, hence the square root: 4096 x 2048 has four
        // times the allowed area, so the factor is 0.5 and the result 2048 x 1024.
        const double shrink = std::sqrt(MAX_THUMBNAIL_PIXELS / area);
        w *= shrink;
        h *= shrink;
    }
    // The small subtraction keeps a floating-point excess from adding a pixel: 150.0000000001
    // stays 150, while 150.2 becomes 151. The lower bound of 1 keeps a vanishingly thin side from
    // becoming 0.
    return {std::max(1, static_cast<int>(std::ceil(w - 1e-6))), std::max(1, static_cast<int>(std::ceil(h - 1e-6)))};
}

ThumbnailCache::ThumbnailCache(eng::Engine& engine, ThumbnailPlace place) : engine_(engine), place_(place) {}

ThumbnailCache::ThumbnailCache(eng::Engine& engine, eng::Documents documents, ThumbnailPlace place)
    : engine_(engine), documents_(std::move(documents)), place_(place) {}

const eng::Documents& ThumbnailCache::documents() const { return documents_ ? *documents_ : engine_.documents; }

std::string ThumbnailCache::photoRel(const std::string& name) const { return pictureRel(place_, name); }

const char* ThumbnailCache::cacheFolder() const {
    return place_ == ThumbnailPlace::Gallery ? THUMBNAIL_FOLDER : BIN_THUMBNAIL_FOLDER;
}

// A 2048-byte "cat.png" at 200 x 150 gives "cat.png@2048-5000000007-200x150.png". Nothing after
// the separator contains another '@', which forget relies on to find where the name ends.
std::string ThumbnailCache::keyOf(const PhotoInfo& photo, PixelSize size) {
    return photo.name + "@" + std::to_string(photo.bytes) + "-" + std::to_string(photo.modifiedNs) + "-" +
           std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
}

std::string ThumbnailCache::fullPath(const std::string& key) const {
    return documents().path(std::string(cacheFolder()) + "/" + key);
}

std::optional<std::string> ThumbnailCache::cachedFile(const PhotoInfo& photo, PixelSize size) const {
    const std::string key = keyOf(photo, size);
    if (!documents().canRead(std::string(cacheFolder()) + "/" + key)) return std::nullopt;
    return fullPath(key);
}

eng::TexturePtr ThumbnailCache::cached(const PhotoInfo& photo, PixelSize size) {
    const std::optional<std::string> file = cachedFile(photo, size);
    if (!file) return nullptr;
    eng::TexturePtr t = engine_.textures.load(*file, false);
    // A cache file whose pixels do not match the size in its name counts as a miss, so load makes
    // it anew.
    return t && t->width() == size.width && t->height() == size.height ? t : nullptr;
}

// The parts must spell the same folder as cacheFolder(): reads go by that path, writes by this
// descriptor.
eng::UniqueFd ThumbnailCache::openCacheFolder() const {
    // Step by step without following links.
    if (place_ == ThumbnailPlace::Bin) return openFolder(documents(), {"Gallery", ".bin", ".thumbs"});
    return openFolder(documents(), {"Gallery", ".thumbs"});
}

bool ThumbnailCache::cacheWritable(const std::string& key) const {
    // A link or a file where the cache folder belongs: no cache, the thumbnails are made
    // anew each time.
    const auto& docs = documents();
    // Parents are made before children, and the first refusal ends the chain. Since this creates
    // the folders, it has to run before openCacheFolder.
    return docs.makeDir("Gallery") && (place_ == ThumbnailPlace::Gallery || docs.makeDir("Gallery/.bin")) &&
           docs.makeDir(cacheFolder()) && docs.canWrite(std::string(cacheFolder()) + "/" + key);
}

std::optional<ThumbnailCache::Job> ThumbnailCache::jobFor(const PhotoInfo& photo, PixelSize size) const {
    const std::string rel = photoRel(photo.name);
    if (rel.empty() || !documents().canRead(rel) || size.width <= 0 || size.height <= 0) return std::nullopt;
    Job job;
    job.photoFile = documents().path(rel);
    const std::string key = keyOf(photo, size);
    // Without a writable cache the descriptor stays unopened, which is how run knows to skip the
    // write.
    if (cacheWritable(key)) {
        job.cacheFolder = openCacheFolder();
        job.cacheName = key;
    }
    job.size = size;
    // Decides both which shrinking function run uses and whether loadAll may hand the job to
    // another thread.
    job.pngPhoto = eng::looksLikePng(job.photoFile);
    return job;
}

// Touches nothing but its own job, so different jobs can run at the same time. A failed cache
// write does not affect the picture.
void ThumbnailCache::run(Job& job) {
    const auto [width, height] = job.size;
    job.picture = job.pngPhoto ? eng::shrinkPngFile(job.photoFile, width, height, MAX_GALLERY_PICTURE_PIXELS)
                               : eng::shrinkPictureFile(job.photoFile, width, height, MAX_GALLERY_PICTURE_PIXELS);
    // Not cached: shown all the same, and made again next time.
    if (job.picture && job.cacheFolder) eng::writePicturePngAt(*job.picture, job.cacheFolder.get(), job.cacheName);
}

eng::TexturePtr ThumbnailCache::finish(Job& job) {
    if (job.picture) {
        // Counted here and not in run, because made_ is a plain integer that worker threads must
        // not change together.
        ++made_;
        job.picture->markUsed();
    }
    return std::move(job.picture);
}

eng::TexturePtr ThumbnailCache::load(const PhotoInfo& photo, PixelSize size) {
    if (eng::TexturePtr t = cached(photo, size)) return t;
    std::optional<Job> job = jobFor(photo, size);
    if (!job) return nullptr;
    run(*job);
    return finish(*job);
}

std::vector<eng::TexturePtr> ThumbnailCache::loadAll(const std::vector<Wanted>& wanted, WorkTeam* team) {
    std::vector<eng::TexturePtr> pictures(wanted.size());
    // The cached ones decoded side by side (what is cached was checked here, on this thread);
    // a cache file that is no PNG (damaged) is left to this thread, as other kinds of
    // picture are read here.
    std::vector<std::optional<std::string>> files(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) files[i] = cachedFile(*wanted[i].photo, wanted[i].size);
    // One char per entry, not vector<bool>, whose packed bits would make threads writing
    // neighbouring entries interfere with each other.
    std::vector<char> png(wanted.size(), 0);
    // Each call writes only to index i of png and pictures, so no lock is needed. A picture of the
    // wrong size leaves its slot empty and is made again below.
    const auto decode = [&](size_t i) {
        if (!files[i]) return;
        png[i] = eng::looksLikePng(*files[i]) ? 1 : 0;
        if (!png[i]) return;
        eng::TexturePtr t = eng::decodePictureFile(*files[i]);
        if (t && t->width() == wanted[i].size.width && t->height() == wanted[i].size.height) pictures[i] = std::move(t);
    };
    if (team)
        team->run(wanted.size(), decode);
    else
        eng::runInParallel(wanted.size(), MAX_CACHED_THUMBNAIL_THREADS, decode);
    std::vector<Job> jobs;
    std::vector<size_t> slots;  // of each job in `pictures`
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Runs only for files that decode left alone; a PNG that failed to decode goes straight to
        // jobFor.
        if (files[i] && !png[i]) pictures[i] = cached(*wanted[i].photo, wanted[i].size);
        if (pictures[i]) {
            pictures[i]->markUsed();
            continue;
        }
        if (std::optional<Job> job = jobFor(*wanted[i].photo, wanted[i].size)) {
            jobs.push_back(std::move(*job));
            // If only entries 1 and 3 are missing, slots is {1, 3} and the second job's picture
            // lands in pictures[3]. An entry without a job stays null.
            slots.push_back(i);
        }
    }
    // PNG photos side by side; any other kind of picture on this thread, one by one.
    std::vector<Job*> rowByRow, whole;
    // These pointers are taken once jobs has stopped growing; a later push_back could move the
    // elements and leave them dangling.
    for (Job& job : jobs) (job.pngPhoto ? rowByRow : whole).push_back(&job);
    eng::runInParallel(rowByRow.size(), MAX_THUMBNAIL_THREADS, [&](size_t k) { run(*rowByRow[k]); });
    for (Job* job : whole) run(*job);
    for (size_t k = 0; k < jobs.size(); ++k) pictures[slots[k]] = finish(jobs[k]);
    return pictures;
}

bool ThumbnailCache::store(const PhotoInfo& photo, const eng::TexturePtr& picture, PixelSize size) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0 || size.width <= 0 || size.height <= 0)
        return false;
    const std::string key = keyOf(photo, size);
    // Checked before shrinking, so no work is spent on a thumbnail that cannot be kept.
    if (!cacheWritable(key)) return false;
    const eng::TexturePtr small = eng::shrinkPicture(*picture, size.width, size.height);
    const eng::UniqueFd folder = openCacheFolder();
    return small && folder && eng::writePicturePngAt(*small, folder.get(), key);
}

// Entries are compared with whole keys as keyOf builds them, so another size of a kept photo goes
// too. An empty list clears the folder.
void ThumbnailCache::prune(const std::vector<std::string>& keep) {
    const std::unordered_set<std::string> wanted(keep.begin(), keep.end());
    for (const std::string& entry : documents().list(cacheFolder()))
        if (!wanted.count(entry)) documents().remove(std::string(cacheFolder()) + "/" + entry);
}

void ThumbnailCache::clearPartialWrites(const eng::Documents& docs) {
    const auto partial = [](const std::string& entry) {
        // Needs both the leading dot and the marker: ".cat.png.part-1" matches, "cat.part-1.png"
        // does not.
        return entry.size() > 1 && entry[0] == '.' && entry.find(".part-") != std::string::npos;
    };
    for (const std::string& folder : {std::string(), std::string(THUMBNAIL_FOLDER)})
        for (const std::string& entry : docs.list(folder))
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per leftover file
            if (partial(entry)) docs.remove(folder.empty() ? entry : folder + "/" + entry);
}

void ThumbnailCache::forget(const eng::Documents& docs, const std::string& name) {
    forget(docs, ThumbnailPlace::Gallery, name);
}

void ThumbnailCache::forget(const eng::Documents& docs, ThumbnailPlace place, const std::string& name) {
    const std::string folder = place == ThumbnailPlace::Gallery ? THUMBNAIL_FOLDER : BIN_THUMBNAIL_FOLDER;
    const std::string prefix = folder + "/";
    for (const std::string& entry : docs.list(folder)) {
        const size_t at = entry.rfind('@');
        // The whole name must match, so forgetting "cat" leaves "cat.png@..." alone. Every size
        // and older state of the photo is removed.
        if (at != std::string::npos && entry.compare(0, at, name) == 0 && at == name.size())
            docs.remove(prefix + entry);
    }
}

}  // namespace app
