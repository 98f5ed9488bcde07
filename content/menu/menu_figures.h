#pragma once

#include "platform/math/color.h"

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::menu {

// The figures of the title page's scene, drawn with the game's own character parts: a
// figure stands with its foot at its holder's origin, facing its +Z. They only look; the
// scene's named objects keep their behaviour.

/// A soldier in winter gear in a jacket of `jacket`, under `holder`; with `aiming` the
/// right arm is raised straight ahead.
void AddSoldierFigure(Scene& scene, GameObject& holder, Color jacket, bool aiming);
/// The hunched creature with its long arms and glowing eyes, under `holder`: its parts
/// hang on the joints the monster's motions turn ("Bone.063_end", "Pozvonok", "ruka_02",
/// ...), so an animation player on `holder` with those motions walks it and fells it.
void AddCreatureFigure(Scene& scene, GameObject& holder);

}  // namespace drav::content::menu
