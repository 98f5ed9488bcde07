/*
 * Aims a label along the line to the camera, then flips it; `rotation` is left without the half
 * turn.
 */
#include "inventory/face_camera.h"

namespace drav {

void FaceCamera(Transform& label, const GameObject& camera, Vector3& relativePos,
                Quaternion& rotation) {
    relativePos = camera.transform().position() - label.position();
    rotation = Quaternion::LookRotation(relativePos);
    label.SetRotation(rotation);
    label.Rotate({0, 180, 0});
}

}  // namespace drav
