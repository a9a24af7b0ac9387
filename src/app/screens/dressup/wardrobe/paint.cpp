// Paint pots: lifted out of the list like clothes, let go over a worn item they paint it,
// anywhere else they fly back to their place in the list.
#include "app/screens/dressup/wardrobe/paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/data/tables/sparkle_rows.h"
#include "app/ui/sparkle.h"
#include "engine/engine.h"
#include "engine/image/fabric_paint.h"

namespace app {
namespace {

constexpr const char* kPaintSound = "audio/farbe_topf.mp3";
constexpr double kFlyBackMs = 350;
constexpr double kPotFadeMs = 250;
constexpr double kSparkleMs = 900;
constexpr double kSparkleScale = 0.3;  // of the 250 × 250 glitter frame: about 75 units
// Motifs repeat about every 8 content units on the figure, whatever the item's own size.
constexpr double kMotifUnits = 8;
// A drawing counts as hit where it is at least this opaque.
constexpr uint8_t kHitAlpha = 48;

/// The picture's alpha at content point `p`; 0 outside it.
uint8_t alphaAt(const eng::Image& item, eng::Point p) {
    const eng::Texture* tex = item.texture.get();
    // The size check also keeps the divisions below from dividing by zero.
    if (!tex || item.width <= 0 || item.height <= 0) return 0;
    const eng::Point local = item.contentToLocal(p);
    // Local coordinates count from the picture's centre, so adding 0.5 turns them into a fraction
    // of the width: local.x = -25 on a picture 100 wide gives 0.25, pixel 50 of a 200 pixel
    // texture. Rounding down keeps a point just left of the picture at -1; a bare cast would pull
    // it into column 0.
    const int px = static_cast<int>(std::floor((local.x / item.width + 0.5) * tex->width()));
    const int py = static_cast<int>(std::floor((local.y / item.height + 0.5) * tex->height()));
    return tex->alphaAt(px, py);
}

// Ids without a case become None, which paintItem relies on to recognise unknown patterns.
eng::FabricPattern patternOf(int pattern) {
    switch (pattern) {
        case data::kDots: return eng::FabricPattern::Dots;
        case data::kStripes: return eng::FabricPattern::Stripes;
        case data::kStars: return eng::FabricPattern::Stars;
        case data::kHearts: return eng::FabricPattern::Hearts;
        default: return eng::FabricPattern::None;
    }
}

}  // namespace

WardrobePaint::WardrobePaint(App& app, const data::Kind& kind, eng::Group& view, Outfit& outfit,
                             std::function<void()> relist)
    : app_(app),
      kind_(kind),
      view_(view),
      outfit_(outfit),
      relist_(std::move(relist)),
      sound_(app.engine.audio->loadSound(kPaintSound)) {}

eng::FabricPaint WardrobePaint::fabricPaint(int colour, int pattern, const eng::Image& item) {
    eng::FabricPaint paint;
    // An id missing from the table leaves `recolour` untouched, so a pattern can be painted
    // without a colour.
    if (const data::PaintColour* c = data::paintColour(colour)) {
        paint.recolour = true;
        // The table packs a colour as 0xRRGGBB: 0xff8040 gives 255, 128 and 64.
        paint.r = static_cast<uint8_t>((c->rgb >> 16) & 0xff);
        paint.g = static_cast<uint8_t>((c->rgb >> 8) & 0xff);
        paint.b = static_cast<uint8_t>(c->rgb & 0xff);
    }
    paint.pattern = patternOf(pattern);
    // Content units a picture pixel covers as the item is worn.
    const double texWidth = item.texture ? item.texture->width() : 0;
    // A mirrored item has a negative xScale, and the motif size must stay positive.
    const double unitsPerPixel = texWidth > 0 ? std::fabs(item.xScale) * item.width / texWidth : 1;
    // The period is in texture pixels: an item 100 units wide at scale 0.5 with a 400 pixel
    // texture covers 0.125 units per pixel, so 8 units take 64 pixels. The lower bound on the
    // divisor covers a scale of zero, which then ends at the 256 limit.
    paint.period = static_cast<int>(std::lround(std::clamp(kMotifUnits / std::max(unitsPerPixel, 1e-6), 6.0, 256.0)));
    return paint;
}

void WardrobePaint::readMasks() {
    std::vector<eng::TexturePtr> masks;
    for (const auto& [slot, worn] : outfit_.entries())
        if (worn.node && !worn.node->removed())
            if (auto m = app_.engine.display.loadTexture(data::fabricMaskPath(worn.node->imagePath)))
                masks.push_back(std::move(m));
    // Replaced only after the new masks are loaded, so a mask needed both times is held
    // throughout.
    masks_ = std::move(masks);
}

bool WardrobePaint::showPainted(eng::Image& item, int colour, int pattern) {
    // Each paint starts again from the picture file, not from the texture now shown, so successive
    // colours don't pile up. The item's texture is changed only once there is a result; on failure
    // it keeps its present look.
    auto& cache = app_.engine.display.textures();
    // The item's own picture, as it was loaded (the painted ones are made from it).
    eng::TexturePtr drawn = cache.load(item.resolvedFile);
    if (!drawn) return false;
    const eng::FabricPaint paint = fabricPaint(colour, pattern, item);
    eng::TexturePtr shown = drawn;
    // Taking paint off needs no mask, as the loaded picture is shown directly.
    if (!paint.asDrawn()) {
        eng::TexturePtr mask = app_.engine.display.loadTexture(data::fabricMaskPath(item.imagePath));
        shown = cache.painted(drawn, mask, paint);
    }
    if (!shown) return false;
    item.texture = std::move(shown);
    return true;
}

bool WardrobePaint::paintWorn(const std::string& slot, const data::PaintPot& pot) {
    const WornItem* hit = outfit_.at(slot);
    if (!hit) return false;
    // Must come before the merge below, which keeps the worn value wherever the pot has 0 and so
    // could not take paint off.
    if (pot.asDrawn()) return setPaint(slot, data::kAsDrawnColour, data::kNoPattern);
    // A pot with colour 3 and pattern 0, dropped on an item with colour 1 and pattern 2, gives
    // colour 3 and pattern 2.
    return setPaint(slot, pot.colour ? pot.colour : hit->colour, pot.pattern ? pot.pattern : hit->pattern);
}

bool WardrobePaint::setPaint(const std::string& slot, int colour, int pattern) {
    const WornItem* hit = outfit_.at(slot);
    if (!hit) return false;
    // The item and the copies worn with it take the paint together.
    const data::Category* category = kind_.category(hit->category);
    const std::vector<std::string> set = category ? category->slots : std::vector<std::string>{slot};
    bool painted = false;
    // The call stands left of `||` so that it runs for every slot; the other way round, the first
    // success would skip the remaining copies.
    for (const auto& s : set) painted = paintItem(s, colour, pattern) || painted;
    return painted;
}

bool WardrobePaint::paintItem(const std::string& slot, int colour, int pattern) {
    // Unknown ids are reduced to "none" first, so that the outfit records what is really shown.
    if (!data::paintColour(colour)) colour = data::kAsDrawnColour;
    if (patternOf(pattern) == eng::FabricPattern::None) pattern = data::kNoPattern;
    const WornItem* worn = outfit_.at(slot);
    auto image = worn ? std::dynamic_pointer_cast<eng::Image>(worn->node) : nullptr;
    if (!image || !showPainted(*image, colour, pattern)) return false;
    // Recorded only after the picture has changed; a failed paint leaves the outfit's entry as it
    // was.
    outfit_.setPaint(slot, colour, pattern);
    return true;
}

void WardrobePaint::sparkleOn(const std::string& slot) {
    const WornItem* worn = outfit_.at(slot);
    if (!worn || !worn->node) return;
    const eng::Bounds b = worn->node->contentBounds();
    sparkleAt(view_.contentToLocal({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}));
}

std::string WardrobePaint::wornAt(eng::Point p) const {
    // Topmost first: the view's last child lies on top.
    for (size_t i = view_.numChildren(); i-- > 0;) {
        const eng::NodePtr& child = view_.child(i);
        if (!child->isShown()) continue;
        for (const auto& [slot, worn] : outfit_.entries()) {
            if (worn.node != child) continue;
            const auto* image = dynamic_cast<const eng::Image*>(child.get());
            // A transparent spot doesn't end the search, so an item lying beneath can still be
            // hit. The dragged pot on top is passed over because it is no outfit entry.
            if (image && alphaAt(*image, p) >= kHitAlpha) return slot;
        }
    }
    return "";
}

void WardrobePaint::preparePot(const eng::ImagePtr& node, const std::string& path) {
    auto pot = std::make_shared<Pot>();
    pot->path = path;
    pot->node = node;
    // The handler owns the pot's state while the state holds the node weakly; a strong pointer
    // there would form a cycle and keep both alive.
    node->onTouch = [this, pot](const eng::TouchEvent& e) { return onPotTouch(pot, e); };
}

bool WardrobePaint::onPotTouch(const std::shared_ptr<Pot>& pot, const eng::TouchEvent& e) {
    auto node = pot->node.lock();
    if (!node || node->removed()) return true;
    switch (e.phase) {
        case eng::TouchPhase::Began:
            // `touchId` is never reset, so a pot is lifted once and a second finger can't take it
            // over.
            if (!pot->done && pot->touchId == -1) lift(pot, node, e);
            break;
        case eng::TouchPhase::Moved:
            if (e.id == pot->touchId && !pot->done) {
                // Measured from the start of the touch rather than added step by step: anchor 40,
                // start 300 and finger at 320 give 60.
                node->x = pot->anchor.x + (e.x - e.xStart);
                node->y = pot->anchor.y + (e.y - e.yStart);
            }
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            if (e.id != pot->touchId) break;
            app_.engine.input.setFocus(nullptr, e.id);
            if (!pot->done) drop(*pot, node, {e.x, e.y});
            break;
    }
    return true;  // a touch that starts on a pot never scrolls the list
}

void WardrobePaint::lift(const std::shared_ptr<Pot>& pot, const eng::ImagePtr& node, const eng::TouchEvent& e) {
    // Taken before the insert, while the node's position still refers to its old parent.
    const eng::Point centre = view_.contentToLocal(node->localToContent({0, 0}));
    view_.insert(node);
    node->x = centre.x;
    node->y = centre.y;
    pot->anchor = centre;
    pot->touchId = e.id;
    app_.engine.input.setFocus(node, e.id);
    // Comes last: rebuilding removes the old scroller, and the pot must already have moved to the
    // view.
    if (relist_) relist_();
}

void WardrobePaint::drop(Pot& pot, const eng::ImagePtr& node, eng::Point at) {
    // Set before anything else, so later touch events can't move the pot against its tween.
    pot.done = true;
    const data::PaintPot* paint = data::paintPotFor(pot.path);
    // A path without a table entry gives an empty slot, so the lambda below never runs with a null
    // `paint`.
    const std::string slot = paint ? wornAt(at) : "";
    const auto painting = [&] { return paintWorn(slot, *paint); };
    // The wrapper, when set, runs the painting itself; a refused paint sends the pot back just
    // like a miss.
    if (slot.empty() || !(change_ ? change_(painting) : painting())) {
        flyBack(pot, node);
        return;
    }
    sparkleAt(at);
    app_.play(sound_);
    eng::TweenProps fade;
    fade.alpha = 0;
    fade.time = kPotFadeMs;
    // The weak pointer lets the callback do nothing if the pot is already gone.
    fade.onComplete = [weak = std::weak_ptr<eng::Image>(node)] {
        if (auto n = weak.lock()) n->removeSelf();
    };
    app_.engine.tweens.to(node, std::move(fade));
}

// The anchor was stored at the lift in the view's coordinates, and the pot is still the view's
// child, so it can be the tween's target directly.
void WardrobePaint::flyBack(const Pot& pot, const eng::ImagePtr& node) {
    // Back onto its cell, where the rebuilt list shows a fresh pot of the same colour.
    eng::TweenProps back;
    back.x = pot.anchor.x;
    back.y = pot.anchor.y;
    back.time = kFlyBackMs;
    back.easing = eng::Easing::OutQuad;
    back.onComplete = [weak = std::weak_ptr<eng::Image>(node)] {
        if (auto n = weak.lock()) n->removeSelf();
    };
    app_.engine.tweens.to(node, std::move(back));
}

void WardrobePaint::sparkleAt(eng::Point p) {
    SparkleLook look;
    look.x = p.x;
    look.y = p.y;
    look.xScale = look.yScale = kSparkleScale;
    auto sparkle = newSparkle(app_.engine, view_, data::sparkleMaskPath(data::SparkleMask::Circle), look);
    if (!sparkle) return;
    sparkle->id = "paint_sparkle";
    eng::TweenProps fade;
    fade.alpha = 0;
    fade.time = kSparkleMs;
    // The fade starts slowly: after 450 of the 900 ms only a quarter of it is done.
    fade.easing = eng::Easing::InQuad;
    fade.onComplete = [weak = std::weak_ptr<eng::Sprite>(sparkle)] {
        if (auto s = weak.lock()) s->removeSelf();
    };
    app_.engine.tweens.to(sparkle, std::move(fade));
}

}  // namespace app
