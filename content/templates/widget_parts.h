#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"

#include <string>
#include <string_view>

namespace drav {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace drav

namespace drav::content {

/// An object with a RectTransform of `size` whose centre sits at `position` from the
/// centre of its parent's rectangle.
GameObject& Widget(Scene& scene, std::string name, GameObject* parent, Vector2 position,
                   Vector2 size);
/// The same, stretched over the whole parent rectangle.
GameObject& FillWidget(Scene& scene, std::string name, GameObject& parent);
/// Stretches `widget` over its parent's rectangle less the four margins.
void StretchWithMargins(GameObject& widget, float left, float right, float top, float bottom);
/// A widget with a plain image of `colour`.
Image& ImageWidget(Scene& scene, std::string name, GameObject* parent, Vector2 position,
                   Vector2 size, Color colour);
/// A widget with a label.
Text& LabelWidget(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                  Vector2 size, std::string_view text, int fontSize = 16);

}  // namespace drav::content
