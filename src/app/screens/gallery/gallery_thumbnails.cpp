#include "app/screens/gallery/gallery_thumbnails.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "app/data/constants.h"
#include "app/photos/photo_files.h"
#include "engine/core/parallel.h"
#include "engine/engine.h"
#include "engine/image/picture_shrink.h"

namespace app {

std::optional<PhotoInfo> inspectPhoto(const eng::Documents& docs, const std::string& name) {
    return inspectPhoto(PhotoFolder(docs), name);
}

std::optional<PhotoInfo> inspectPhoto(const PhotoFolder& folder, const std::string& name) {
    // A link (of the photo or of a folder above it) is no photo of ours, and opening a pipe
    // or device could block the grid: the folder and the photo refuse both.
    const std::optional<PhotoFolder::Entry> e = folder.inspect(name);
    if (!e || static_cast<long long>(e->width) * e->height > MAX_GALLERY_PICTURE_PIXELS) return std::nullopt;
    return PhotoInfo{name, e->width, e->height, e->bytes, e->modifiedNs};
}

PixelSize thumbnailPixels(int width, int height, double shownHeight, double pixelsPerUnit) {
    if (width <= 0 || height <= 0 || shownHeight <= 0 || pixelsPerUnit <= 0) return {};
    double h = shownHeight * pixelsPerUnit;
    double w = h * width / height;
    const double area = w * h;
    if (area > MAX_THUMBNAIL_PIXELS) {
        const double shrink = std::sqrt(MAX_THUMBNAIL_PIXELS / area);
        w *= shrink;
        h *= shrink;
    }
    return {std::max(1, static_cast<int>(std::ceil(w - 1e-6))), std::max(1, static_cast<int>(std::ceil(h - 1e-6)))};
}

ThumbnailCache::ThumbnailCache(eng::Engine& engine) : engine_(engine) {}

std::string ThumbnailCache::keyOf(const PhotoInfo& photo, PixelSize size) {
    return photo.name + "@" + std::to_string(photo.bytes) + "-" + std::to_string(photo.modifiedNs) + "-" +
           std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
}

std::string ThumbnailCache::fullPath(const std::string& key) const {
    return engine_.documents.path(std::string(THUMBNAIL_FOLDER) + "/" + key);
}

eng::TexturePtr ThumbnailCache::cached(const PhotoInfo& photo, PixelSize size) {
    const std::string rel = std::string(THUMBNAIL_FOLDER) + "/" + keyOf(photo, size);
    if (!engine_.documents.canRead(rel)) return nullptr;
    eng::TexturePtr t = engine_.textures.load(fullPath(keyOf(photo, size)), false);
    return t && t->width() == size.width && t->height() == size.height ? t : nullptr;
}

bool ThumbnailCache::cacheWritable(const std::string& key) const {
    // A link or a file where the cache folder belongs: no cache, the thumbnails are made
    // anew each time.
    return engine_.documents.makeDir("Gallery") && engine_.documents.makeDir(THUMBNAIL_FOLDER) &&
           engine_.documents.canWrite(std::string(THUMBNAIL_FOLDER) + "/" + key);
}

std::optional<ThumbnailCache::Job> ThumbnailCache::jobFor(const PhotoInfo& photo, PixelSize size) const {
    const std::string rel = PhotoFiles::photoPath(photo.name);
    if (rel.empty() || !engine_.documents.canRead(rel) || size.width <= 0 || size.height <= 0) return std::nullopt;
    Job job;
    job.photoFile = engine_.documents.path(rel);
    const std::string key = keyOf(photo, size);
    if (cacheWritable(key)) job.cacheFile = fullPath(key);
    job.size = size;
    job.pngPhoto = eng::looksLikePng(job.photoFile);
    return job;
}

void ThumbnailCache::run(Job& job) {
    const auto [width, height] = job.size;
    job.picture = job.pngPhoto ? eng::shrinkPngFile(job.photoFile, width, height, MAX_GALLERY_PICTURE_PIXELS)
                               : eng::shrinkPictureFile(job.photoFile, width, height, MAX_GALLERY_PICTURE_PIXELS);
    // Not cached: shown all the same, and made again next time.
    if (job.picture && !job.cacheFile.empty()) eng::writePicturePng(*job.picture, job.cacheFile);
}

eng::TexturePtr ThumbnailCache::finish(Job& job) {
    if (job.picture) {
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

std::vector<eng::TexturePtr> ThumbnailCache::loadAll(const std::vector<Wanted>& wanted) {
    std::vector<eng::TexturePtr> pictures(wanted.size());
    std::vector<Job> jobs;
    std::vector<size_t> slots;  // of each job in `pictures`
    for (size_t i = 0; i < wanted.size(); ++i) {
        if ((pictures[i] = cached(*wanted[i].photo, wanted[i].size))) continue;
        if (std::optional<Job> job = jobFor(*wanted[i].photo, wanted[i].size)) {
            jobs.push_back(std::move(*job));
            slots.push_back(i);
        }
    }
    // PNG photos side by side; any other kind of picture on this thread, one by one.
    std::vector<Job*> rowByRow, whole;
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
    if (!cacheWritable(key)) return false;
    const eng::TexturePtr small = eng::shrinkPicture(*picture, size.width, size.height);
    return small && eng::writePicturePng(*small, fullPath(key));
}

void ThumbnailCache::prune(const std::vector<std::string>& keep) {
    const std::unordered_set<std::string> wanted(keep.begin(), keep.end());
    for (const std::string& entry : engine_.documents.list(THUMBNAIL_FOLDER))
        if (!wanted.count(entry)) engine_.documents.remove(std::string(THUMBNAIL_FOLDER) + "/" + entry);
}

void ThumbnailCache::clearPartialWrites(const eng::Documents& docs) {
    const auto partial = [](const std::string& entry) {
        return entry.size() > 1 && entry[0] == '.' && entry.find(".part-") != std::string::npos;
    };
    for (const std::string& folder : {std::string(), std::string(THUMBNAIL_FOLDER)})
        for (const std::string& entry : docs.list(folder))
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per leftover file
            if (partial(entry)) docs.remove(folder.empty() ? entry : folder + "/" + entry);
}

void ThumbnailCache::forget(const eng::Documents& docs, const std::string& name) {
    for (const std::string& entry : docs.list(THUMBNAIL_FOLDER)) {
        const size_t at = entry.rfind('@');
        if (at != std::string::npos && entry.compare(0, at, name) == 0 && at == name.size())
            docs.remove(std::string(THUMBNAIL_FOLDER) + "/" + entry);
    }
}

}  // namespace app
