#pragma once
// A photo's arrangement goes where the photo goes: into the bin, back out of it (under
// the name it gets there) and away when the photo is deleted for good. Called where the
// bin moves photos; a record that cannot be moved stays as it is and harms nothing (a
// photo without one simply cannot be played on).
#include <string>

#include "app/app.h"

namespace app::PhotoRecordMoves {

/// The photo `photoName` went into the bin as `binName`.
void toBin(App& app, const std::string& photoName, const std::string& binName);
/// The bin's `binName` came back to the photo folder at `photoPath`.
void fromBin(App& app, const std::string& binName, const std::string& photoPath);
/// The bin's `binName` was deleted for good.
void erased(App& app, const std::string& binName);
/// The bin's old photos went for good: their records go too.
void afterPurge(App& app);

}  // namespace app::PhotoRecordMoves
