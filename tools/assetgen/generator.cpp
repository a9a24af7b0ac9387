/*
 * Turns a manifest into jobs and runs them on several threads, writing just the files whose bytes
 * differ from what is on disk. planJobs checks the entries and gives each output path a closure
 * that makes its bytes; runJobs calls those closures through parallelFor and hands the results to
 * writeIfChanged. The closures point into the manifest, so it must outlive the jobs and its lists
 * must not change in between.
 */
#include "generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "lossless_webp.h"
#include "mp3.h"
#include "opaque_jpeg.h"
#include "palette_png.h"
#include "png_squeeze.h"
#include "raster.h"
#include "speech.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

constexpr int kJpegQuality = 90;
// Suffixes go by position in a picture's variantScales, not by the scale's value.
const char* const kVariantSuffixes[] = {"@2x", "@4x"};

// A file that cannot be opened gives the same empty result as an empty one; the copy job relies on
// this to move on to its next candidate.
std::vector<uint8_t> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The order of the tests matters: an SVG returns before the scale is used, a grey picture before
// the JPEG branch, and a path under web/ or desktop/ before the mask test, so a mask there stays
// PNG.
std::vector<uint8_t> encodePicture(const Picture& picture, double scale) {
    if (isSvgPath(picture.path)) return encodeSvg(picture);
    Surface surface = renderPicture(picture, scale);
    if (picture.grey)
        return smallerLossless(squeezePng(encodeGreyPng(surface.get())));  // masks: exact levels, never a palette
    if (isJpegPath(picture.path)) {
        // The smaller of the plain quality-90 file and the smallest full-colour one within
        // the PSNR limit.
        std::vector<uint8_t> plain = encodeJpeg(surface.get(), kJpegQuality);
        // The measured result may be absent; then, or when it is no smaller, the plain file is
        // kept.
        auto measured = encodeOpaqueJpeg(surface.get());
        return measured && measured->bytes.size() < plain.size() ? std::move(measured->bytes) : plain;
    }
    std::vector<uint8_t> png = squeezePng(smallerPng(surface.get(), squeezePng(encodePng(surface.get()))));
    // The page's and the desktop's own icons stay PNG (the systems that show them go by the
    // name), and masks exact, never a JPEG: their edges cut pictures.
    if (picture.path.rfind("web/", 0) == 0 || picture.path.rfind("desktop/", 0) == 0) return png;
    if (picture.path.find("mask") != std::string::npos) return smallerLossless(std::move(png));
    // A JPEG where it is much smaller, else the smaller of the PNG and its lossless WebP.
    std::vector<uint8_t> picked = smallerOpaquePicture(surface.get(), std::move(png));
    return smallerLossless(std::move(picked));
}

void addPictureJobs(const Picture& p, std::vector<Job>& jobs) {
    if (p.width <= 0 || p.height <= 0 || !p.draw)
        throw std::runtime_error(p.path + ": picture without size or drawing");
    // This limit also keeps the index into kVariantSuffixes within its two entries.
    if (p.variantScales.size() > 2) throw std::runtime_error(p.path + ": at most two variants (@2x, @4x)");
    const Picture* picture = &p;
    jobs.push_back({p.path, p.width * p.height, [picture] { return encodePicture(*picture, 1.0); }});
    for (size_t i = 0; i < p.variantScales.size(); ++i) {
        const double scale = p.variantScales[i];
        if (scale <= 0) throw std::runtime_error(p.path + ": variant scale must be positive");
        // The cost is the pixel count, so it grows with the square of the scale: 100x50 costs 5000
        // plain and 20000 at scale 2.
        jobs.push_back({variantPath(p.path, kVariantSuffixes[i]), p.width * p.height * scale * scale,
                        [picture, scale] { return encodePicture(*picture, scale); }});
    }
}

