/*
 * Keeps the list of the children's symbols and decides which folder the engine and the display use
 * as the documents folder. Choosing a child and looking into a child's space both make the folders
 * first and switch only when that worked. Spaces are resolved from the main folder's path
 * remembered at construction, since the engine's own documents folder moves with each switch.
 * Turning cubbies off renames the other children's files into the main folder and drops the
 * symbols last.
 */
#include "app/family/cubbies.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "app/app.h"
#include "app/data/tables/cubby_symbols.h"
#include "app/photos/folder_fd.h"
#include "app/photos/photo_bin.h"
#include "engine/system/folder_entries.h"
#include "engine/system/no_replace.h"

namespace app {
namespace {

constexpr const char* kSpaces = "Cubbies";
constexpr int kMaxAttempts = 1000;

// The names are gathered before a caller moves anything, so renames do not disturb the listing.
// Links, folders and entries that cannot be examined are left out.
std::vector<std::string> regularFiles(int dir) {
    std::vector<std::string> out = eng::folderEntries(dir);
    std::erase_if(out, [dir](const std::string& n) {
        struct stat st {};
        return !isPlainName(n) || ::fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode);
    });
    return out;
}

// Moves `name` from `from` into `to` under the first free `nameOf(attempt)`; never over a file.
template <class NameOf>
bool moveFree(int from, const std::string& name, int to, NameOf nameOf) {
    // The rename itself finds out whether a name is free, so no file can slip in between a check
    // and the move. Only a taken name is worth another attempt; on other errors, or after 1000
    // taken names, the file stays where it was.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (eng::renameNoReplace(from, name.c_str(), to, nameOf(attempt).c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// "<stem>.png", then "<stem>_1.png", ...
std::string numbered(const std::string& name, int attempt) {
    if (attempt == 0) return name;
    // At attempt 2 "a.b.png" becomes "a.b_2.png". A leading dot starts no extension, so ".png"
    // becomes ".png_2".
    const auto dot = name.rfind('.');
    const bool ext = dot != std::string::npos && dot > 0;
    return (ext ? name.substr(0, dot) : name) + "_" + std::to_string(attempt) + (ext ? name.substr(dot) : "");
}

// Every photo and bin entry of `child` into the first child's place at `main`: photos into
// its bin (deleted `now`) or its gallery, bin entries into its bin with their own dates.
bool moveSpace(const eng::Documents& main, const eng::Documents& child, Cubbies::OthersPhotos what, int64_t now) {
    main.makeDir("Gallery");
    main.makeDir("Gallery/meer");
    main.makeDir(PhotoBin::BIN_FOLDER);
    eng::UniqueFd mainPhotos = openFolder(main, {"Gallery", "meer"});
    eng::UniqueFd mainBin = openFolder(main, {"Gallery", ".bin"});
    if (!mainPhotos || !mainBin) return false;
    bool ok = true;
    if (eng::UniqueFd photos = openFolder(child, {"Gallery", "meer"})) {
        for (const std::string& name : regularFiles(photos.get())) {
            if (what == Cubbies::OthersPhotos::ToBin)
                ok &= moveFree(photos.get(), name, mainBin.get(),
                               [&](int attempt) { return PhotoBin::binName(now, attempt, name); });
            else
                ok &= moveFree(photos.get(), name, mainPhotos.get(),
                               [&](int attempt) { return numbered(name, attempt); });
        }
        ::fsync(photos.get());
    }
    if (eng::UniqueFd bin = openFolder(child, {"Gallery", ".bin"})) {
        for (const std::string& name : regularFiles(bin.get())) {
            const auto entry = PhotoBin::parseBinName(name);
            if (!entry) continue;  // not the bin's own: left where it is
            // The name is built anew from the parsed entry, so a clash changes the attempt number
            // while the deletion date stays.
            ok &= moveFree(bin.get(), name, mainBin.get(),
                           [&](int attempt) { return PhotoBin::binName(entry->deletedAt, attempt, entry->photoName); });
        }
        ::fsync(bin.get());
    }
    ::fsync(mainPhotos.get());
    ::fsync(mainBin.get());
    // One failed move does not stop the others. What did move has left the child's folder, so a
    // repeated call handles just the rest.
    return ok;
}

}  // namespace

// Must be constructed while the documents folder is still the main one, as its path is remembered
// here. Stored symbols that are unknown, repeated or too many are skipped.
Cubbies::Cubbies(App& app) : app_(app), mainBase_(app.engine.documents.base()) {
    for (const std::string& s : app_.database->loadCubbies())
        if (isCubbySymbol(s) && std::find(symbols_.begin(), symbols_.end(), s) == symbols_.end() &&
            symbols_.size() < size_t(MAX_CUBBIES))
            symbols_.push_back(s);
    const int64_t now = app_.engine.wallClock.epochSeconds();
    for (size_t i = 1; i < symbols_.size(); ++i)
        if (auto docs = documentsOf(symbols_[i])) PhotoBin::purge(*docs, now);
}

std::string Cubbies::spaceOf(const std::string& symbol) const {
    if (!symbols_.empty() && symbol == symbols_.front()) return "";
    return std::string(kSpaces) + "/" + symbol;
}

// Looks without creating anything. The symbol is checked before its path reaches the file system,
// but it need not be one of the current symbols.
std::optional<eng::Documents> Cubbies::documentsOf(const std::string& symbol) const {
    const eng::Documents main(mainBase_);
    const std::string space = spaceOf(symbol);
    if (space.empty()) return main;
    if (!isCubbySymbol(symbol) || !main.isFolder(space)) return std::nullopt;
    return eng::Documents(main.path(space));
}

std::optional<eng::Documents> Cubbies::makeSpace(const std::string& symbol) const {
    if (std::find(symbols_.begin(), symbols_.end(), symbol) == symbols_.end()) return std::nullopt;
    const eng::Documents main(mainBase_);
    const std::string space = spaceOf(symbol);
    if (!space.empty() && !(main.makeDir(kSpaces) && main.makeDir(space))) return std::nullopt;
    auto docs = documentsOf(symbol);
    if (!docs) return std::nullopt;
    for (const char* folder : GALLERY_FOLDERS)
        if (!docs->makeDir(folder)) return std::nullopt;
    return docs;
}

bool Cubbies::choose(const std::string& symbol) {
    const auto docs = makeSpace(symbol);
    if (!docs) return false;
    chosen_ = symbol;
    lookedAt_.reset();
    use(*docs);
    app_.log("cubby " + symbol);
    return true;
}

void Cubbies::forget() {
    chosen_.reset();
    lookedAt_.reset();
    use(eng::Documents(mainBase_));
}

bool Cubbies::lookAt(const std::string& symbol) {
    const auto docs = makeSpace(symbol);
    if (!docs) return false;
    lookedAt_ = symbol;
    use(*docs);
    return true;
}

void Cubbies::lookAtChosen() {
    if (!lookedAt_) return;
    lookedAt_.reset();
    if (const auto docs = chosen_ ? documentsOf(*chosen_) : std::nullopt)
        use(*docs);
    else
        use(eng::Documents(mainBase_));
}

std::string Cubbies::lookedAt() const {
    if (lookedAt_) return *lookedAt_;
    if (chosen_) return *chosen_;
    return symbols_.empty() ? std::string() : symbols_.front();
}

// Follows who plays and ignores lookedAt_, so a grown-up's look into another space does not change
// whose outfits are used. on() is tested first because front() needs a symbol.
std::string Cubbies::outfitOwner() const {
    if (!on() || !chosen_ || *chosen_ == symbols_.front()) return {};
    return *chosen_;
}

void Cubbies::use(const eng::Documents& docs) {
    app_.engine.documents = docs;
    app_.display().setDocumentsDir(docs.base());
}

bool Cubbies::setSymbols(const std::vector<std::string>& symbols) {
    if (symbols.empty() || symbols.size() > size_t(MAX_CUBBIES)) return false;
    for (size_t i = 0; i < symbols.size(); ++i)
        if (!isCubbySymbol(symbols[i]) ||
            std::find(symbols.begin(), symbols.begin() + long(i), symbols[i]) != symbols.begin() + long(i))
            return false;
    // The children already given keep their places: the first stays first.
    if (!std::equal(symbols_.begin(), symbols_.end(), symbols.begin(),
                    symbols.begin() + long(std::min(symbols.size(), symbols_.size()))) ||
        symbols.size() < symbols_.size())
        return false;
    // Written before the list in memory changes, so a failed save leaves that list as it was. With
    // {a, b} in place, {a, b, c} gets this far; {b, a} and {a} do not.
    if (!app_.database->saveCubbies(symbols)) return false;
    symbols_ = symbols;
    return true;
}

bool Cubbies::turnOff(OthersPhotos what) {
    if (!on()) return true;
    const eng::Documents main(mainBase_);
    const int64_t now = app_.engine.wallClock.epochSeconds();
    bool ok = true;
    // A child whose space was never made has nothing to move and counts as no failure.
    for (size_t i = 1; i < symbols_.size(); ++i)
        if (auto docs = documentsOf(symbols_[i])) ok &= moveSpace(main, *docs, what, now);
    // After a failed move or save the symbols stay, so turning off can be tried again.
    if (!ok || !app_.database->saveCubbies({})) return false;
    symbols_.clear();
    forget();
    return true;
}

}  // namespace app
