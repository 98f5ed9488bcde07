#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace drav {

/// What a camera clears before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A ray in world space.
struct Ray {
    Vector3 origin;
    Vector3 direction;  ///< unit length
};

/// The part of the screen a camera draws into, as fractions of the screen: x and y of the
/// bottom-left corner, width and height (the whole screen is 0, 0, 1, 1).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

/// The pixels of `rect` on a screen of `screenWidth` × `screenHeight`, clamped to it.
struct PixelViewport {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelViewport ToPixels(const ViewportRect& rect, int screenWidth, int screenHeight);

/// A view into the scene from the object's position along its forward. Cameras draw in
/// order of `depth` (lowest first), each into its `rect` of the screen (a small view over
/// the main one has a higher depth and a rect of its own); each draws only objects whose
/// layer bit is in `cullingMask` and nothing beyond `farClipPlane`, and clears only its
/// rect.
class Camera final : public Component {
  public:
    float fieldOfView = 60;      ///< vertical, degrees
    float nearClipPlane = 0.3f;  ///< metres
    float farClipPlane = 1000;   ///< metres: the menu's render distance
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ViewportRect rect;
    /// A parallel projection `orthographicSize` metres from the middle to the top edge
    /// (a map seen from above), instead of the perspective of `fieldOfView`.
    bool orthographic = false;
    float orthographicSize = 5;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    /// World → eye space in the renderer's right-handed eye frame (looking down −Z).
    glm::mat4 ViewMatrix() const;
    /// Eye → clip space for a viewport of `aspect` = width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;

    /// Screen position in pixels (origin bottom-left) of a world point, and in z its
    /// distance in metres in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    /// The ray from the near plane through a screen position in pixels.
    Ray ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace drav
