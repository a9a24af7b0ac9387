#pragma once
// The play timer of one run: it counts the play while a child's screen shows (never in the
// grown-ups' screens, never while the app is suspended), lets the sun set in the last
// minute, and when the time is up waits for the fingers to lift and puts the world gently
// to sleep: the light dims, the music fades, the sleepy moon picture comes, and nothing
// takes a tap until the rest is over or a grown-up opens it early through the parental
// gate. The screen beneath stays as the child left it. Its state is kept in the app
// database, so a restart neither ends a rest nor starts a fresh turn (rules: play_rules.h).
// It lives as long as the app; its pictures lie on the stage above every screen, and its
// animations follow its own frame listener, since screens cancel every tween when they go.
#include <memory>

#include "app/family/play_rules.h"
#include "engine/display/node.h"
#include "engine/core/scheduler.h"

namespace app {

class App;
class ParentalGate;

class PlayTimer {
public:
    explicit PlayTimer(App& app);
    ~PlayTimer();
    PlayTimer(const PlayTimer&) = delete;
    PlayTimer& operator=(const PlayTimer&) = delete;

    const PlayRules::Settings& settings() const { return settings_; }
    /// A grown-up's new settings: stored, and counted afresh from now.
    void setSettings(const PlayRules::Settings& s);
    const PlayRules::State& state() const { return state_; }
    /// Play left before the world sleeps (ms); 0 when the timer is off or asleep.
    double leftMs() const;
    bool asleep() const { return state_.asleep; }

private:
    void frame();
    bool counting() const;
    void countPlay(double deltaMs);
    void countRest(double deltaMs);
    void fallAsleep(bool gently);
    void wake();
    void save();
    void showSunset();
    void hideSunset();
    void animate();
    void openGate();
    void closeGate();

    App& app_;
    PlayRules::Settings settings_;
    PlayRules::State state_;
    double lastMs_ = 0;
    double unsavedMs_ = 0;
    bool sleepDue_ = false;
    bool musicWasPlaying_ = false;
    double sunsetSince_ = -1, asleepSince_ = -1;
    eng::GroupPtr sunset_;
    eng::ImagePtr sun_;
    eng::RectPtr glow_;
    eng::GroupPtr sleep_;
    eng::RectPtr veil_;
    eng::ImagePtr picture_;
    eng::GroupPtr gateRoot_;
    std::unique_ptr<ParentalGate> gate_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace app
