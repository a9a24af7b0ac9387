#pragma once
// The photo folder held open while a listing is looked through: one descriptor, reached
// step by step without following links, and every entry looked at relative to it, each
// opened once (its facts from that one descriptor, its header read from it), so that a
// gallery of thousands of photos costs one open a photo.
#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "engine/system/unique_fd.h"

namespace app {

class PhotoFolder {
public:
    /// Opens "Gallery/meer" of `docs`; ok() is false when it is missing or reached through a link.
    explicit PhotoFolder(const eng::Documents& docs);
    bool ok() const { return static_cast<bool>(dir_); }

    /// The folder's entry names ("." and ".." left out), in the order the folder gives them.
    std::vector<std::string> names() const;
    /// The next `most` names of one listing read a share at a time, in the order names()
    /// gives them (fewer once the listing ends): a long folder is read as far as needed.
    std::vector<std::string> nextNames(size_t most);

    /// What a picture entry is, from one open of it.
    struct Entry {
        int64_t bytes = 0;
        int64_t modifiedNs = 0;
        int width = 0, height = 0;  ///< pixels, as the header declares them
    };
    /// Entry `name` when it is a plain name of a non-empty regular file (no link, folder,
    /// pipe or device) that opens for reading and begins with a picture header.
    std::optional<Entry> inspect(const std::string& name) const;

private:
    struct CloseListing {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    eng::UniqueFd dir_;
    std::unique_ptr<DIR, CloseListing> listing_;  ///< of nextNames, on a descriptor of its own
    bool listingEnded_ = false;
};

}  // namespace app
