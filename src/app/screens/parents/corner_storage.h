#pragma once
// The corner's storage: how many photos the gallery holds and the space they take, and
// "delete all photos", which moves them all into the bin after a confirmation.
#include "app/screens/parents/corner_section.h"

namespace app {

class CornerStorage : public CornerSection {
public:
    explicit CornerStorage(const CornerArea& area);

private:
    void confirmDeleteAll();

    CornerArea area_;
};

}  // namespace app
