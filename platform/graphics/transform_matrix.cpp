/*
 * Composes transform matrices, recursing through the parents up to the root.
 */
#include "platform/graphics/transform_matrix.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace drav {

glm::mat4 TrsMatrix(Vector3 p, Quaternion r, Vector3 s) {
    // glm's quaternion constructor takes w first.
    glm::mat4 m = glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    // Scaling the rotation's columns applies scale before rotation, along the object's own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p.x, p.y, p.z, 1);
    return m;
}

glm::mat4 LocalToWorldMatrix(const Transform& t) {
    glm::mat4 local = TrsMatrix(t.localPosition(), t.localRotation(), t.localScale());
    if (const Transform* p = t.parent()) return LocalToWorldMatrix(*p) * local;
    return local;
}

}  // namespace drav
