/*
 * Reads the whole listing into a vector before returning, so a caller can move or remove entries
 * while looping over the names.
 */
#include "engine/system/folder_entries.h"

#include <dirent.h>
#include <unistd.h>

namespace eng {

std::vector<std::string> folderEntries(int dirFd) {
    std::vector<std::string> out;
    const int listing = ::dup(dirFd);  // the DIR owns this copy and closes it
    if (listing < 0) return out;
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return out;
    }
    // Null means the end or an error alike, so a failed read returns the names gathered so far.
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(d);
    return out;
}

}  // namespace eng
