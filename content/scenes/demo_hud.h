#pragma once

#include "platform/math/color.h"

#include <array>

namespace drav {
class Camera;
class Scene;
}  // namespace drav

namespace drav::content {

/// Where the demo HUD puts things, in screen pixels from the top-left corner (the HUD's
/// canvas keeps one unit per pixel, so these hold for any window size).
struct HudBox {
    int x, y, w, h;
};

/// The five languages' sample lines, top to bottom in the language panel.
inline constexpr std::array<const char*, 5> kHudLanguageLines = {
    "English: Restore the generators", "Русский: Почините генераторы",
    "日本語: はつでんきを なおせ",     "한국어: 발전기를 고쳐라",
    "Polski: Napraw generatory, żółć",
};
/// The box of language line `i` (0..4).
HudBox HudLanguageLine(int i);
/// The fire button, anchored bottom-right: its box on a screen `width` × `height`.
HudBox HudFireButton(int width, int height);
/// The fire button's colour (its picture is solid there, away from its label).
inline constexpr Color kHudFireColor = Color::Bytes(196, 48, 40);
/// The colour of the panel behind the language lines.
inline constexpr Color kHudPanelColor = Color::Bytes(16, 22, 34, 200);

/// Builds the demo HUD: the language panel, the fire and reload buttons, and a settings
/// card with a snow toggle, a render-distance slider bound to `camera`, a quality
/// drop-down, a nickname field and a scrolling list.
void BuildDemoHud(Scene& scene, Camera& camera);

}  // namespace drav::content
