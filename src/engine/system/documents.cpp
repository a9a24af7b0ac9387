// The documents folder. Every operation names a path relative to the base; a path that
// climbs out of it ("..") or is absolute is refused, so no caller can reach other files.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/system/system.h"

namespace eng {
namespace {

bool staysInside(const std::string& rel) {
    if (!rel.empty() && rel[0] == '/') return false;
    for (const auto& part : std::filesystem::path(rel))
        if (part == "..") return false;
    return true;
}

bool isFolder(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string Documents::path(const std::string& rel) const { return rel.empty() ? base_ : base_ + "/" + rel; }

bool Documents::enter() const {
    if (base_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(base_, ec);
    return isFolder(base_) && ::access(base_.c_str(), R_OK | W_OK | X_OK) == 0;
}

bool Documents::makeDir(const std::string& rel) const {
    if (rel.empty() || !staysInside(rel)) return false;
    const std::string p = path(rel);
    ::mkdir(p.c_str(), 0755);   // an existing folder is fine: the result is what counts
    return isFolder(p);
}

std::vector<std::string> Documents::list(const std::string& rel) const {
    std::vector<std::string> names;
    if (!staysInside(rel)) return names;
    DIR* dir = ::opendir(path(rel).c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool Documents::canRead(const std::string& rel) const {
    if (!staysInside(rel) || isFolder(path(rel))) return false;
    FILE* f = std::fopen(path(rel).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool Documents::remove(const std::string& rel) const {
    return !rel.empty() && staysInside(rel) && ::unlink(path(rel).c_str()) == 0;
}

}  // namespace eng
