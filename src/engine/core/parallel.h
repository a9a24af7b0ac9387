#pragma once
// Work split over a few threads inside one call: the caller waits until all of it is done,
// so nothing outlives the call and the UI thread stays the only one that touches the app.
#include <cstddef>
#include <functional>

namespace eng {

/// Runs job(0) … job(count − 1) on up to `maxThreads` threads (the calling one included)
/// and returns when every job has finished. Jobs must not touch what other jobs touch. In
/// the browser, or when no thread can be started, the calling thread runs them all.
void runInParallel(size_t count, unsigned maxThreads, const std::function<void(size_t)>& job);

}  // namespace eng
