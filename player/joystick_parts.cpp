#include "player/joystick_parts.h"

#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace drav::joystick_parts {

void Find(const Ref<GameObject>& background, Ref<GameObject>& knob, Ref<Image>& backgroundImg,
          Ref<Image>& knobImg) {
    GameObject* bg = background.get();
    if (!bg) return;
    if (bg->transform().childCount() > 0) knob = &bg->transform().GetChild(0)->gameObject();
    backgroundImg = bg->GetComponent<Image>();
    if (GameObject* k = knob.get()) knobImg = k->GetComponent<Image>();
}

Vector2 SizeOf(const Ref<Image>& img) {
    Image* i = img.get();
    RectTransform* rt = i ? i->rectTransform() : nullptr;
    return rt ? rt->sizeDelta : Vector2{};
}

void PlaceUnder(const Ref<GameObject>& background, Vector2 screen) {
    GameObject* bg = background.get();
    if (!bg) return;
    // Integer halves of the screen: the canvas origin sits on that pixel.
    int halfW = Screen::width() / 2, halfH = Screen::height() / 2;
    bg->transform().SetLocalPosition(
        {screen.x - static_cast<float>(halfW), screen.y - static_cast<float>(halfH), 0});
}

void PlaceKnob(const Ref<Image>& knob, Vector2 stick, Vector2 backgroundSize) {
    Image* i = knob.get();
    if (RectTransform* rt = i ? i->rectTransform() : nullptr)
        rt->SetAnchoredPosition({stick.x * backgroundSize.x / 3, stick.y * backgroundSize.y / 3});
}

}  // namespace drav::joystick_parts
