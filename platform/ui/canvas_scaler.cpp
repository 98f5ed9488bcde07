/*
 * Works out a canvas scale from the screen size and writes it into the canvas on the same object;
 * disabling resets that scale to 1, not to an earlier value.
 */
#include "platform/ui/canvas_scaler.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace drav {

float CanvasScaler::ScaleFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Guards the divisions and logarithms below against sizes that are not positive.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0)
        return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(static_cast<float>(width) / referenceResolution.x,
                        static_cast<float>(height) / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    float lw = std::log2(static_cast<float>(width) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(height) / referenceResolution.y);
    // Blending logarithms weighs doubling and halving equally. With reference 800 × 600, screen
    // 1600 × 600 and m = 0.5, lw = 1 and lh = 0, giving 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::Apply() {
    if (Canvas* c = gameObject().GetComponent<Canvas>())
        c->scaleFactor = ScaleFor(Screen::width(), Screen::height());
}

void CanvasScaler::OnDisable() {
    if (Canvas* c = gameObject().GetComponent<Canvas>()) c->scaleFactor = 1;
}

}  // namespace drav
