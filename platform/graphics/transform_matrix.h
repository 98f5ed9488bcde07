#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/transform.h"

#include <glm/mat4x4.hpp>

namespace drav {

/// The local-to-world matrix of a transform, composed through its parents (column
/// vectors: world = M × local).
glm::mat4 LocalToWorldMatrix(const Transform& t);
/// Translation × rotation × scale.
glm::mat4 TrsMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace drav
