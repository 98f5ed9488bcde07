/*
 * Turns finger positions into joystick placement and a stick vector, holding no state of its own.
 * The corner returned by PlaceUnder has to be kept by the caller and passed to StickOf with the
 * same background size, since both offset by half of it.
 */
#include "player/joystick_parts.h"

#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace drav::joystick_parts {

void Find(const Ref<GameObject>& background, Ref<GameObject>& knob, Ref<Image>& backgroundImg,
          Ref<Image>& knobImg) {
    GameObject* bg = background.get();
    if (!bg) return;
    // A background without children leaves `knob` as the caller passed it, and the image lookup
    // below then uses that object.
    if (bg->transform().childCount() > 0) knob = &bg->transform().GetChild(0)->gameObject();
    backgroundImg = bg->GetComponent<Image>();
    if (GameObject* k = knob.get()) knobImg = k->GetComponent<Image>();
}

Vector2 SizeOf(const Ref<Image>& img) {
    Image* i = img.get();
    RectTransform* rt = i ? i->rectTransform() : nullptr;
    return rt ? rt->sizeDelta : Vector2{};
}

Vector2 PlaceUnder(const Ref<GameObject>& background, Vector2 screen, Vector2 backgroundSize) {
    if (GameObject* bg = background.get()) {
        // Integer halves of the screen: the canvas origin sits on that pixel.
        int halfW = Screen::width() / 2, halfH = Screen::height() / 2;
        bg->transform().SetLocalPosition(
            {screen.x - static_cast<float>(halfW), screen.y - static_cast<float>(halfH), 0});
    }
    return screen - backgroundSize * 0.5f;
}

Vector2 StickOf(Vector2 screen, Vector2 corner, Vector2 backgroundSize, float factor) {
    // Adding the half size back recovers the touch-down point. With a width of 200 and a press at
    // x 500 the corner is 400; a finger at 510 has travelled 10, which factor 20 turns into 1.
    Vector2 travel = screen - corner - backgroundSize * 0.5f;
    return {factor * travel.x / backgroundSize.x, factor * travel.y / backgroundSize.y};
}

void PlaceKnob(const Ref<Image>& knob, Vector2 stick, Vector2 backgroundSize) {
    Image* i = knob.get();
    if (RectTransform* rt = i ? i->rectTransform() : nullptr)
        rt->SetAnchoredPosition({stick.x * backgroundSize.x / 3, stick.y * backgroundSize.y / 3});
}

}  // namespace drav::joystick_parts
