#include "engine/system/no_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#if defined(__linux__)
#include <sys/syscall.h>
#endif

namespace eng {

int renameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE of linux/fs.h
    return int(::syscall(SYS_renameat2, fromDir, from, toDir, to, kNoReplace));
#else
    // Elsewhere (the browser's file system) one thread of one process is the only
    // writer, so nothing can appear between the look and the move.
    struct stat st {};
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) return -1;
    return ::renameat(fromDir, from, toDir, to);
#endif
}

}  // namespace eng
