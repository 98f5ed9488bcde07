/*
 * Registers enabled cameras with the graphics world and converts between world space and the
 * screen. WorldToScreenPoint runs a point through ViewMatrix and ProjectionMatrix and scales the
 * result to pixels. ScreenPointToRay goes the other way, from a pixel to a world ray.
 */
#include "platform/graphics/camera.h"

#include "platform/graphics/graphics_world.h"
#include "platform/graphics/transform_matrix.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace drav {

Camera* Camera::main() {
    for (Camera* c : GraphicsWorld::Current().cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    // The world is left-handed (Z forward); eye space is right-handed, so flip Z.
    Vector3 p = transform().position();
    // The object's scale is left out, so scaling it does not stretch the view.
    glm::mat4 world = TrsMatrix(p, transform().rotation(), Vector3::one());
    glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

PixelViewport ToPixels(const ViewportRect& rect, int w, int h) {
    auto px = [](float f, int size) {
        return static_cast<int>(std::lround(Mathf::Clamp01(f) * static_cast<float>(size)));
    };
    PixelViewport v;
    v.x = px(rect.x, w);
    v.y = px(rect.y, h);
    // Measured between rounded edges, so neighbouring rects meet without a gap: on 101 pixels two
    // halves cover 0 to 51 and 51 to 101.
    v.width = std::max(0, px(rect.x + rect.width, w) - v.x);
    v.height = std::max(0, px(rect.y + rect.height, h) - v.y);
    return v;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    float nearZ = Mathf::Max(nearClipPlane, 0.001f);
    // Both projections divide by far minus near, so the two must differ.
    float farZ = Mathf::Max(farClipPlane, nearZ + 0.01f);
    if (orthographic) {
        float h = Mathf::Max(orthographicSize, 0.001f), w = h * (aspect > 0 ? aspect : 1.0f);
        return glm::ortho(-w, w, -h, h, nearZ, farZ);
    }
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world.x, world.y, world.z, 1);
    glm::vec4 clip = ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * eye;
    float depthAhead = -eye.z;
    // In perspective, w is 0 for a point level with the eye, which has no screen position to
    // divide out.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, depthAhead};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    return {(nx + 1) * 0.5f * static_cast<float>(w), (ny + 1) * 0.5f * static_cast<float>(h),
            depthAhead};
}

Ray Camera::ScreenPointToRay(Vector2 screen, int w, int h) const {
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float nx = screen.x / static_cast<float>(w) * 2 - 1,
          ny = screen.y / static_cast<float>(h) * 2 - 1;
    // The middle of the screen gives (0, 0, 1), the middle of its top edge (0, t, 1).
    Vector3 local{nx * t * aspect, ny * t, 1};
    Vector3 dir = transform().TransformDirection(local).normalized();
    // Dividing by the cosine to forward puts the origin on the flat near plane, also towards the
    // corners.
    return {
        transform().position() + dir * (nearClipPlane / Vector3::Dot(dir, transform().forward())),
        dir};
}

void Camera::OnEnable() { GraphicsWorld::Current().Add(*this); }

void Camera::OnDisable() { GraphicsWorld::Current().Remove(*this); }

}  // namespace drav
