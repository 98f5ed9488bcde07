// The fixed joystick widget: its direction from the finger's place on the background,
// through the real pointer routing of the canvas.
#include "player/move_joystick.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

// Each case presses, drags and releases one finger through whole engine steps, checking the
// direction after each stage. Screen x maps to the direction's x and screen y to its z.
TEST(MoveJoystick, DirectionFromTheFingerOnACornerPivotedBackground) {
    struct Case {
        const char* name;
        Vector2 pivot, anchored;  // both backgrounds cover screen (240, 60) to (440, 260)
        Vector2 press, drag;
        Vector3 atPress, atDrag;
    };
    const float d = 0.89442719f, h = 0.44721360f;  // (2, 1) normalised
    // The finger's offset from the pivot is divided by the size 200, doubled, then shifted by -1,
    // or by +1 for the upper-right pivot. A drag to (540, 260) from the corner (240, 60) gives
    // (1.5, 1), then (2, 1), which is normalised because it is longer than 1. From the upper-right
    // pivot, (290, 210) gives (-0.75, -0.25), then (-0.5, 0.5), which is short enough to stay as
    // it is.
    const Case cases[] = {
        {"lower-left pivot", {0, 0}, {-400, -300}, {340, 160}, {440, 160}, {0, 0, 0}, {1, 0, 0}},
        {"lower-left pivot, past the corner",
         {0, 0},
         {-400, -300},
         {240, 60},
         {540, 260},
         {-1 / 1.41421356f, 0, -1 / 1.41421356f},
         {d, 0, h}},
        {"upper-right pivot",
         {1, 1},
         {-200, -100},
         {340, 160},
         {290, 210},
         {0, 0, 0},
         {-0.5f, 0, 0.5f}},
        // A centred pivot is offset as if pivoted on the lower-left corner.
        {"centred pivot",
         {0.5f, 0.5f},
         {-300, -200},
         {340, 160},
         {440, 260},
         {-1 / 1.41421356f, 0, -1 / 1.41421356f},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh engine and input per case keep a finger or widget of one case out of the next.
        Engine engine;
        ScriptedInput input;
        engine.SetInputBackend(&input);
        input.SetScreen(1280, 720);
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        GameObject& bg = engine.scene().CreateObject("Joystick", &canvas);
        RectTransform& rt = bg.AddComponent<RectTransform>();
        rt.pivot = c.pivot;
        rt.sizeDelta = {200, 200};
        rt.SetAnchoredPosition(c.anchored);
        bg.AddComponent<Image>();
        GameObject& knob = engine.scene().CreateObject("Knob", &bg);
        RectTransform& knobRt = knob.AddComponent<RectTransform>();
        knobRt.sizeDelta = {60, 60};
        // The knob rests over the background's centre, so it is left out of raycasts and a press
        // there hits the background's own image.
        knob.AddComponent<Image>().raycastTarget = false;
        MoveJoystick& stick = bg.AddComponent<MoveJoystick>();
        engine.Step(kFrame);
        EXPECT_EQ(stick.InputDirection, Vector3{}) << c.name;

        auto near = [&](Vector3 got, Vector3 want, const char* when) {
            EXPECT_NEAR(got.x, want.x, 1e-5f) << c.name << " " << when;
            // The height is compared exactly, since the stick only ever points within the x-z
            // plane.
            EXPECT_EQ(got.y, 0) << c.name << " " << when;
            EXPECT_NEAR(got.z, want.z, 1e-5f) << c.name << " " << when;
        };
        input.Press(0, c.press);
        engine.Step(kFrame);
        near(stick.InputDirection, c.atPress, "press");
        input.MoveTo(0, c.drag);
        engine.Step(kFrame);
        near(stick.InputDirection, c.atDrag, "drag");
        // The slack allows for rounding in the normalised length.
        EXPECT_LE(stick.InputDirection.magnitude(), 1 + 1e-6f);
        // The knob travels a third of the background size at full stick: direction (1, 0, 0) puts
        // it at x = 66.67.
        EXPECT_NEAR(knobRt.anchoredPosition().x, c.atDrag.x * 200 / 3, 1e-3f) << c.name;
        EXPECT_NEAR(knobRt.anchoredPosition().y, c.atDrag.z * 200 / 3, 1e-3f) << c.name;

        // Lifting the finger must clear both the direction and the knob's offset, even when the
        // drag ended outside the background.
        input.Release(0);
        engine.Step(kFrame);
        EXPECT_EQ(stick.InputDirection, Vector3{}) << c.name;
        EXPECT_EQ(knobRt.anchoredPosition(), Vector2{}) << c.name;
    }
}

}  // namespace
}  // namespace drav
