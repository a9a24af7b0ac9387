// assetgen: draws and synthesises every picture, sound and font file the app loads.
//   assetgen --out DIR              write all files into DIR
//   assetgen --contact-sheet FILE   write one PNG showing every picture
//   assetgen --dress-preview DIR    write every figure dressed by the placement rules
//   --only TEXT                     only entries whose path contains TEXT
//   --jobs N                        threads (default: all cores)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "characters/preview.h"
#include "contact_sheet.h"
#include "generator.h"
#include "manifest.h"
#include "package_plan.h"

namespace {

struct Options {
    std::string out, contactSheet, dressPreview, only;
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower bound
    // of 1.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen (--out DIR | --contact-sheet FILE | --dress-preview DIR) [--only TEXT] [--jobs N]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--out")
            o.out = value;
        else if (arg == "--contact-sheet")
            o.contactSheet = value;
        else if (arg == "--dress-preview")
            o.dressPreview = value;
        else if (arg == "--only")
            o.only = value;
        else if (arg == "--jobs")
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        else
            return false;
    }
    return !o.out.empty() || !o.contactSheet.empty() || !o.dressPreview.empty();
}

assetgen::Manifest buildManifest(const std::string& only) {
    assetgen::Manifest m;
    assetgen::addWorldAssets(m);
    assetgen::addCharacterAssets(m);
    if (only.empty()) return m;
    // True means the entry is removed, since erase_if drops what the predicate accepts. Only entry
    // paths are tested: variants get their paths later in planJobs and stay or go with their
    // picture.
    auto keep = [&](const auto& entry) { return entry.path.find(only) == std::string::npos; };
    std::erase_if(m.pictures, keep);
    std::erase_if(m.sounds, keep);
    std::erase_if(m.files, keep);
    return m;
}

int generate(const assetgen::Manifest& m, const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    const auto jobs = assetgen::planJobs(m);
    auto summary = assetgen::runJobs(jobs, o.out, o.jobs);
    // The browser build's packages, beside the page's own pictures (web/ stays out of them).
    if (o.only.empty()) {
        const std::string plan = assetgen::packagePlanJson(assetgen::planPackages(m));
        assetgen::writeIfChanged(o.out + "/web/packages.json", std::vector<uint8_t>(plan.begin(), plan.end()));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& e : summary.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    std::printf("assetgen: %zu files (%zu written, %zu unchanged), %.1f MB, %.1f s\n", jobs.size(), summary.written,
                summary.unchanged, summary.totalBytes / 1e6, seconds);
    return summary.errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    try {
        // The preview needs no manifest, so --only and --jobs do not affect it. Asked for alone,
        // it ends the run on the next line; otherwise the contact sheet and then the files follow
        // in the same run.
        if (!o.dressPreview.empty()) assetgen::characters::writeDressPreview(o.dressPreview);
        if (o.out.empty() && o.contactSheet.empty()) return 0;
        const assetgen::Manifest m = buildManifest(o.only);
        if (!o.contactSheet.empty()) assetgen::writeContactSheet(m, o.contactSheet, o.only, o.jobs);
        return o.out.empty() ? 0 : generate(m, o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
