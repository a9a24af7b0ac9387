#include "app/screens/parents/parental_gate_screen.h"

#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kCorner = "parents_corner";
// The screens that only a grown-up may open.
constexpr const char* kGrownUpScreens[] = {kCorner};

std::string grownUpScreen(const eng::Value& params) {
    std::string named = params.get("then").asString();
    for (const char* s : kGrownUpScreens)
        if (named == s) return named;
    return kCorner;
}

}  // namespace

void ParentalGateScreen::create(const eng::Value& params) {
    then_ = grownUpScreen(params);
    gate_ = std::make_unique<ParentalGate>(
        app, view(), guard(), ParentalGate::Handlers{[this] { leave(then_); }, [this] { leave("select_game"); }});
}

void ParentalGateScreen::hide(eng::Phase phase) {
    if (phase == eng::Phase::Will) app.engine.tweens.cancelAll();
}

void ParentalGateScreen::leave(const std::string& to) {
    if (leaving_) return;
    leaving_ = true;
    // The gate goes at once, so nothing behind a grown-up screen keeps a passed gate.
    app.switchTo(to, "crossFade", {}, 0);
}

}  // namespace app
