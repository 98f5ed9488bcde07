/*
 * Builds HUD widgets as scene objects from a few small steps. Box and Fill create the object and
 * its rectangle, Picture and Label put an image or text on it, and RoundButton and Panel combine
 * these into finished controls. The kit keeps nothing but the scene reference; the objects are
 * made in that scene under the given parent.
 */
#include "content/level/hud_parts.h"

#include "content/templates/widget_parts.h"
#include "core/ui_control.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace drav::content::level {

GameObject& HudKit::Box(std::string name, GameObject& parent, Place at) const {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // Both anchors and the pivot share one point, so the size stays fixed and the offset is
    // measured from matching points. With kTopRight and offset {-20, -20}, the widget's top right
    // corner lies 20 units in from the parent's on both axes.
    rt.anchorMin = rt.anchorMax = rt.pivot = at.anchor;
    rt.sizeDelta = at.size;
    rt.SetAnchoredPosition(at.offset);
    return o;
}

GameObject& HudKit::Fill(std::string name, GameObject& parent) const {
    return FillWidget(scene, std::move(name), parent);
}

Image& HudKit::Picture(GameObject& widget, Color colour, std::string_view sprite) const {
    auto& img = widget.AddComponent<Image>();
    img.color = colour;
    img.sprite = Sprite(std::string(sprite));
    return img;
}

GameObject& HudKit::Picture(std::string name, GameObject& parent, Place at, Color colour,
                            std::string_view sprite) const {
    GameObject& o = Box(std::move(name), parent, at);
    Picture(o, colour, sprite);
    return o;
}

Text& HudKit::Label(std::string name, GameObject& parent, Place at, std::string_view text,
                    int fontSize, TextAnchor align, Color colour) const {
    auto& label = Box(std::move(name), parent, at).AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.alignment = align;
    label.color = colour;
    return label;
}

namespace {

// The icon a button of the fight carries, by the button's name; none for the others.
std::string_view IconOfButton(std::string_view button) {
    struct Entry {
        std::string_view button, icon;
    };
    // Names must match exactly, including case, and the icons must be names from HudSpriteImages.
    // The returned view points at a string literal, so it outlives this local table.
    constexpr Entry kIcons[] = {{"btn_F", "icon_fire"},        {"btn_R", "icon_reload"},
                                {"btn_ready", "icon_raise"},   {"Run", "icon_run"},
                                {"btn_switch", "icon_switch"}, {"btn_take", "icon_take"}};
    for (const Entry& e : kIcons)
        if (e.button == button) return e.icon;
    return {};
}

}  // namespace

GameObject& HudKit::RoundButton(std::string name, GameObject& parent, Place at, Color colour,
                                std::string_view caption, Ref<UIControl> hub,
                                HubHandler handler) const {
    // `name` is moved from here, which is why the icon lookup further down reads o.name instead.
    GameObject& o = Box(std::move(name), parent, at);
    Image& face = Picture(o, colour, "circle");
    auto& button = o.AddComponent<Button>();
    // The button works through the same image that draws its face.
    button.targetGraphic = &face;
    if (handler) button.onClick.AddListener(hub, handler);
    // The caption scales with the shorter side: a 90 by 90 button gives 20, and the icon branch
    // below cuts that to 12.
    int size = static_cast<int>(std::min(at.size.x, at.size.y) / 4.5f);
    // The buttons of the fight carry an icon over a smaller caption: readable at a glance.
    std::string_view icon = IconOfButton(o.name);
    // Without an icon the caption's box fills the button. With one it is a strip below the centre,
    // leaving the upper part to the icon.
    GameObject& words =
        icon.empty()
            ? Fill("Text", o)
            : Box("Text", o,
                  {anchor::kCentre, {0, -at.size.y * 0.26f}, {at.size.x * 0.9f, at.size.y * 0.3f}});
    if (!icon.empty()) {
        GameObject& mark =
            Box("Icon", o,
                {anchor::kCentre, {0, at.size.y * 0.1f}, {at.size.x * 0.42f, at.size.y * 0.42f}});
        // The icon lies over the face, so it is taken out of hit testing and a tap on it still
        // reaches the button.
        Picture(mark, Color::white(), icon).raycastTarget = false;
        size = static_cast<int>(size * 0.62f);
    }
    Text& label = words.AddComponent<Text>();
    label.text = std::string(caption);
    label.fontSize = size;
    label.fontStyle = FontStyle::Bold;
    label.alignment = TextAnchor::MiddleCenter;
    label.resizeTextForBestFit = true;  // long captions of other languages shrink to fit
    label.resizeTextMinSize = 9;
    label.resizeTextMaxSize = size;
    return o;
}

GameObject& HudKit::Panel(std::string name, GameObject& parent, Color colour,
                          std::string_view title, Text** titleOut) const {
    GameObject& panel = Fill(std::move(name), parent);
    Picture(panel, colour);
    // The title sits under the dialog box at the top, which a line of dialog may hold
    // while the panel is up, and over the panel's buttons in the middle.
    Text& heading = Label("Title", panel, {anchor::kCentre, {0, 62}, {900, 50}}, title, 40);
    heading.fontStyle = FontStyle::Bold;
    // Hands out a pointer to the text inside the panel, for callers that change the title later;
    // the scene object keeps ownership.
    if (titleOut) *titleOut = &heading;
    // Hidden last, once the title is in place, so showing it later takes only SetActive(true).
    panel.SetActive(false);
    return panel;
}

}  // namespace drav::content::level
