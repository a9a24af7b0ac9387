#pragma once
// The corner's sound and motion: music, sound effects and calm mode (no pulsing, sparkles
// or flicker, only gentle fades) switched on or off, each remembered in the app database
// for every later start.
#include "app/database/database.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerSound : public CornerSection {
public:
    explicit CornerSound(const CornerArea& area);

private:
    /// One row: the name, the switch (speaker picture) and "on"/"off"; `flag` is the
    /// sound setting it switches, or null for calm mode.
    struct Row {
        eng::ImagePtr on, off;
        eng::TextPtr state;
    };
    Row buildRow(const char* name, const char* id, double y, bool Database::SoundSettings::*flag);
    void flip(bool Database::SoundSettings::*flag);
    void flipCalm();
    void show();

    CornerArea area_;
    Row music_, effects_, calm_;
};

}  // namespace app
