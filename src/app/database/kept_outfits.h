#pragma once
// What the app keeps for a child beside the other tables of the app database: the outfit
// each figure wears (written at every change, read when the figure is entered again) and
// the arrangement of each photo (written when the photo is kept, following it into the
// bin and back). Both are stored as text that src/app/keep/ writes and reads; this module
// only stores it. Their tables appear on first use. Whatever the file is (missing, locked,
// read-only, not a database), an operation that fails returns nothing or false and leaves
// the file as it was: the play goes on with nothing kept.
#include <optional>
#include <string>
#include <vector>

namespace app {

class Database;

/// The outfits of the figures, one per figure (the variant id, e.g. "elfe_01") and child.
class KeptOutfits {
public:
    static constexpr const char* kTable = "kept_outfits";
    /// `database` may be null (no database: nothing is kept). `child` names whose outfits
    /// these are; the empty name is the one set of a device that knows no children.
    explicit KeptOutfits(Database* database, std::string child = "");

    /// The stored text of `figure`'s outfit; nullopt when none was kept or it cannot be read.
    std::optional<std::string> load(const std::string& figure) const;
    /// Stores `outfit` as `figure`'s; true when it is written.
    bool save(const std::string& figure, const std::string& outfit);

private:
    Database* database_;
    std::string child_;
};

/// The arrangements of photos, keyed by where the photo lies and its file name there.
class PhotoRecords {
public:
    static constexpr const char* kTable = "photo_records";
    enum class Place { Photos, Bin };

    explicit PhotoRecords(Database* database) : database_(database) {}

    std::optional<std::string> load(Place place, const std::string& name) const;
    /// Stores the record of the photo `name` in the photo folder; true when written.
    bool save(const std::string& name, const std::string& record);
    /// The record of the photo that moved from `from` to `to` goes with it; true when there
    /// was one and it moved.
    bool move(Place fromPlace, const std::string& from, Place toPlace, const std::string& to);
    /// The record of a photo deleted for good goes too.
    bool erase(Place place, const std::string& name);
    /// Drops the records of the bin whose photo is no longer among `binNames` (after the
    /// bin's old photos went for good); how many went.
    int sweepBin(const std::vector<std::string>& binNames);

private:
    Database* database_;
};

}  // namespace app
