#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"

namespace eng {

ButtonPtr newButton(Engine& engine, Group* parent, const std::string& normalPath, const std::string& pressedPath,
                    double w, double h) {
    Display& display = engine.display;
    TexturePtr normal = display.textures().load(display.resolveVariant(normalPath));
    if (!normal) return nullptr;
    TexturePtr pressed = display.textures().load(display.resolveVariant(pressedPath));
    auto button = std::make_shared<Button>();
    button->imagePath = normalPath;
    button->resolvedFile = normal->file();
    button->width = w;
    button->height = h;
    button->normalTexture = normal;
    button->pressedTexture = pressed ? pressed : normal;  // without a pressed picture it just stays
    button->texture = normal;
    Button* self = button.get();  // the handler belongs to the button: it never outlives it
    button->onTouch = [self, &engine](const TouchEvent& e) {
        auto show = [self](bool pressedNow) {
            self->pressed_ = pressedNow;
            self->texture = pressedNow ? self->pressedTexture : self->normalTexture;
        };
        const bool inside = self->contentBounds().contains({e.x, e.y});
        if (e.phase == TouchPhase::Began) {
            if (self->touchId_ != -1) return true;  // pressed by another finger already
            self->touchId_ = e.id;
            show(true);
            engine.input.setFocus(e.target, e.id);
            return true;
        }
        if (e.id != self->touchId_) return true;  // a finger that did not press it here
        if (e.phase == TouchPhase::Moved) {
            show(inside);
            return true;
        }
        show(false);
        self->touchId_ = -1;
        engine.input.setFocus(nullptr, e.id);
        if (e.phase == TouchPhase::Ended && inside && self->onRelease) {
            auto act = self->onRelease;  // a copy: the action may remove the button
            act();
        }
        return true;
    };
    // A button covers what lies beneath it: taps on it end here.
    button->onTap = [](const TapEvent&) { return true; };
    (parent ? parent : &display.stage())->insert(button);
    return button;
}

}  // namespace eng
