#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace drav {

/// Turns the world text on `label` so that it reads the right way round from `camera`:
/// a world text is read from behind, so its back faces the camera. The direction from the
/// text to the camera and the rotation looking along it are left in `relativePos` and
/// `rotation`, where the squad mates' and the players' labels keep them.
void FaceCamera(Transform& label, const GameObject& camera, Vector3& relativePos,
                Quaternion& rotation);

}  // namespace drav