void addSoundJob(const Sound& s, std::vector<Job>& jobs) {
    if (!s.synth && s.speech.empty()) throw std::runtime_error(s.path + ": sound without synthesis or speech");
    const Sound* sound = &s;
    // The fixed cost only places sounds in the queue among the pictures, level with one of 200000
    // pixels. Speech wins when an entry has both speech and synthesis.
    jobs.push_back({s.path, 2e5, [sound] {
                        const std::vector<float> samples =
                            sound->speech.empty() ? sound->synth(kSampleRate) : speakGerman(sound->speech, kSampleRate);
                        // Thrown while the job runs, so runJobs puts the path in front and the
                        // other jobs go on.
                        if (samples.empty()) throw std::runtime_error("no samples");
                        return encodeMp3(samples, kSampleRate);
                    }});
}

void addCopyJob(const FileCopy& c, std::vector<Job>& jobs) {
    const FileCopy* copy = &c;
    jobs.push_back({c.path, 1e4, [copy] {
                        for (const std::string& candidate : copy->candidates) {
                            if (!fs::is_regular_file(candidate)) continue;
                            std::vector<uint8_t> bytes = readFile(candidate);
                            if (!bytes.empty()) return bytes;
                        }
                        throw std::runtime_error("none of its source files exists");
                    }});
}

}  // namespace

std::vector<Job> planJobs(const Manifest& manifest) {
    std::vector<Job> jobs;
    for (const Picture& p : manifest.pictures) addPictureJobs(p, jobs);
    for (const Sound& s : manifest.sounds) addSoundJob(s, jobs);
    for (const FileCopy& c : manifest.files) addCopyJob(c, jobs);
    // Two jobs with one path would also share a temporary file in writeIfChanged, possibly at the
    // same moment, so a repeated path stops the plan before anything is written.
    std::set<std::string> seen;
    for (const Job& job : jobs)
        if (!seen.insert(job.path).second) throw std::runtime_error(job.path + ": named by two entries");
    // Largest first, so that no big picture is left for the end of the run.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    return jobs;
}

// Calls fn once for each index below count and returns when all calls are done. The order across
// threads is not fixed, and fn must catch its own exceptions, since one leaving a thread ends the
// program.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& fn) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one thread, and a thread that finishes early
        // simply takes the next.
        for (size_t i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    // Never more threads than items and at least one: 8 threads for 3 items gives 3, and 0 threads
    // still gives 1. The calling thread is one of them, so the loop below starts n - 1.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

bool writeIfChanged(const std::string& file, const std::vector<uint8_t>& bytes) {
    const fs::path target(file);
    // Comparing sizes first avoids reading a file that must differ. An equal file is left
    // untouched and so keeps its modification time.
    if (fs::is_regular_file(target) && fs::file_size(target) == bytes.size() && readFile(target) == bytes) return false;
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // Write beside the target and rename, so that a reader never sees half a file.
    const fs::path temporary = target.string() + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, target);
    return true;
}

// A failed job becomes an entry in errors and does not stop the rest, so callers have to look at
// that list.
RunSummary runJobs(const std::vector<Job>& jobs, const std::string& outDir, unsigned threads) {
    RunSummary summary;
    std::mutex lock;
    parallelFor(jobs.size(), threads, [&](size_t i) {
        const Job& job = jobs[i];
        try {
            const std::vector<uint8_t> bytes = job.make();
            const bool written = writeIfChanged((fs::path(outDir) / job.path).string(), bytes);
            // Taken only after making and writing the file, so the slow work runs in parallel and
            // just the shared summary is guarded.
            std::lock_guard<std::mutex> guard(lock);
            (written ? summary.written : summary.unchanged)++;
            // Unchanged files count towards the total too; failed ones do not.
            summary.totalBytes += bytes.size();
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> guard(lock);
            summary.errors.push_back(job.path + ": " + e.what());
        }
    });
    // Jobs finish in varying order, so sorting makes the error list repeatable.
    std::sort(summary.errors.begin(), summary.errors.end());
    return summary;
}

}  // namespace assetgen
