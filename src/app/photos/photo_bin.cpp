/*
 * Moves photos between the photo folder and the bin by renames that refuse to replace a file. The
 * bin name itself carries the deletion time and the photo's name, so listing, restoring and
 * purging need no separate index: binName builds it and parseBinName takes it apart. A name that
 * had to be cut has its full form in a hidden record, which is written before the photo arrives
 * and removed after it leaves. The operations share no state in memory; they open the folders anew
 * and work through the descriptors.
 */
#include "app/photos/photo_bin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/photos/folder_fd.h"
#include "app/photos/photo_files.h"
#include "engine/system/folder_entries.h"
#include "engine/system/no_replace.h"

namespace app::PhotoBin {
namespace {

// Enough names for one photo deleted many times in the same second, and for restores.
constexpr int kMaxAttempts = 1000;

eng::UniqueFd openPhotos(const eng::Documents& docs) { return openFolder(docs, {"Gallery", "meer"}); }

// Without `create` a missing bin gives a closed descriptor, which callers take as nothing to list,
// restore or erase.
eng::UniqueFd openBin(const eng::Documents& docs, bool create) {
    if (create) {
        eng::UniqueFd gallery = openFolder(docs, {"Gallery"});
        if (!gallery) return eng::UniqueFd();
        ::mkdirat(gallery.get(), ".bin", 0755);  // an existing one is fine
    }
    // The result of mkdirat is not looked at, because a failure shows here: a bin that is missing
    // or is a link does not open.
    return openFolder(docs, {"Gallery", ".bin"});
}

// The size of a regular file in `dir` (links and folders refused), or nullopt.
std::optional<int64_t> regularFileSize(int dir, const std::string& name) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return int64_t(st.st_size);
}

std::vector<std::string> names(int dir) {
    std::vector<std::string> out = eng::folderEntries(dir);
    std::erase_if(out, [](const std::string& n) { return !isPlainName(n); });
    return out;
}

// Renames `from` in `fromDir` to the first name `nameOf(attempt)` free in `toDir`.
template <class NameOf>
std::optional<std::string> moveToFreeName(int fromDir, const std::string& from, int toDir, NameOf nameOf) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string to = nameOf(attempt);
        if (eng::renameNoReplace(fromDir, from.c_str(), toDir, to.c_str()) == 0) {
            ::fsync(fromDir);
            ::fsync(toDir);
            return to;
        }
        // Only a taken name is worth another attempt; any other error ends the search with the
        // file still in its old place.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// "<stem>.png", then "<stem>_1.png", ...
std::string restoredName(const std::string& name, int attempt) {
    if (attempt == 0) return name;
    const auto dot = name.rfind('.');
    // A dot at the very start begins no ending: attempt 2 turns "a.png" into "a_2.png", but ".png"
    // into ".png_2".
    const bool hasExt = dot != std::string::npos && dot > 0;
    return (hasExt ? name.substr(0, dot) : name) + "_" + std::to_string(attempt) + (hasExt ? name.substr(dot) : "");
}

// The hidden record of a shortened bin name: the photo's own name.
std::string recordName(const std::string& binName) { return "." + binName + ".name"; }

// Replaces whatever record has this name and flushes it to disk before returning, since the caller
// renames the photo next. A record written only in part is removed, so it cannot pass for a name
// later.
bool writeRecord(int bin, const std::string& binName, const std::string& photoName) {
    eng::UniqueFd fd(
        ::openat(bin, recordName(binName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) return false;
    const bool ok =
        ::write(fd.get(), photoName.data(), photoName.size()) == ssize_t(photoName.size()) && ::fsync(fd.get()) == 0;
    if (!ok) ::unlinkat(bin, recordName(binName).c_str(), 0);
    return ok;
}

// The photo's own name from the record of `binName`, when there is one that names a photo.
std::optional<std::string> readRecord(int bin, const std::string& binName) {
    // O_NONBLOCK keeps the open from waiting if the entry is a pipe; the check for a regular file
    // follows on the open descriptor.
    eng::UniqueFd fd(::openat(bin, recordName(binName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 1024) return std::nullopt;
    std::string name(size_t(st.st_size), '\0');
    // An empty record is refused here too, as an empty name is not plain.
    if (::read(fd.get(), name.data(), name.size()) != ssize_t(name.size()) || !isPlainName(name)) return std::nullopt;
    return name;
}

// Up to 18 digits always fit an int64_t, so std::stoll in parseBinName cannot overflow.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// With the prefix "1700000000-0-" (13 bytes) a photo name of up to 227 bytes is kept whole. One of
// 250 bytes ending in ".png" keeps its first 222 bytes (240 - 13 - 4 - 1), and 13 + 222 + 1 + 4
// makes 240 again.
std::string binName(int64_t deletedAt, int attempt, const std::string& photoName) {
    const std::string prefix = std::to_string(deletedAt) + "-" + std::to_string(attempt) + "-";
    if (prefix.size() + photoName.size() <= MAX_BIN_NAME) return prefix + photoName;
    const auto dot = photoName.rfind('.');
    std::string ending = dot != std::string::npos && dot > 0 ? photoName.substr(dot) : "";
    // An overlong ending is dropped, which leaves the room to the stem and keeps the subtraction
    // below from going under zero.
    if (ending.size() > 16) ending.clear();
    // The name is longer than the room left after the prefix, so photoName[keep], the first byte
    // cut off, exists. The loop steps back from there to the start of a letter.
    size_t keep = MAX_BIN_NAME - prefix.size() - ending.size() - 1;
    while (keep > 0 && (static_cast<unsigned char>(photoName[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 letters
    return prefix + photoName.substr(0, keep) + "~" + ending;
}

// Splits at the first two dashes only, so dashes in the photo's name survive:
// "1700000000-0-a-b.png" gives "a-b.png". For a shortened name photoName is the cut form until the
// caller reads the record; the size stays 0 for list to fill in.
std::optional<Entry> parseBinName(const std::string& name) {
    const auto first = name.find('-');
    if (first == std::string::npos) return std::nullopt;
    const auto second = name.find('-', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string when = name.substr(0, first), attempt = name.substr(first + 1, second - first - 1);
    const std::string photo = name.substr(second + 1);
    if (!allDigits(when) || !allDigits(attempt) || !isPlainName(photo)) return std::nullopt;
    return Entry{name, photo, std::stoll(when), 0};
}

bool moveToBin(const eng::Documents& docs, const std::string& relPath, int64_t now, std::string* binNameOut) {
    const auto name = PhotoFiles::photoName(relPath);
    if (!name) return false;
    eng::UniqueFd photos = openPhotos(docs);
    eng::UniqueFd bin = openBin(docs, true);
    if (!photos || !bin || !regularFileSize(photos.get(), *name)) return false;
    const bool shortened = binName(now, 0, *name).find(*name) == std::string::npos;
    if (!shortened) {
        const auto placed =
            moveToFreeName(photos.get(), *name, bin.get(), [&](int attempt) { return binName(now, attempt, *name); });
        if (placed && binNameOut) *binNameOut = *placed;
        return placed.has_value();
    }
    // A shortened name: its record is written first, so the photo never lies in the bin
    // without its own name.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string to = binName(now, attempt, *name);
        struct stat st {};
        // Looked up before the record is written, because writeRecord truncates and would
        // overwrite the record of a photo already in the bin under this name.
        if (::fstatat(bin.get(), to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (!writeRecord(bin.get(), to, *name)) return false;
        if (eng::renameNoReplace(photos.get(), name->c_str(), bin.get(), to.c_str()) == 0) {
            ::fsync(photos.get());
            ::fsync(bin.get());
            if (binNameOut) *binNameOut = to;
            return true;
        }
        // Kept before unlinkat, which may change errno.
        const int error = errno;
        ::unlinkat(bin.get(), recordName(to).c_str(), 0);
        if (error != EEXIST) return false;
    }
    return false;
}

int moveAllToBin(const eng::Documents& docs, int64_t now,
                 const std::function<void(const std::string& photoName, const std::string& binName)>& moved) {
    eng::UniqueFd photos = openPhotos(docs);
    if (!photos) return 0;
    int count = 0;
    // The names are gathered before the first move, so the shrinking folder does not disturb the
    // loop. An entry that cannot be moved, such as a subfolder, is skipped and not counted.
    for (const std::string& name : names(photos.get())) {
        std::string inBin;
        if (!moveToBin(docs, PhotoFiles::photoPath(name), now, &inBin)) continue;
        ++count;
        if (moved) moved(name, inBin);
    }
    return count;
}

std::vector<Entry> list(const eng::Documents& docs) {
    std::vector<Entry> out;
    eng::UniqueFd bin = openBin(docs, false);
    if (!bin) return out;
    for (const std::string& name : names(bin.get())) {
        auto entry = parseBinName(name);
        const auto size = regularFileSize(bin.get(), name);
        // A hidden record drops out here: its leading dot makes the time part something other than
        // digits.
        if (!entry || !size) continue;
        entry->bytes = *size;
        if (auto own = readRecord(bin.get(), name)) entry->photoName = *own;
        out.push_back(*entry);
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        // Photos deleted in the same second are ordered by bin name, so the order does not depend
        // on how the folder is read.
        return a.deletedAt != b.deletedAt ? a.deletedAt > b.deletedAt : a.binName < b.binName;
    });
    return out;
}

std::string entryPath(const Entry& e) { return std::string(BIN_FOLDER) + "/" + e.binName; }

std::optional<std::string> restore(const eng::Documents& docs, const std::string& name) {
    auto entry = parseBinName(name);
    if (!entry) return std::nullopt;
    eng::UniqueFd bin = openBin(docs, false);
    eng::UniqueFd photos = openPhotos(docs);
    if (!bin || !photos || !regularFileSize(bin.get(), name)) return std::nullopt;
    const auto own = readRecord(bin.get(), name);
    if (own) entry->photoName = *own;
    // The name is the one from the record if there is one, otherwise the one within the bin name.
    const auto placed = moveToFreeName(bin.get(), name, photos.get(),
                                       [&](int attempt) { return restoredName(entry->photoName, attempt); });
    if (!placed) return std::nullopt;
    // Removed only once the photo is back; after a failed move the entry still has its full name.
    if (own) ::unlinkat(bin.get(), recordName(name).c_str(), 0);
    return PhotoFiles::photoPath(*placed);
}

bool erase(const eng::Documents& docs, const std::string& name) {
    // Lets through only names of the bin's form, so neither a path with "/" nor a hidden record
    // can be deleted by this call.
    if (!parseBinName(name)) return false;
    eng::UniqueFd bin = openBin(docs, false);
    if (!bin || !regularFileSize(bin.get(), name)) return false;
    if (::unlinkat(bin.get(), name.c_str(), 0) != 0) return false;
    ::unlinkat(bin.get(), recordName(name).c_str(), 0);  // a shortened name's record, if any
    return true;
}

int purge(const eng::Documents& docs, int64_t now) {
    int gone = 0;
    // list returns a finished copy, so erasing during the loop is fine. An entry goes at exactly
    // 2,592,000 seconds (30 days); one dated after `now` gives a negative age and stays.
    for (const Entry& e : list(docs))
        if (now - e.deletedAt >= BIN_KEEP_SECONDS && erase(docs, e.binName)) ++gone;
    return gone;
}

}  // namespace app::PhotoBin
