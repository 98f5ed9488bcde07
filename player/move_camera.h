#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav {

/// A pointer-driven inspection camera: left button turns it, right button pans it,
/// middle button zooms it, each by the pointer's travel since that button went down.
class MoveCamera : public Component {
  public:
    float turnSpeed = 4;
    float panSpeed = 4;
    float zoomSpeed = 4;
    Vector3 mouseOrigin;  ///< Pointer position at the last press.
    bool isPanning = false;
    bool isRotating = false;
    bool isZooming = false;

    void Update() override;
};

}  // namespace drav
