// Keeping pictures in a folder on the desktop. Each copy is written under a hidden
// temporary name, flushed and only then moved to its real name without replacing
// anything, so a name that exists, or appears meanwhile, is never overwritten (the next
// free one, "<stem> (2).png", is taken) and a copy cut short by a crash or a full disk
// never shows up as a picture. A picture named by when it was taken gets a name a
// person reads ("<prefix> 2027-01-02 10.15.03.png").
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/system/no_replace.h"
#include "engine/system/picture_export.h"
#include "engine/system/unique_fd.h"

namespace eng {
namespace {

constexpr int kMaxNames = 10000;
// The temporary copies' names start with this; one left by a crash is removed by a
// later keep once it is old enough not to be another run's copy still being written.
constexpr const char* kPartPrefix = ".keeping-";
constexpr int64_t kStalePartSeconds = 600;

bool isPlainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\0') == std::string::npos;
}

bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The epoch seconds of a name "<t>.<ext>" or "<t>_<n>.<ext>"; -1 for any other name.
int64_t takenAt(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return -1;
    std::string stem = name.substr(0, dot);
    if (const auto under = stem.find('_'); under != std::string::npos) {
        if (!allDigits(stem.substr(under + 1))) return -1;
        stem.resize(under);
    }
    // Ten digits at most: a time within this and the next few centuries.
    if (!allDigits(stem) || stem.size() > 10) return -1;
    return std::stoll(stem);
}

std::string readableName(const std::string& prefix, const std::string& name) {
    const int64_t t = takenAt(name);
    if (t < 0) return name;
    const time_t secs = time_t(t);
    struct tm tm {};
    if (!localtime_r(&secs, &tm)) return name;
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H.%M.%S", &tm);
    return (prefix.empty() ? "" : prefix + " ") + when + name.substr(name.rfind('.'));
}

// "<stem>.<ext>", then "<stem> (2).<ext>", "<stem> (3).<ext>", ...
std::string candidate(const std::string& name, int attempt) {
    if (attempt == 0) return name;
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + " (" + std::to_string(attempt + 1) + ")" + ext;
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

// A new hidden file in `dir` holding `bytes`, flushed; its name, or empty.
std::string writePart(int dir, const std::string& bytes) {
    for (int attempt = 0; attempt < kMaxNames; ++attempt) {
        std::string n = kPartPrefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        UniqueFd fd(::openat(dir, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd) {
            if (errno == EEXIST) continue;
            return {};
        }
        if (writeAll(fd.get(), bytes)) return n;
        ::unlinkat(dir, n.c_str(), 0);
        return {};
    }
    return {};
}

// Writes `bytes` under the first free name like `name` in `dir`; the name it got, or empty.
std::string keepOne(int dir, const std::string& name, const std::string& bytes) {
    const std::string part = writePart(dir, bytes);
    if (part.empty()) return {};
    for (int attempt = 0; attempt < kMaxNames; ++attempt) {
        std::string n = candidate(name, attempt);
        if (renameNoReplace(dir, part.c_str(), dir, n.c_str()) == 0) return n;
        if (errno != EEXIST) break;
    }
    ::unlinkat(dir, part.c_str(), 0);
    return {};
}

// Temporary copies that a killed run left behind.
void removeStaleParts(const std::string& folder) {
    std::error_code ec;
    const time_t now = std::time(nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.rfind(kPartPrefix, 0) != 0) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime >= kStalePartSeconds) ::unlink(entry.path().c_str());
    }
}

// Into `folder`, or with none into the folder `picturesName` of the user's pictures folder.
class FolderPictureExport : public PictureExport {
public:
    FolderPictureExport(std::string folder, std::string picturesName, std::string namePrefix)
        : folder_(std::move(folder)), picturesName_(std::move(picturesName)), namePrefix_(std::move(namePrefix)) {}

    void keep(const std::vector<KeptPicture>& pictures, Done done) override {
        KeepResult result;
        const std::string folder = folder_.empty() ? desktopPicturesFolder(picturesName_) : folder_;
        result.place = folder;
        std::error_code ec;
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, ec);
            removeStaleParts(folder);
        }
        const UniqueFd dir(folder.empty() ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (const KeptPicture& p : pictures) {
            if (!dir || !isPlainName(p.name)) continue;
            const std::string got = keepOne(dir.get(), readableName(namePrefix_, p.name), p.bytes);
            if (got.empty()) continue;
            ++result.kept;
            result.names.push_back(got);
        }
        if (done) done(result);
    }

private:
    std::string folder_;
    std::string picturesName_;
    std::string namePrefix_;
};

// The value of one shell assignment's right-hand side as a POSIX shell would read the
// forms that occur in the file: "…" (with \" \\ \$ \` escapes and $HOME or ${HOME}),
// '…' (taken as it is), or a bare word; empty for anything else.
std::string shellValue(const std::string& text, const std::string& home) {
    std::string out;
    size_t i = 0;
    auto expandHome = [&]() {
        for (const char* form : {"${HOME}", "$HOME"}) {
            const std::string f = form;
            if (text.compare(i, f.size(), f) == 0) {
                const char next = i + f.size() < text.size() ? text[i + f.size()] : '\0';
                // "$HOMEX" is another variable (unset: empty), "${HOME}X" is not.
                if (f == "$HOME" && (std::isalnum(static_cast<unsigned char>(next)) || next == '_')) return false;
                out += home;
                i += f.size();
                return true;
            }
        }
        return false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"';) {
                if (text[i] == '\\' && i + 1 < text.size() &&
                    std::string("\"\\$`").find(text[i + 1]) != std::string::npos) {
                    out += text[i + 1];
                    i += 2;
                } else if (text[i] == '$') {
                    if (!expandHome()) return {};
                } else {
                    out += text[i++];
                }
            }
            if (i >= text.size()) return {};  // unterminated
            ++i;
        } else if (c == '\'') {
            const auto end = text.find('\'', i + 1);
            if (end == std::string::npos) return {};
            out += text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == ' ' || c == '\t' || c == '#' || c == ';') {
            break;  // the end of the word: a comment or another command follows
        } else if (c == '\\' && i + 1 < text.size()) {
            out += text[i + 1];
            i += 2;
        } else if (c == '$') {
            if (!expandHome()) return {};
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::string userDirsPicturesDir() {
    const char* home = std::getenv("HOME");
    const std::string h = home ? home : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string file;
    if (config && config[0] == '/')
        file = std::string(config) + "/user-dirs.dirs";
    else if (!h.empty())
        file = h + "/.config/user-dirs.dirs";
    else
        return {};
    std::ifstream in(file);
    std::string line, found;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        static const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(i, key.size(), key) != 0) continue;
        found = shellValue(line.substr(i + key.size()), h);  // the last assignment wins
    }
    if (found.empty() || found[0] != '/') return {};
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string desktopPicturesFolder(const std::string& name) {
    if (const std::string dir = userDirsPicturesDir(); !dir.empty()) return dir + "/" + name;
    // The XDG variable names the pictures folder itself; only an absolute path counts.
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/Pictures/" + name;
    return {};
}

std::unique_ptr<PictureExport> newFolderPictureExport(std::string folder, std::string namePrefix) {
    return std::make_unique<FolderPictureExport>(std::move(folder), std::string(), std::move(namePrefix));
}

std::unique_ptr<PictureExport> newPicturesFolderExport(std::string name) {
    std::string prefix = name;
    return std::make_unique<FolderPictureExport>(std::string(), std::move(name), std::move(prefix));
}

}  // namespace eng
