#include "engine/system/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/system/folder_entries.h"
#include "engine/system/no_replace.h"
#include "engine/system/unique_fd.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// Deep enough for the app's folders; a deeper tree stays where it is.
constexpr int kMaxDepth = 16;

UniqueFd openDirNoFollow(int at, const char* name) {
    return UniqueFd(::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Every step relative to an open folder and never through a link: a link (in the old
// folder or in the new one) is left where it is, and so is what it points at.
void moveEntries(int from, int to, int depth) {
    for (const std::string& name : folderEntries(from)) {
        struct stat st {};
        if (::fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            renameNoReplace(from, name.c_str(), to, name.c_str());  // a taken name: the old one stays
            continue;
        }
        if (!S_ISDIR(st.st_mode) || depth >= kMaxDepth) continue;  // links, devices, pipes stay
        // A real folder is merged entry by entry (so links inside it stay too), into a
        // real folder of the same name, made when there is none.
        ::mkdirat(to, name.c_str(), st.st_mode & 07777);
        UniqueFd source = openDirNoFollow(from, name.c_str());
        UniqueFd target = openDirNoFollow(to, name.c_str());
        if (!source || !target) continue;
        moveEntries(source.get(), target.get(), depth + 1);
        ::unlinkat(from, name.c_str(), AT_REMOVEDIR);  // only when emptied
    }
}

}  // namespace

void moveFolderContents(const std::string& from, const std::string& to) {
    std::error_code ec;
    UniqueFd source(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!source) return;  // none, or a link: left alone
    fs::create_directories(to, ec);
    UniqueFd target(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target) return;
    moveEntries(source.get(), target.get(), 0);
    source.reset();
    ::rmdir(from.c_str());  // only when empty, and never a link
}

std::string userDataFolder(const std::string& app) {
    // An empty organisation gives the app's own folder; the app's name as organisation
    // too was the doubled folder of earlier versions.
    char* pref = SDL_GetPrefPath("", app.c_str());
    if (!pref) return "";
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    moveFolderContents((fs::path(path) / app).string(), path);
    return path;
}

}  // namespace eng
