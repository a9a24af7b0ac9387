#include "app/screens/dressup/staging/staging.h"

namespace app {
namespace {

// For a screen name that has no staging row: plain numbers, no stickers.
constexpr StagingLayout kPlainLayout{"", 1, 1, 1, 0, "", 25, 25, "", 1};

}  // namespace

void DressUpScreen::StagingStateDeleter::operator()(StagingState* s) const { delete s; }

DressUpScreen::StagingState& DressUpScreen::stagingState() {
    if (!staging_) {
        const StagingLayout* layout = stagingLayout(kind_.screen);
        staging_.reset(new StagingState(app, layout ? *layout : kPlainLayout));
    }
    return *staging_;
}

}  // namespace app
