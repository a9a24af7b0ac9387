#pragma once
// `intro`: the maker's logo animation, a chain of full-screen frame pictures with two
// sounds, leading on by itself to the title screen. On the first start touches do nothing
// here; on a later one a tap goes straight on to the start menu, the sounds fading out.
#include <string>

#include "app/screens/app_screen.h"

namespace app {

class IntroScreen : public AppScreen {
public:
    static constexpr int kFrameCount = 124;      ///< frames b001 … b124
    static constexpr double kFirstStepMs = 100;  ///< from module load to frame 1
    static constexpr double kStepMs = 40;        ///< between frames (25 per second)
    static constexpr int kLogoSoundStep = 2;
    static constexpr int kWinkSoundStep = 100;

    /// Loading the module: the sounds, the placeholder (frame 1) and the first-step timer.
    explicit IntroScreen(App& app);
    void create(const eng::Value& params) override;
    void hide(eng::Phase phase) override;
    void destroy() override;

    /// "quillbeam_intro/bNNN.png".
    static std::string framePath(int frame);

private:
    void step();
    void showFrame(int frame);
    void removeShownFrame();
    /// The idle step: decodes the frame the next step shows, when not done yet.
    bool decodeAhead();
    void dropAhead();
    void cancelTimers();
    void skip();

    eng::SoundPtr logoSound_, winkSound_;
    int counter_ = 0;
    // The one frame picture alive: the placeholder in the view until the first step, then
    // each frame above all screens. Loaded outside the texture cache, so removing it
    // frees its pixels.
    eng::ImagePtr shown_;
    // The frame the next step shows, decoded in the time a frame left free where the host
    // offers it (the browser's), so that the step only swaps pictures: at most one such
    // picture (w × h × 4 bytes) beside the shown one. Without idle time each step decodes
    // its frame itself.
    eng::TexturePtr ahead_;
    int aheadFrame_ = 0;
    eng::ListenerId aheadTask_ = 0;
    eng::TimerId firstStepTimer_ = 0, nextStepTimer_ = 0;
    int logoChannel_ = 0, winkChannel_ = 0;
};

}  // namespace app
