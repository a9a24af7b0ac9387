#include "app/ui/sparkle.h"

#include <memory>
#include <utility>

#include "engine/engine.h"

namespace app {

namespace {

eng::SpriteSequence glitterSequence(double cycleMs) {
    eng::SpriteSequence seq;
    seq.name = GLITTER_SEQUENCE;
    for (int frame = 1; frame <= kGlitterFrameCount; ++frame) seq.frames.push_back(frame);
    seq.timeMs = cycleMs;
    seq.loopCount = 0;  // endless
    return seq;
}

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
    sparkle->play(engine.clock.now());
    return sparkle;
}

eng::SpritePtr newSparkle(eng::Engine& engine, eng::Group& parent, const std::string& maskPath,
                          const SparkleLook& look) {
    return newSparkle(engine, parent, engine.display.loadTexture(maskPath), look);
}

}  // namespace app
