#pragma once

// Small levels for the player controls. The screen is 1281 × 721 pixels, so its integer
// middle is x = 640, y = 360; the canvas covers it, centred, one unit per pixel.

#include "player/view_controller.h"
#include "tests/store/store_test_support.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {

inline constexpr int kScreenW = 1281;
inline constexpr int kScreenH = 721;
inline constexpr int kMidX = kScreenW / 2;  // 640: taken by neither controller
inline constexpr float kFrame = 0.02f;
inline constexpr float kJoySize = 200;  // both joystick backgrounds are 200 × 200

/// A settings store in a fresh temporary folder, removed afterwards.
class TempStore {
  public:
    explicit TempStore(Engine& engine) { engine.Service<PrefsService>().Open(dir_.Path()); }

  private:
    TempDir dir_;
};

/// A widget under `parent` with a RectTransform of `size` and an image.
inline GameObject& MakeImage(Scene& scene, std::string name, GameObject& parent, Vector2 size) {
    GameObject& obj = scene.CreateObject(std::move(name), &parent);
    obj.AddComponent<RectTransform>().sizeDelta = size;
    obj.AddComponent<Image>();
    return obj;
}

/// The look half: the canvas with the look joystick and the player with its
/// `ViewController`, on a settings store of its own.
class TouchRig : public testing::Test {
  protected:
    TouchRig() {
        engine.SetInputBackend(&input);
        input.SetScreen(kScreenW, kScreenH);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        viewBg = &MakeImage(scene, "ViewJoystick", *canvas, {kJoySize, kJoySize});
        MakeImage(scene, "Knob", *viewBg, {80, 80});
        player = &scene.CreateObject("Player");
        player->tag = "Player";
        view = &player->AddComponent<ViewController>();
        view->viewJoystickObj = viewBg;
    }

    /// Knob's anchored position of a joystick background.
    static Vector2 KnobOf(GameObject& bg) {
        return bg.transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<RectTransform>()
            ->anchoredPosition();
    }
    /// Fingers down, moved and lifted, one frame each.
    void Press(int finger, Vector2 at) {
        input.Press(finger, at);
        engine.Step(kFrame);
    }
    void MoveTo(int finger, Vector2 at) {
        input.MoveTo(finger, at);
        engine.Step(kFrame);
    }
    void Release(int finger) {
        input.Release(finger);
        engine.Step(kFrame);
    }

    Engine engine;
    TempStore store{engine};
    ScriptedInput input;
    Scene& scene = engine.scene();
    GameObject* canvas = nullptr;
    GameObject* viewBg = nullptr;
    GameObject* player = nullptr;
    ViewController* view = nullptr;
};

}  // namespace drav::test
