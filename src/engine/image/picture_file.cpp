/*
 * Loads a file in one pass, sizing the buffer from fstat on the already open descriptor.
 */
#include "engine/image/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

bool readRegularFile(const std::string& file, std::vector<uint8_t>& out) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < out.size()) {
            ssize_t k = ::read(fd, out.data() + done, out.size() - done);
            if (k < 0 && errno == EINTR) continue;
            // Zero here means the file ended before its reported size.
            if (k <= 0)
                ok = false;
            else
                done += static_cast<size_t>(k);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace eng
