#pragma once
// `landing_page`: the title picture with the app's characters and three sparkles; after
// LANDING_PAGE_TIME it leads on by itself to the start menu. On the first start touches do
// nothing here; on a later one a tap goes on to the start menu at once.
#include "app/screens/app_screen.h"

namespace app {

class TitleScreen : public AppScreen {
public:
    /// Loading the module turns the stage black for the rest of the run.
    explicit TitleScreen(App& app);
    void create(const eng::Value& params) override;
    void hide(eng::Phase phase) override;

private:
    void build();
    eng::TimerId leaveTimer_ = 0;
};

}  // namespace app
