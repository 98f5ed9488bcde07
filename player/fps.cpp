/*
 * Smooths the frame time in Update and draws it as a label in LateUpdate.
 */
#include "player/fps.h"

#include "platform/input/input.h"
#include "platform/scene/time.h"

#include <spdlog/fmt/fmt.h>

namespace drav {

void FPS::Update() { smoothDelta += (Time::deltaTime() - smoothDelta) * 0.1f; }

void FPS::LateUpdate() { Overlay::Label(OverlayLabel()); }

FPS::Label FPS::OverlayLabel() const {
    int w = Screen::width(), h = Screen::height();
    Label label;
    label.rect = {0, 0, static_cast<float>(w), static_cast<float>(2 * h / 30)};
    // Multiplies before the integer division: Fontsize 2 on a 1080-pixel screen gives 2160 / 30 =
    // 72.
    label.fontSize = Fontsize * h / 30;
    label.color = TextColor;
    label.text = fmt::format("{:.1f} ms ({:.0f} fps)", smoothDelta * 1000, 1 / smoothDelta);
    return label;
}

}  // namespace drav
