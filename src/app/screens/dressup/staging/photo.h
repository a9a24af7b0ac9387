#pragma once
// The camera of the staging phase: the scene written into the gallery as a photo, with the
// busy overlay while it is written and the photo preview afterwards (OK back to the scene,
// or the gallery); and the sign that says, without words, that something the child made
// could not be kept.
//
// Both overlays and the sign lie on top of the whole display, outside the screen's view,
// so that the capture of the view never contains them. The overlays are modal: a veil
// that swallows every touch and tap. Should the screen go while one is up, it goes too.
#include <functional>
#include <optional>
#include <string>

#include "app/app.h"
#include "engine/display/node.h"
#include "engine/render/texture.h"
#include "engine/screens/screen.h"

namespace app {

class Camera {
public:
    /// `screen` is the screen whose view is photographed (and with which the overlays go);
    /// `toolbar` is left out of the photo; `later` runs a function after some milliseconds
    /// on a timer of the screen.
    /// `kept` (may be empty) is told of each photo once it is kept, with its path.
    Camera(App& app, eng::Screen& screen, eng::GroupPtr toolbar,
           std::function<void(double ms, std::function<void()> fn)> later,
           std::function<void(const std::string& path)> kept = {});
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// The camera button: its sound now, the photo a moment later.
    void press();
    /// Writes the scene into the gallery and shows the preview.
    void takePhoto();
    /// Something the child made could not be written or kept: `picture` (its button's
    /// sign with a cross, no words to read) in the middle of the screen for a moment,
    /// with object id `id`. The play goes on beneath it.
    void showNotKept(const char* picture, const char* id);

private:
    /// The photo's file is complete and in place (`photo`, its path in `documents`;
    /// `picture`, read back from it), or could not be written.
    void photoWritten(const eng::GroupPtr& busy, const eng::Documents& documents,
                      const std::optional<std::string>& photo, const eng::TexturePtr& picture);

    App& app_;
    eng::Screen& screen_;
    eng::GroupPtr toolbar_;
    std::function<void(double ms, std::function<void()> fn)> later_;
    std::function<void(const std::string& path)> kept_;
};

}  // namespace app
