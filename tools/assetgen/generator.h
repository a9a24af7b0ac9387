#pragma once
// Making every entry of the manifest into files of an output folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

/// One output file and how to make its bytes.
struct Job {
    std::string path;  ///< relative to the output folder
    double cost = 1;   ///< rough work estimate, for scheduling big jobs first
    std::function<std::vector<uint8_t>()> make;
};

/// Every file the manifest asks for: each picture at its stated size and its variants,
/// each sound, each copied file. Throws when two entries name the same output path or an
/// entry is malformed.
std::vector<Job> planJobs(const Manifest& manifest);

struct RunSummary {
    size_t written = 0, unchanged = 0;
    uint64_t totalBytes = 0;
    std::vector<std::string> errors;  ///< "path: message"
};

/// Runs fn(i) for i in [0, count) on `threads` threads (taking the next index as each
/// finishes).
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& fn);

/// Makes every job and writes its file under `outDir`, leaving a file whose bytes are
/// already right untouched (so its time stamp stays).
RunSummary runJobs(const std::vector<Job>& jobs, const std::string& outDir, unsigned threads);

/// Writes `bytes` to `file` unless it holds them already (creating folders); true when written.
bool writeIfChanged(const std::string& file, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
