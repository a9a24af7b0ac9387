#pragma once
// The screen `parental_gate`: the gate over the whole screen on the way from the start
// menu to a grown-up screen. Passing it leads on to the screen named in the record's
// "then" (the parents' corner when none is named; only grown-up screens can be named);
// giving up leads back to the start menu.
#include <memory>

#include "app/screens/app_screen.h"
#include "app/screens/eltern/parental_gate.h"

namespace app {

class ParentalGateScreen : public AppScreen {
public:
    explicit ParentalGateScreen(App& a) : AppScreen(a) {}
    void create(const eng::Value& params) override;
    void hide(eng::Phase phase) override;

    const ParentalGate* gate() const { return gate_.get(); }

private:
    void leave(const std::string& to);

    std::string then_;
    std::unique_ptr<ParentalGate> gate_;
    bool leaving_ = false;
};

}  // namespace app
