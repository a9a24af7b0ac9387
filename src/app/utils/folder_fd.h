#pragma once
// Folders of the documents folder opened step by step without following links, and the
// descriptor that closes itself: the ground of every file move of the photo folders.
#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

#include "engine/system/system.h"

namespace app {

/// An owned file descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) { if (fd_ >= 0) ::close(fd_); fd_ = o.fd_; o.fd_ = -1; }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
private:
    int fd_;
};

/// The folder `parts` below the documents folder, each step refusing a link, so that a
/// link planted inside the documents folder cannot lead anywhere else.
inline Fd openFolder(const eng::Documents& docs, std::initializer_list<const char*> parts) {
    Fd dir(::open(docs.base().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const char* part : parts) {
        if (!dir) break;
        dir = Fd(::openat(dir.get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir;
}

/// A plain entry name: not empty, no "/", not "." or "..".
inline bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace app
