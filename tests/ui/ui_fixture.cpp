/*
 * Builds the engine, canvas and widgets that the UI tests share, and turns a tap into two engine
 * frames, since press and release must be seen separately.
 */
#include "tests/ui/ui_fixture.h"

namespace drav::test {

UiFixture::UiFixture() {
    input.SetScreen(1280, 720);
    engine.SetInputBackend(&input);
    // Set directly as well, so that layout read before the first Step() already has the screen
    // size.
    engine.input().screenWidth = 1280;
    engine.input().screenHeight = 720;
    canvas = &MakeCanvas("Canvas");
    root = &canvas->gameObject();
}

Canvas& UiFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& o = engine.scene().CreateObject(name);
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    o.AddComponent<GraphicRaycaster>();
    return c;
}

GameObject& UiFixture::Widget(const std::string& name, Vector2 at, Vector2 size,
                              GameObject* parent) {
    GameObject& o = engine.scene().CreateObject(name, parent ? parent : root);
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    o.AddComponent<Image>();
    return o;
}

Button& UiFixture::CountingButton(const std::string& name, Vector2 at, int& clicks,
                                  GameObject* parent) {
    auto& b = Widget(name, at, {100, 100}, parent).AddComponent<Button>();
    // The counter is held by reference and must outlive the button, or at least its last click.
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

void UiFixture::Tap(int finger, Vector2 at) {
    input.Press(finger, at);
    Step();
    input.Release(finger);
    Step();
}

}  // namespace drav::test
