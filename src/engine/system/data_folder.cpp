#include "engine/system/data_folder.h"

#include <SDL.h>

#include <filesystem>

namespace eng {
namespace fs = std::filesystem;

void moveFolderContents(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    fs::create_directories(to, ec);
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = fs::path(to) / entry.path().filename();
        if (entry.is_directory(ec) && fs::is_directory(target, ec)) {
            moveFolderContents(entry.path().string(), target.string());
            continue;
        }
        if (fs::exists(fs::symlink_status(target, ec))) continue;  // taken: the old one stays
        fs::rename(entry.path(), target, ec);
    }
    fs::remove(from, ec);  // only when empty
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
