/*
 * Keeps the database's photo records in step with the photo files: a move, erase or sweep of
 * records for what happened in the bin, made through a PhotoRecords built on the app's database
 * for that one call.
 */
#include "app/keep/photo_record_moves.h"

#include <vector>

#include "app/database/kept_outfits.h"
#include "app/photos/photo_bin.h"
#include "app/photos/photo_files.h"

namespace app::PhotoRecordMoves {

using Place = PhotoRecords::Place;

void toBin(App& app, const std::string& photoName, const std::string& binName) {
    PhotoRecords(app.database.get()).move(Place::Photos, photoName, Place::Bin, binName);
}

void fromBin(App& app, const std::string& binName, const std::string& photoPath) {
    // A path outside the photo folder yields no name, and the record is then left under the bin.
    if (const auto name = PhotoFiles::photoName(photoPath))
        PhotoRecords(app.database.get()).move(Place::Bin, binName, Place::Photos, *name);
}

void erased(App& app, const std::string& binName) { PhotoRecords(app.database.get()).erase(Place::Bin, binName); }

void afterPurge(App& app) {
    std::vector<std::string> names;
    // Read after the purge, so these are the names still in the bin.
    for (const auto& e : PhotoBin::list(app.engine.documents)) names.push_back(e.binName);
    PhotoRecords(app.database.get()).sweepBin(names);
}

}  // namespace app::PhotoRecordMoves
