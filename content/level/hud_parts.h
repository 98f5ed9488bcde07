#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_types.h"

#include <string>
#include <string_view>

namespace drav {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// Where a widget hangs in its parent: the anchor point (0..1 on each axis; the widget's
/// pivot is put there too) and the offset from it in canvas units.
struct Place {
    Vector2 anchor;
    Vector2 offset;
    Vector2 size;
};

/// Corners and edges of a parent rectangle, for `Place`.
namespace anchor {
inline constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

/// A handler of the level hub that a button calls.
using HubHandler = void (UIControl::*)();

/// One-line builders for HUD widgets.
struct HudKit {
    Scene& scene;

    /// An empty widget at a place in `parent`.
    GameObject& Box(std::string name, GameObject& parent, Place at) const;
    /// A widget stretched over its whole parent.
    GameObject& Fill(std::string name, GameObject& parent) const;
    /// A picture on a widget: a sprite (empty: a plain rectangle) tinted with `colour`.
    Image& Picture(GameObject& widget, Color colour, std::string_view sprite = "") const;
    /// A widget with a picture.
    GameObject& Picture(std::string name, GameObject& parent, Place at, Color colour,
                        std::string_view sprite = "") const;
    /// A label widget.
    Text& Label(std::string name, GameObject& parent, Place at, std::string_view text, int fontSize,
                TextAnchor align = TextAnchor::MiddleCenter, Color colour = Color::white()) const;
    /// A round button with a caption; tapping it calls `handler` of `hub` (when given).
    /// A round button; the fight's buttons (by their names) also carry an icon.
    GameObject& RoundButton(std::string name, GameObject& parent, Place at, Color colour,
                            std::string_view caption, Ref<UIControl> hub = nullptr,
                            HubHandler handler = nullptr) const;
    /// A full-screen panel of `colour` with a title line, hidden until the hub shows it.
    GameObject& Panel(std::string name, GameObject& parent, Color colour, std::string_view title,
                      Text** titleOut = nullptr) const;
};

}  // namespace drav::content::level
