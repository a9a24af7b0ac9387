#include "app/photos/photo_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <sstream>

#include "app/photos/folder_fd.h"
#include "engine/render/texture.h"

namespace app {

namespace {

// A PNG's header lies in its first 24 bytes; a JPEG's frame header after its other
// segments, which rarely reach past the first kilobytes but may (a large preview).
constexpr size_t kHeadBytes = 512, kLongestHead = 1024 * 1024;

// Up to `n` bytes from the start of `fd`.
std::string readHead(int fd, size_t n) {
    std::string bytes(n, '\0');
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, bytes.data() + got, n - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

bool sizeFromHead(const std::string& head, int& w, int& h) {
    std::istringstream in(head);
    return eng::readPictureSize(in, w, h);
}

}  // namespace

PhotoFolder::PhotoFolder(const eng::Documents& docs) : dir_(openFolder(docs, {"Gallery", "meer"})) {}

namespace {

// A listing of `dir` from its start, on a descriptor of its own (the DIR owns it and
// closes it), so that listings read side by side keep their own places; nullptr when it
// cannot be had.
DIR* openListing(int dir) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return nullptr;
    DIR* d = ::fdopendir(listing);
    if (!d) ::close(listing);
    return d;
}

// Up to `most` further names of listing `d` into `names`; false once the listing ended.
bool readNames(DIR* d, size_t most, std::vector<std::string>& names) {
    for (size_t got = 0; got < most;) {
        const dirent* e = ::readdir(d);
        if (!e) return false;
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        names.push_back(n);
        ++got;
    }
    return true;
}

}  // namespace

std::vector<std::string> PhotoFolder::names() const {
    std::vector<std::string> names;
    if (!dir_) return names;
    DIR* d = openListing(dir_.get());
    if (!d) return names;
    readNames(d, SIZE_MAX, names);
    ::closedir(d);
    return names;
}

std::vector<std::string> PhotoFolder::nextNames(size_t most) {
    std::vector<std::string> names;
    if (!dir_ || listingEnded_ || most == 0) return names;
    if (!listing_) listing_.reset(openListing(dir_.get()));
    if (!listing_ || !readNames(listing_.get(), most, names)) {
        listingEnded_ = true;
        listing_.reset();
    }
    return names;
}

std::optional<PhotoFolder::Entry> PhotoFolder::inspect(const std::string& name) const {
    if (!dir_ || !isPlainName(name)) return std::nullopt;
    // O_NONBLOCK: a pipe must not wait for a writer; it is refused just after.
    const eng::UniqueFd file(::openat(dir_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return std::nullopt;
    Entry e{static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            0, 0};
    if (sizeFromHead(readHead(file.get(), kHeadBytes), e.width, e.height)) return e;
    if (static_cast<size_t>(st.st_size) > kHeadBytes &&
        sizeFromHead(readHead(file.get(), kLongestHead), e.width, e.height))
        return e;
    return std::nullopt;
}

}  // namespace app
