#pragma once

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {

/// An engine with scripted touches on a 1280 × 720 screen and one hit-testing canvas.
/// Canvas point (0, 0) is screen point (640, 360).
class UiFixture : public testing::Test {
  protected:
    UiFixture();

    static constexpr Vector2 kCentre{640, 360};
    static constexpr float kFrame = 0.02f;

    /// A canvas on a new root object, drawing and hit-testing.
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0);
    /// An object with a RectTransform of `size` at canvas position `at` (relative to the
    /// parent's centre) and a white Image, under `parent` (the main canvas by default).
    GameObject& Widget(const std::string& name, Vector2 at, Vector2 size = {100, 100},
                       GameObject* parent = nullptr);
    /// A widget with a Button counting its clicks into `clicks`.
    Button& CountingButton(const std::string& name, Vector2 at, int& clicks,
                           GameObject* parent = nullptr);

    /// A screen point for canvas point `p` of the main canvas (scale 1).
    static Vector2 Screen(Vector2 p) { return kCentre + p; }
    void Step() { engine.Step(kFrame); }
    /// Finger down at `at`, one frame, up, one frame.
    void Tap(int finger, Vector2 at);

    Engine engine;
    ScriptedInput input;
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

}  // namespace drav::test
