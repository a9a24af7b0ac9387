#pragma once
// The app: entry points for the host, and the object that holds the app-wide values of
// one run (device flags, shared state, sounds, music, database) for every screen.
#include <memory>
#include <optional>
#include <string>

#include "app/config.h"
#include "app/data/settings.h"
#include "app/database/database.h"
#include "engine/engine.h"
#include "engine/host/host.h"

namespace app {

class Cubbies;
class PlayTimer;

/// The launch for a device: the content size of its display profile (model name and
/// pixel size), the app's frame rate and sound frequency.
eng::AppLaunch configure(const eng::DeviceInfo& device);

class App {
public:
    explicit App(eng::Engine& engine);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    eng::Engine& engine;
    DisplayProfile profile;
    DeviceValues device;
    SharedState state;
    MusicState music;
    SharedSounds sounds;
    std::unique_ptr<Database> database;
    /// The parents' sound settings: effects off silences every sound but the music, music
    /// off keeps the world's track from starting.
    Database::SoundSettings sound;
    /// The children's cubbies (off unless a grown-up turns them on); created at start-up.
    std::unique_ptr<Cubbies> cubbies;
    /// The play timer a grown-up may set (off unless set); created at start-up.
    std::unique_ptr<PlayTimer> playTimer;
    /// The app has been started before on this device (kept in the database): the intro
    /// and the title then give way to a tap.
    bool startedBefore = false;
    /// Calm mode (a parents' switch, kept in the database): no pulsing, sparkles or
    /// flicker, only gentle fades.
    bool calm = false;
    /// The parental gate's wrong tries and lock-out, as stored (kept here as well, so a
    /// database that cannot store them still holds the gate for this run).
    Database::GateState gate;
    /// The app font's path under the assets folder.
    std::string appFont = APP_FONT_FILE;

    eng::Display& display() { return engine.display; }
    double cWidth() const { return device.cWidth; }
    double cHeight() const { return device.cHeight; }
    double centerX() const { return device.cWidth / 2; }
    double centerY() const { return device.cHeight / 2; }
    /// The visible area (content area plus the letterbox strips), centred on the content.
    double actualCWidth() const { return device.actualCWidth; }
    double actualCHeight() const { return device.actualCHeight; }

    /// Writes a log line (dropped outside test mode once start-up has silenced the log).
    void log(const std::string& line) { engine.log.write(line); }

    void startBackgroundMusicElfen();
    void stopBackgroundMusicElfen();
    /// A parent's new sound settings: stored for later starts and then in effect. False,
    /// and nothing changed, when they could not be stored (a later start would not have them).
    bool setSoundSettings(const Database::SoundSettings& s);
    /// A parent's calm mode: stored for later starts and in effect from the next screen.
    /// False, and nothing changed, when it could not be stored.
    bool setCalm(bool on);

    /// Plays the click; with a volume, sets the volume of the channel it plays on.
    int playButtonAudio(std::optional<double> volume = std::nullopt);
    /// Plays a sound; with a volume, sets its channel's volume. Returns the channel.
    int play(const eng::SoundPtr& clip, std::optional<double> volume = std::nullopt);

    /// The three steps of a screen switch: prepare the target (built at once when no
    /// record goes along), switch with the effect over PAGE_TRANSITION_TIME, and remove
    /// the screen that was left after `removeAfterMs` (none when absent).
    void switchTo(const std::string& screen, const std::string& effect, const eng::Value& params = {},
                  std::optional<double> removeAfterMs = PAGE_TRANSITION_TIME);

    /// The start-up sequence (steps 1–13).
    void startUp();
    void onLifecycle(eng::Lifecycle event);
    /// The screen changed size: the device values follow and the shown screen is built anew.
    void relayout();
};

/// Runs the start-up sequence and returns the app, which lives as long as the engine.
std::unique_ptr<App> start(eng::Engine& engine);
/// Frees the app (before the engine goes).
void stop(std::unique_ptr<App>& app);

/// Registers every screen of the app with the engine's screen manager.
void registerScreens(App& app);

}  // namespace app
