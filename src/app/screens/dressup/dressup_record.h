#pragma once
// The screen parameter record as the dress-up screen reads it.
#include <optional>
#include <string>

#include "engine/core/value.h"

namespace app {

struct DressUpRecord {
    std::optional<std::string> character;  ///< `char`: the variant, e.g. "meerjungfrau_02"
    std::optional<std::string> path;       ///< the figure picture
    std::optional<std::string> type;       ///< the kind key, carried back unchanged
    /// `sceneIndex`, kept only when it is a whole number naming an entry of the scene list
    /// the screen uses; anything else counts as missing (the screen then cannot build).
    std::optional<int> sceneIndex;
    bool isUnderwater = false;
    /// The list the scene comes from: water only when asked for and the kind allows it.
    bool underwaterList = false;
    /// `outfit`: the outfit to open dressed in (null when not given; see keep/keeper.h).
    eng::Value outfit;
    /// `playOn`: the file name of the photo whose arrangement the screen opens in.
    std::optional<std::string> playOn;

    /// The variant for the placement rules ("" when none was given: the plain values).
    const std::string& variant() const;
    /// The record for the way back to the scene picker: `char`, `path` and `type` only.
    eng::Value backRecord() const;
};

/// Reads the record; `alwaysLand` for a kind whose scenes always come from the land list.
DressUpRecord readDressUpRecord(const eng::Value& params, bool alwaysLand);

}  // namespace app
