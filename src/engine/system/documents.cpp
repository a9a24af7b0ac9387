// The documents folder. Every operation names a path relative to the base; a path that
// climbs out of it ("..") or is absolute is refused, and below the base every step is
// taken with O_NOFOLLOW relative to the folder before it, so no caller can reach other
// files through a link planted in the folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/system/system.h"
#include "engine/system/unique_fd.h"

namespace eng {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool staysInside(const std::string& rel) {
    if (!rel.empty() && rel[0] == '/') return false;
    for (const auto& part : std::filesystem::path(rel))
        if (part == "..") return false;
    return true;
}

bool isFolderPath(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The components of `rel` without empty or "." ones.
std::vector<std::string> stepsOf(const std::string& rel) {
    std::vector<std::string> steps;
    for (const auto& part : std::filesystem::path(rel)) {
        const std::string s = part.string();
        if (!s.empty() && s != "." && s != "/") steps.push_back(s);
    }
    return steps;
}

// The folder holding the entry `rel` (opened without following links) and the entry's
// name; an invalid fd when the way there is not made of real folders.
UniqueFd openParent(const Documents& docs, const std::string& rel, std::string& name) {
    std::vector<std::string> steps = stepsOf(rel);
    if (steps.empty() || !staysInside(rel)) return UniqueFd();
    name = steps.back();
    steps.pop_back();
    std::string parent;
    for (const std::string& s : steps) parent += (parent.empty() ? "" : "/") + s;
    return UniqueFd(docs.openFolder(parent));
}

}  // namespace

std::string Documents::path(const std::string& rel) const { return rel.empty() ? base_ : base_ + "/" + rel; }

bool Documents::enter() const {
    if (base_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(base_, ec);
    return isFolderPath(base_) && ::access(base_.c_str(), R_OK | W_OK | X_OK) == 0;
}

int Documents::openFolder(const std::string& rel) const {
    if (base_.empty() || !staysInside(rel)) return -1;
    // The base itself is the user's choice and may be reached through a link.
    UniqueFd dir(::open(base_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string& step : stepsOf(rel)) {
        if (!dir) break;
        dir = UniqueFd(::openat(dir.get(), step.c_str(), kFolderFlags));
    }
    return dir.release();
}

bool Documents::isFolder(const std::string& rel) const { return static_cast<bool>(UniqueFd(openFolder(rel))); }

bool Documents::makeDir(const std::string& rel) const {
    std::string name;
    UniqueFd parent = openParent(*this, rel, name);
    if (!parent) return false;
    ::mkdirat(parent.get(), name.c_str(), 0755);  // an existing folder is fine: the result is what counts
    struct stat st {};
    return ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> Documents::list(const std::string& rel) const {
    std::vector<std::string> names;
    const int fd = openFolder(rel);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);  // owns fd from here on
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    return names;
}

bool Documents::canRead(const std::string& rel) const {
    std::string name;
    UniqueFd parent = openParent(*this, rel, name);
    if (!parent) return false;
    // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused just after.
    UniqueFd file(::openat(parent.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    return file && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Documents::canWrite(const std::string& rel) const {
    std::string name;
    UniqueFd parent = openParent(*this, rel, name);
    if (!parent) return false;
    struct stat st {};
    if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

bool Documents::remove(const std::string& rel) const {
    std::string name;
    UniqueFd parent = openParent(*this, rel, name);
    if (!parent) return false;
    struct stat st {};
    if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::unlinkat(parent.get(), name.c_str(), 0) == 0;
}

}  // namespace eng
