/*
 * Builds a glitter sprite behind a mask, and the endless fade that replaces its motion in calm
 * mode. The overload taking a path loads the mask and hands it to the one taking a texture, which
 * either plays the sprite or gives it to gentleFade(). The fade is a chain of tweens, each started
 * when the one before completes. Their callbacks hold the node weakly but the engine by reference,
 * so the engine must outlive them.
 */
#include "app/ui/sparkle.h"

#include <memory>
#include <utility>

#include "engine/engine.h"

namespace app {

namespace {

constexpr double kCalmLow = 0.35;     // of the sparkle's alpha, at the bottom of its fade
constexpr double kCalmHalfMs = 2500;  // down, then up again

eng::SpriteSequence glitterSequence(double cycleMs) {
    eng::SpriteSequence seq;
    seq.name = GLITTER_SEQUENCE;
    for (int frame = 1; frame <= kGlitterFrameCount; ++frame) seq.frames.push_back(frame);
    seq.timeMs = cycleMs;
    seq.loopCount = 0;  // endless
    return seq;
}

// Each sparkle gets its own Mask, since the placement differs from one to the next even when the
// texture is shared.
std::shared_ptr<eng::Mask> placedMask(eng::TexturePtr picture, const SparkleLook& look) {
    auto mask = std::make_shared<eng::Mask>();
    mask->texture = std::move(picture);
    mask->x = look.maskX;
    mask->y = look.maskY;
    mask->rotation = look.maskRotation;
    mask->xScale = look.maskXScale;
    mask->yScale = look.maskYScale;
    return mask;
}

}  // namespace

eng::SpritePtr newSparkle(eng::Engine& engine, eng::Group& parent, eng::TexturePtr mask, const SparkleLook& look) {
    // Tested before the sprite is created, so there is nothing to take off the parent again.
    if (!mask) return nullptr;
    eng::TexturePtr sheet = engine.display.loadTexture(GLITTER_SHEET_PATH);
    eng::SpritePtr sparkle = engine.display.newSprite(&parent, std::move(sheet), kGlitterFrameSize, kGlitterFrameSize,
                                                      kGlitterFrameCount, {glitterSequence(look.cycleMs)});
    if (!sparkle) return nullptr;
    sparkle->x = look.x;
    sparkle->y = look.y;
    sparkle->xScale = look.xScale;
    sparkle->yScale = look.yScale;
    sparkle->alpha = look.alpha;
    sparkle->rotation = look.rotation;
    sparkle->mask = placedMask(std::move(mask), look);
    sparkle->setSequence(GLITTER_SEQUENCE);
    if (look.calm) {
        // The glitter's frames change several times a second: calm mode shows one, fading.
        gentleFade(engine, sparkle, look.alpha * kCalmLow, look.alpha, kCalmHalfMs);
        // Leaving before play() keeps the sprite on the sequence's first frame. With an alpha of
        // 0.8 the fade runs between 0.28 and 0.8.
        return sparkle;
    }
    sparkle->play(engine.clock.now());
    return sparkle;
}

void gentleFade(eng::Engine& engine, const eng::NodePtr& node, double low, double high, double halfMs) {
    if (!node) return;
    // A strong pointer in the callbacks would keep the node alive for as long as the fade goes on.
    std::weak_ptr<eng::Node> weak = node;
    eng::TweenProps down;
    down.alpha = low;
    down.time = halfMs;
    down.easing = eng::Easing::InOutQuad;
    down.onComplete = [&engine, weak, low, high, halfMs] {
        auto n = weak.lock();
        // A removed node can still be held by someone else, so a successful lock alone is not
        // enough to go on.
        if (!n || n->removed()) return;
        eng::TweenProps up;
        up.alpha = high;
        up.time = halfMs;
        up.easing = eng::Easing::InOutQuad;
        up.onComplete = [&engine, weak, low, high, halfMs] {
            // Starts the next round from the top; with halfMs at 2500 a full round takes five
            // seconds.
            if (auto again = weak.lock(); again && !again->removed()) gentleFade(engine, again, low, high, halfMs);
        };
        engine.tweens.to(n, std::move(up));
    };
    engine.tweens.to(node, std::move(down));
}

eng::SpritePtr newSparkle(eng::Engine& engine, eng::Group& parent, const std::string& maskPath,
                          const SparkleLook& look) {
    return newSparkle(engine, parent, engine.display.loadTexture(maskPath), look);
}

}  // namespace app
