/*
 * Checks the arithmetic that turns anchors, pivot, size, parent scale and canvas scale into screen
 * pixels. Most tests set up a RectTransform and compare its ScreenRect with hand-computed numbers,
 * with y growing upwards from the bottom of the screen. The transform can be read straight after a
 * write, while a new screen size or scaler setting is followed by a Step() before it is checked.
 * The scaler test also taps, to show that touch targets scale along with the drawing.
 */
#include "tests/ui/ui_fixture.h"

#include "platform/ui/canvas_scaler.h"

#include <vector>

namespace drav::test {
namespace {

class RectTransformTest : public UiFixture {};

// Allows a thousandth of a pixel, since the rectangles come out of chained float arithmetic.
void ExpectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheWidgetOnScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect screen;  // pixels, origin bottom-left, on 1280 × 720
    };
    // The size is the anchor span plus sizeDelta, and the anchored position runs from the anchor
    // to the pivot. Top-right case: the anchor (1280, 720) plus (-10, -10) puts the pivot at
    // (1270, 710), and taking off 80 × 40 gives (1190, 670). Margin case: 1280 - 40 is 1240 wide,
    // centred, which leaves 20 at either side.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {590, 335, 100, 50}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {-100, 20},
         {490, 355, 100, 50}},
        {"bottom-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {0, 0},
         {640, 360, 100, 50}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {80, 40},
         {-10, -10},
         {1190, 670, 80, 40}},
        {"stretched over the whole screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1280, 720}},
        {"stretched with a 20 px margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {20, 20, 1240, 680}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 0}, {0, 0, 1280, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = engine.scene().CreateObject(c.what, root);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Set after the anchors and pivot, because the position is measured from them.
        rt.SetAnchoredPosition(c.anchored);
        ExpectRect(rt.ScreenRect(), c.screen);
    }
}

TEST_F(RectTransformTest, ChildrenComposeThroughTheirParents) {
    GameObject& panel = Widget("Panel", {100, 0}, {400, 200});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& child = Widget("Child", {0, 0}, {40, 40}, &panel);
    auto& rt = *child.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};  // the panel's top-right corner
    rt.pivot = {1, 1};
    // Panel: centre (740, 360) on screen, half size on screen 200 × 100, so its top-right
    // corner is (840, 410); the child is 20 × 20 on screen below-left of it.
    ExpectRect(rt.ScreenRect(), {820, 390, 20, 20});
    Vector2 local;
    // The point is 10 pixels left of and below the corner (840, 410). Local units are measured
    // from the child's pivot, which sits on that corner, and the panel's half scale doubles 10
    // pixels to 20 units.
    ASSERT_TRUE(rt.ScreenToLocal({830, 400}, local));
    EXPECT_NEAR(local.x, -20, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
}

TEST_F(RectTransformTest, WritingTheLocalPositionMovesTheWidgetLikeTheAnchoredPosition) {
    // The joystick places its background under the finger through the plain transform.
    GameObject& bg = Widget("Joystick", {0, 0}, {200, 200});
    auto& rt = *bg.GetComponent<RectTransform>();
    // Puts the centre at screen point (300, 100). With centred anchors the local and the anchored
    // position are the same number, and half the size of 200 taken off gives the corner (200, 0).
    bg.transform().SetLocalPosition({300 - 640, 100 - 360, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-340, -260));
    ExpectRect(rt.ScreenRect(), {200, 0, 200, 200});
    rt.SetAnchoredPosition({0, 0});
    EXPECT_EQ(bg.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(RectTransformTest, AnchoredWidgetsFollowTheScreenWhenItsSizeChanges) {
    GameObject& pause = Widget("Pause", {-50, -50}, {60, 60});
    auto& rt = *pause.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    // Repeated because Widget() placed the object while its anchors were still central; now the
    // offset counts from the top-right corner. 1280 - 50 - 30 gives the left edge 1200, and on the
    // 800 wide screen 800 - 50 - 30 gives 720.
    rt.SetAnchoredPosition({-50, -50});
    ExpectRect(rt.ScreenRect(), {1200, 640, 60, 60});
    input.SetScreen(800, 600);
    Step();
    ExpectRect(rt.ScreenRect(), {720, 520, 60, 60});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-50, -50));
}

TEST_F(RectTransformTest, ACanvasScalerScalesTheCanvasAndItsTouchTargets) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        Vector2 reference;
        float match;
        float scale;  // on 1280 × 720
        CanvasScaler::ScreenMatchMode fit = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    };
    constexpr auto kExpand = CanvasScaler::ScreenMatchMode::Expand;
    // Match 0 takes the width ratio and match 1 the height ratio: for 1280 × 360 these are 1 and
    // 2. In between, the ratios are averaged as powers of two. Expand takes the smaller ratio
    // whatever the match: 800 × 600 gives 1.6 and 1.2, hence 1.2.
    const std::vector<Case> cases = {
        {CanvasScaler::ScaleMode::ConstantPixelSize, {800, 600}, 0, 1},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {640, 360}, 0, 2},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 360}, 0, 1},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 360}, 1, 2},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 180}, 0.5f, 2},  // 2^((0 + 2) / 2)
        // Expand keeps the whole reference area in view, whichever side is short.
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0, 1.2f, kExpand},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {2560, 720}, 1, 0.5f, kExpand},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {640, 360}, 0, 2, kExpand},
    };
    auto& scaler = root->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        scaler.screenMatchMode = c.fit;
        Step();
        EXPECT_FLOAT_EQ(canvas->scaleFactor, c.scale);
    }
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    int clicks = 0;
    CountingButton("Scaled", {100, 0}, clicks);  // scale 2: screen centre (840, 360), 200 px wide
    // A raw screen point, as Screen() assumes scale 1. The button now spans x 740 to 940, so 930
    // hits it.
    Tap(0, {930, 360});
    EXPECT_EQ(clicks, 1);
    scaler.SetEnabled(false);  // scaling off: one unit per pixel again
    // Read without a Step: switching the scaler off resets the factor at once. The button shrinks
    // to x 690 to 790, so the same tap misses and the count stays 1.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
    Tap(0, {930, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace drav::test
