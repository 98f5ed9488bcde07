// The inspection camera moves by the pointer's travel since the press, not since the
// last frame, and each button drives its own mode.
#include "player/move_camera.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

class MoveCameraTest : public testing::Test {
  protected:
    MoveCameraTest() {
        engine.SetInputBackend(&input);
        input.SetScreen(1000, 500);
        cam.turnSpeed = cam.panSpeed = cam.zoomSpeed = 4;
    }
    Engine engine;
    ScriptedInput input;
    MoveCamera& cam = engine.scene().CreateObject("Inspect").AddComponent<MoveCamera>();
    Transform& t = cam.transform();
};

TEST_F(MoveCameraTest, PanningAddsTheTravelSinceThePressEveryFrame) {
    input.SetMouse({100, 100});
    input.HoldMouseButton(1, true);
    engine.Step(0.02f);
    EXPECT_TRUE(cam.isPanning);
    EXPECT_FALSE(cam.isRotating);
    input.SetMouse({350, 100});  // a quarter of the width
    engine.Step(0.02f);
    engine.Step(0.02f);  // still a quarter away from the press: moves again
    EXPECT_NEAR(t.position().x, 2 * 0.25f * 4, 1e-4);
    input.HoldMouseButton(1, false);
    engine.Step(0.02f);
    EXPECT_FALSE(cam.isPanning);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4);
}

TEST_F(MoveCameraTest, RotatingTurnsAboutWorldUpAndZoomingMovesAlongForward) {
    input.SetMouse({500, 250});
    input.HoldMouseButton(0, true);
    engine.Step(0.02f);
    input.SetMouse({750, 250});  // p.x = 0.25 → 1 degree of yaw per frame
    engine.Step(0.02f);
    EXPECT_NEAR(t.eulerAngles().y, 1.0f, 1e-3);
    input.HoldMouseButton(0, false);
    input.HoldMouseButton(2, true);
    input.SetMouse({0, 0});
    engine.Step(0.02f);        // press: origin here
    input.SetMouse({0, 125});  // p.y = 0.25 → one unit along forward
    engine.Step(0.02f);
    EXPECT_NEAR((t.position() - t.forward()).magnitude(), 0, 1e-3);
}

}  // namespace
}  // namespace drav
