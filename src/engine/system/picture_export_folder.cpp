// Keeping pictures in a folder on the desktop. Every file is created exclusively
// (O_EXCL), so a name that exists, or appears while we write, is never overwritten: the
// next free name ("<stem>_1.png", ...) is taken instead. A half-written copy is removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/system/picture_export.h"

namespace eng {
namespace {

constexpr int kMaxNames = 10000;

bool isPlainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\0') == std::string::npos;
}

// "<stem>.<ext>", then "<stem>_1.<ext>", ...
std::string candidate(const std::string& name, int attempt) {
    if (attempt == 0) return name;
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + "_" + std::to_string(attempt) + ext;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// Writes `bytes` under the first free name in `dir`; the name it got, or empty.
std::string writeExclusively(int dir, const std::string& name, const std::string& bytes) {
    for (int attempt = 0; attempt < kMaxNames; ++attempt) {
        std::string n = candidate(name, attempt);
        const int fd = ::openat(dir, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        const bool ok = writeAll(fd, bytes);
        ::close(fd);
        if (ok) return n;
        ::unlinkat(dir, n.c_str(), 0);
        return {};
    }
    return {};
}

// Into `folder`, or with none into the folder `picturesName` of the user's pictures folder.
class FolderPictureExport : public PictureExport {
public:
    FolderPictureExport(std::string folder, std::string picturesName)
        : folder_(std::move(folder)), picturesName_(std::move(picturesName)) {}

    void keep(const std::vector<KeptPicture>& pictures, Done done) override {
        KeepResult result;
        const std::string folder = folder_.empty() ? desktopPicturesFolder(picturesName_) : folder_;
        result.place = folder;
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        const int dir = folder.empty() ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const KeptPicture& p : pictures) {
            if (dir < 0 || !isPlainName(p.name)) continue;
            const std::string got = writeExclusively(dir, p.name, p.bytes);
            if (got.empty()) continue;
            ++result.kept;
            result.names.push_back(got);
        }
        if (dir >= 0) ::close(dir);
        if (done) done(result);
    }

private:
    std::string folder_;
    std::string picturesName_;
};

}  // namespace

std::string desktopPicturesFolder(const std::string& name) {
    // The XDG variable names the pictures folder itself; only an absolute path counts.
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/Pictures/" + name;
    return {};
}

std::unique_ptr<PictureExport> newFolderPictureExport(std::string folder) {
    return std::make_unique<FolderPictureExport>(std::move(folder), std::string());
}

std::unique_ptr<PictureExport> newPicturesFolderExport(std::string name) {
    return std::make_unique<FolderPictureExport>(std::string(), std::move(name));
}

}  // namespace eng
