#pragma once
// What every backend's sound carries: the path the app asked for (for the event lines)
// and its length, so that channels can tell when a sound has finished.
#include <string>

#include "engine/audio/audio.h"

namespace eng {

struct SoundData {
    virtual ~SoundData() = default;
    std::string requestedPath;  ///< as the app named it (relative to the assets folder)
    std::string file;           ///< the full path read
    bool stream = false;
    double lengthMs = 0;  ///< one pass through the sound
};

}  // namespace eng
