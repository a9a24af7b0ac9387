// Start-up: the display profile for the launch, and the start-up sequence.
#include <string>
#include <tuple>

#include "app/app.h"
#include "app/family/cubbies.h"
#include "app/family/play_timer.h"
#include "app/keep/photo_record_moves.h"
#include "app/photos/file_helper.h"
#include "app/photos/photo_bin.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/ui/dialog_style.h"
#include "app/ui/perf_overlay.h"
#include "app/ui/touch_size.h"

namespace app {

eng::AppLaunch configure(const eng::DeviceInfo& device) {
    const DisplayProfile profile = chooseProfile(device.model, device.pixelWidth, device.pixelHeight);
    eng::AppLaunch c;
    c.contentWidth = profile.contentWidth();
    c.contentHeight = profile.contentHeight();
    c.fps = kFrameRate;
    c.audioFrequency = kAudioFrequency;
    const DisplayProfile smallest = smallestProfile();
    c.minimumWindowWidth = int(smallest.contentWidth());
    c.minimumWindowHeight = int(smallest.contentHeight());
    std::tie(c.narrowestShape, c.widestShape) = profileShapes();
    return c;
}

App::App(eng::Engine& e) : engine(e) {}

App::~App() {
    engine.onScreenChange = nullptr;
    // Screens and the play timer hold references to the app: they go first.
    playTimer.reset();
    engine.screens.clear();
}

void App::startBackgroundMusicElfen() {
    if (music.bgMusicElfenIsPlaying) return;
    // Loaded anew each time, so every start plays the track from its beginning.
    music.bgMusicElfen = engine.audio->loadStream(BG_MUSIC_FILE);
    music.bgMusicChannelElfen = engine.audio->play(music.bgMusicElfen, -1);
    music.bgMusicElfenIsPlaying = true;
    log("play music");
}

void App::stopBackgroundMusicElfen() {
    if (music.bgMusicChannelElfen != -1) engine.audio->stop(music.bgMusicChannelElfen);
    // The channel is free again: a later stop must not silence whatever plays on it next.
    music.bgMusicChannelElfen = -1;
    music.bgMusicElfenIsPlaying = false;
}

bool App::setSoundSettings(const Database::SoundSettings& s) {
    if (!database || !database->saveSoundSettings(s)) return false;
    sound = s;
    music.bgMusicElfenEnabled = s.music;
    if (!s.music) stopBackgroundMusicElfen();
    return true;
}

bool App::setCalm(bool on) {
    if (!database || !database->saveFlag(CALM_MODE_FLAG, on ? 1 : 0)) return false;
    calm = on;
    return true;
}

int App::play(const eng::SoundPtr& clip, std::optional<double> volume) {
    if (!sound.effects) return -1;
    const int channel = engine.audio->play(clip);
    if (volume && channel > 0) engine.audio->setVolume(channel, *volume);
    return channel;
}

int App::playButtonAudio(std::optional<double> volume) { return play(sounds.buttonAudio, volume); }

void App::switchTo(const std::string& screen, const std::string& effect, const eng::Value& params,
                   std::optional<double> removeAfterMs) {
    engine.screens.loadScreen(screen, params.isNull());
    engine.screens.gotoScreen(screen, effect, PAGE_TRANSITION_TIME, params);
    if (removeAfterMs) engine.screens.removePreviousAfter(*removeAfterMs);
}

void App::onLifecycle(eng::Lifecycle event) {
    switch (event) {
        case eng::Lifecycle::Start:
            state.suspended = false;
            log("start");
            break;
        case eng::Lifecycle::Suspend:
            state.suspended = true;
            log("suspend");
            break;
        case eng::Lifecycle::Resume:
            state.suspended = false;
            log("resume");
            break;
        case eng::Lifecycle::Exit: log("exit"); break;
    }
}

void App::relayout() {
    const auto& m = engine.display.metrics();
    device = computeDeviceValues(engine.config().device, m.width, m.height, m.actualWidth, m.actualHeight);
    profile = chooseProfile(device.model, device.pixelW, device.pixelH);
    engine.screens.rebuildCurrent();
}

void App::startUp() {
    // 1. The status bar: a desktop or headless host has none to hide.
    // 2. Global settings: device flags from the display profile and the device.
    const auto& m = engine.display.metrics();
    device = computeDeviceValues(engine.config().device, m.width, m.height, m.actualWidth, m.actualHeight);
    profile = chooseProfile(device.model, device.pixelW, device.pixelH);
    // Whatever a finger takes is at least 9 mm across on this screen.
    engine.input.setMinHitSide(unitsForMm(*this, kTouchTargetMm));
    engine.onScreenChange = [this] { relayout(); };
    // 3. The app database.
    database = std::make_unique<Database>(DB_NAME, engine.documents.base(), [this](const std::string& l) { log(l); });
    if (const auto stored = database->loadSoundSettings()) sound = *stored;
    if (const auto stored = database->loadGateState()) gate = *stored;
    music.bgMusicElfenEnabled = sound.music;
    startedBefore = database->loadFlag(STARTED_BEFORE_FLAG).value_or(0) != 0;
    calm = database->loadFlag(CALM_MODE_FLAG).value_or(0) != 0;
    // 4. FileHelper and ImageHelper are stateless.
    // 5. The random source, seeded from the clock's seconds (the host passes them on).
    engine.random.seed(engine.config().seed);
    // 6. Test mode only: the frame-rate and memory overlay.
    if (IS_TEST_MODE) showPerformanceOverlay(*this);
    // 7. Stage background, and the look of the confirmation dialog.
    engine.display.background = {1, 1, 1, 1};
    engine.alerts.style = dialogStyle(appFont);
    // 8. The gallery folders in the documents folder.
    if (engine.documents.enter()) {
        for (const char* folder : GALLERY_FOLDERS) engine.documents.makeDir(folder);
        ThumbnailCache::clearPartialWrites(engine.documents);
    }
    // Remembered once the documents folder surely exists, for the next start.
    if (!startedBefore) database->saveFlag(STARTED_BEFORE_FLAG, 1);
    // Photos deleted BIN_KEEP_DAYS ago or more leave the bin for good.
    if (PhotoBin::purge(engine.documents, engine.wallClock.epochSeconds()) > 0) PhotoRecordMoves::afterPurge(*this);
    cubbies = std::make_unique<Cubbies>(*this);
    // 9. Shared sounds.
    sounds.buttonAudio = engine.audio->loadSound(BUTTON_AUDIO_FILE);
    sounds.cameraAudio = engine.audio->loadSound(CAMERA_AUDIO_FILE);
    sounds.impressumAudio = engine.audio->loadSound(IMPRESSUM_AUDIO_FILE);
    sounds.datenschutzAudio = engine.audio->loadSound(DATENSCHUTZ_AUDIO_FILE);
    // 10. Lifecycle listener.
    engine.lifecycle.addListener([this](eng::Lifecycle l) { onLifecycle(l); });
    // 11. The music operations are members of App.
    // 12. Outside test mode the log goes quiet.
    if (!IS_TEST_MODE) engine.log.silence();
    // 13. The first screen.
    registerScreens(*this);
    playTimer = std::make_unique<PlayTimer>(*this);
    const char* first = IS_TEST_MODE ? "landing_page" : "intro";
    engine.screens.loadScreen(first, true);
    engine.screens.gotoScreen(first, "crossFade", 750);
}

std::unique_ptr<App> start(eng::Engine& engine) {
    auto a = std::make_unique<App>(engine);
    a->startUp();
    return a;
}

void stop(std::unique_ptr<App>& a) { a.reset(); }

}  // namespace app
