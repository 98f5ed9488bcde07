// The frame-time overlay: its smoothing and the label it draws.
#include "player/fps.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav {
namespace {

TEST(FPS, SmoothsTheFrameTimeAndLabelsItInTheUpperLeft) {
    Engine engine;
    ScriptedInput input;
    engine.SetInputBackend(&input);
    input.SetScreen(1281, 721);
    FPS& fps = engine.scene().CreateObject("FPS").AddComponent<FPS>();

    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(fps.smoothDelta, 0.002f);
    FPS::Label first = fps.OverlayLabel();
    EXPECT_EQ(first.text, "2.0 ms (500 fps)");
    // The rectangle is the screen width by 2H div 30; the font Fontsize × H div 30.
    EXPECT_EQ(first.rect, (Rect{0, 0, 1281, 48}));
    EXPECT_EQ(first.fontSize, 48);
    EXPECT_EQ(first.alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(first.color, Color::white());

    engine.Run(9, 0.02f);
    EXPECT_NEAR(fps.smoothDelta, 0.02f * (1 - std::pow(0.9f, 10.0f)), 1e-6f);
    engine.Run(300, 0.02f);
    EXPECT_EQ(fps.OverlayLabel().text, "20.0 ms (50 fps)");
    engine.Run(300, 1.0f / 30);
    EXPECT_EQ(fps.OverlayLabel().text, "33.3 ms (30 fps)");

    fps.Fontsize = 3;
    fps.TextColor = Color::red();
    input.SetScreen(800, 600);
    engine.Step(1.0f / 30);
    FPS::Label resized = fps.OverlayLabel();
    EXPECT_EQ(resized.rect, (Rect{0, 0, 800, 40}));
    EXPECT_EQ(resized.fontSize, 60);
    EXPECT_EQ(resized.color, Color::red());
}

}  // namespace
}  // namespace drav

namespace drav {
namespace {

TEST(FPS, ItsLabelIsOnTheOverlayForTheFrameItWasMadeIn) {
    Engine engine;
    engine.scene().CreateObject("FPS").AddComponent<FPS>();
    engine.Step(0.02f);
    auto* overlay = engine.FindService<OverlayService>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->labels().size(), 1u);  // one per frame, not one more each frame
    engine.Step(0.02f);
    ASSERT_EQ(overlay->labels().size(), 1u);
    EXPECT_NE(overlay->labels()[0].text.find(" ms ("), std::string::npos);
}

}  // namespace
}  // namespace drav
