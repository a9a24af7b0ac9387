#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

void runInParallel(size_t count, [[maybe_unused]] unsigned maxThreads, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    // A job that throws ends its thread's share; the first exception reaches the caller.
    const auto work = [&] {
        try {
            for (size_t i; (i = next.fetch_add(1)) < count;) job(i);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
#if defined(__EMSCRIPTEN__)
    const size_t threads = 1;  // a page's wasm has no threads of its own
#else
    const size_t threads =
        std::min<size_t>({count, std::max(1u, maxThreads), std::max(1u, std::thread::hardware_concurrency())});
#endif
    std::vector<std::thread> helpers;
    try {
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one share the jobs.
    }
    work();
    for (std::thread& t : helpers) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace eng
