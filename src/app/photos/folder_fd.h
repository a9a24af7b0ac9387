#pragma once
// Folders of the documents folder opened step by step without following links: the
// ground of every file move of the photo folders.
#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

#include "engine/system/system.h"
#include "engine/system/unique_fd.h"

namespace app {

/// The folder `parts` below the documents folder, each step refusing a link, so that a
/// link planted inside the documents folder cannot lead anywhere else.
inline eng::UniqueFd openFolder(const eng::Documents& docs, std::initializer_list<const char*> parts) {
    eng::UniqueFd dir(::open(docs.base().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const char* part : parts) {
        if (!dir) break;
        dir = eng::UniqueFd(::openat(dir.get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir;
}

/// A plain entry name: not empty, no "/", not "." or "..".
inline bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace app
