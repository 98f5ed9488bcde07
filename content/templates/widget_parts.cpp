/*
 * Builds UI objects in layers: a base call creates an object with a sized and placed rectangle,
 * and the image and label calls add their component to it.
 */
#include "content/templates/widget_parts.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace drav::content {

GameObject& Widget(Scene& scene, std::string name, GameObject* parent, Vector2 position,
                   Vector2 size) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return o;
}

GameObject& FillWidget(Scene& scene, std::string name, GameObject& parent) {
    GameObject& o = Widget(scene, std::move(name), &parent, {0, 0}, {0, 0});
    StretchWithMargins(o, 0, 0, 0, 0);
    return o;
}

void StretchWithMargins(GameObject& widget, float left, float right, float top, float bottom) {
    auto* rt = widget.GetComponent<RectTransform>();
    // An existing rectangle is reused, so this works on both fresh and already placed widgets.
    if (!rt) rt = &widget.AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors on opposite corners the size is relative to the parent's: margins of 10
    // left and 30 right give -40, so a parent 200 wide leaves 160.
    rt->sizeDelta = {-(left + right), -(top + bottom)};
    // The position is that of the pivot: for the same margins and a pivot of 0.5 it is 10 - 20 =
    // -10, which puts the widget at 10 to 170. Vertically the bottom margin leads, as y points up.
    rt->SetAnchoredPosition(
        {left - rt->pivot.x * (left + right), bottom - rt->pivot.y * (top + bottom)});
}

Image& ImageWidget(Scene& scene, std::string name, GameObject* parent, Vector2 position,
                   Vector2 size, Color colour) {
    auto& image = Widget(scene, std::move(name), parent, position, size).AddComponent<Image>();
    image.color = colour;
    return image;
}

Text& LabelWidget(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                  Vector2 size, std::string_view text, int fontSize) {
    auto& label = Widget(scene, std::move(name), &parent, position, size).AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleLeft;
    return label;
}

}  // namespace drav::content
