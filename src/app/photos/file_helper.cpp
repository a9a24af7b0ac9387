/*
 * Tells whether a name below a base directory is something other than a folder that this process
 * can read, by a stat and then a trial open that is closed at once.
 */
#include "app/photos/file_helper.h"

#include <sys/stat.h>

#include <cstdio>

namespace app::FileHelper {

bool fileExists(const std::string& baseDir, const std::string& name, const std::string& prefix) {
    // With an empty base the path would start at the root "/".
    if (name.empty() || baseDir.empty()) return false;
    const std::string full = baseDir + "/" + prefix + name;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;  // a folder opens, but is no file
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool fileExists(const eng::Documents& base, const std::string& name, const std::string& prefix) {
    return fileExists(base.base(), name, prefix);
}

}  // namespace app::FileHelper
