/*
 * Gives the opening screens an early way out: a one-shot tap area beneath a view's other nodes,
 * and a short fade that ends in a stop. Both functions return at once; the fade runs later as
 * scheduler callbacks.
 */
#include "app/screens/start/skip_tap.h"

#include <memory>
#include <utility>

#include "engine/engine.h"

namespace app {
namespace {

// A short ramp instead of a cut, so the speaker does not click.
constexpr double kFadeStepMs = 30;
// Set at 0, 30 and 60 ms; the stop follows at 90 ms.
constexpr double kFadeSteps[] = {0.6, 0.3, 0.1};

}  // namespace

eng::RectPtr newSkipTap(App& app, eng::Group& view, std::function<void()> skip) {
    if (!app.startedBefore) return nullptr;
    auto rect =
        app.display().newRect(nullptr, app.centerX(), app.centerY(), app.actualCWidth() + 2, app.actualCHeight() + 2);
    view.insertAt(0, rect);
    rect->fill = {0, 0, 0, 0};
    // Shared, so that copies of the handler see one flag; a bool captured by value would be const
    // here and separate in each copy.
    auto used = std::make_shared<bool>(false);
    rect->onTap = [skip = std::move(skip), used](const eng::TapEvent&) {
        if (!*used) {
            *used = true;
            skip();
        }
        return true;
    };
    return rect;
}

void fadeOutAndStop(App& app, std::initializer_list<int> channels) {
    auto& audio = *app.engine.audio;
    for (const int channel : channels) {
        if (channel <= 0 || !audio.isPlaying(channel)) continue;
        double at = 0;
        for (const double volume : kFadeSteps) {
            app.engine.scheduler.performWithDelay(at, [&audio, channel, volume] { audio.setVolume(channel, volume); });
            at += kFadeStepMs;
        }
        app.engine.scheduler.performWithDelay(at, [&audio, channel] {
            audio.stop(channel);
            audio.setVolume(channel, 1);
        });
    }
}

}  // namespace app
