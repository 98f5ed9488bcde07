// Runs on a real GL context (Mesa llvmpipe under Xvfb in CI), once as desktop GL 3.3 core
// and once as OpenGL ES 3.0, the dialect phones use.
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/quality_settings.h"
#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_mesh.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>

namespace drav::render {
namespace {

constexpr int kW = 320, kH = 240;

class GlRenderTest : public ::testing::TestWithParam<GlDialect> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        bool es = GetParam() == GlDialect::Gles300;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("gl test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        engine = std::make_unique<Engine>();
        engine->scenes().Register(0, "T", [](Scene&) {});
        engine->scenes().LoadSceneNow(0);
        QualitySettings::SetQualityLevel(5);  // full resolution: pixels map 1:1
        GameObject& cam = engine->scene().CreateObject("Cam");
        camera = &cam.AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        GameObject& sun = engine->scene().CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 20, 0});
        sun.AddComponent<Light>(LightType::Directional);
        renderer = std::make_unique<Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->Init(GetParam(), TextEngine::DefaultFontDirs(), &error)) << error;
    }
    void TearDown() override {
        renderer.reset();
        engine.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    MeshRenderer& Box(Vector3 at, Color c, int layer = 0) {
        GameObject& o = engine->scene().CreateObject("Box");
        o.layer = layer;
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(MeshKind::Box, c);
    }
    Image Draw() {
        renderer->RenderFrame(GraphicsWorld::Current(), kW, kH);
        return renderer->ReadScreen(kW, kH);
    }
    static bool Reddish(const std::uint8_t* p) {
        return p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_P(GlRenderTest, EveryShaderCompilesAndLinks) {
    for (const ShaderSource& s : AllShaders()) {
        GlProgram p;
        std::string error;
        EXPECT_TRUE(p.Build(s, GetParam(), &error)) << error;
    }
}

TEST_P(GlRenderTest, DrawsWhatTheCameraSeesAndHonoursMaskAndFarClip) {
    MeshRenderer& box = Box({0, 0, 5}, Color::red());
    EXPECT_TRUE(Reddish(Draw().At(kW / 2, kH / 2)));

    box.gameObject().layer = 9;
    camera->cullingMask = ~(1u << 9);
    Image masked = Draw();
    EXPECT_FALSE(Reddish(masked.At(kW / 2, kH / 2)));
    camera->cullingMask = 0xFFFFFFFFu;

    box.transform().SetPosition({0, 0, 40});
    box.transform().SetLocalScale({4, 4, 4});
    camera->farClipPlane = 20;
    EXPECT_FALSE(Reddish(Draw().At(kW / 2, kH / 2)));
    camera->farClipPlane = 100;
    EXPECT_TRUE(Reddish(Draw().At(kW / 2, kH / 2)));

    // To the camera's right in the world is the right of the picture.
    box.transform().SetPosition({3, 0, 10});
    box.transform().SetLocalScale({1, 1, 1});
    Image side = Draw();
    EXPECT_FALSE(Reddish(side.At(kW / 2, kH / 2)));
    EXPECT_TRUE(Reddish(side.At(kW / 2 + 55, kH / 2)));
}

TEST_P(GlRenderTest, TextureOffsetScrollsTheTexture) {
    // A checker wall face-on; shifting by one checker square swaps light and dark.
    MeshRenderer& wall = Box({0, 0, 4}, Color::white());
    wall.transform().SetLocalScale({8, 8, 0.1f});
    wall.texture = "checker";
    wall.receiveShadows = false;
    auto brightness = [](const Image& img, int x, int y) {
        return img.At(x, y)[0] + img.At(x, y)[1];
    };
    auto flipped = [&](const Image& a, const Image& b) {
        int n = 0;  // of 300 sample points
        for (int y = kH / 4; y < 3 * kH / 4; y += 8)
            for (int x = kW / 4; x < 3 * kW / 4; x += 8)
                n += std::abs(brightness(a, x, y) - brightness(b, x, y)) > 40;
        return n;
    };
    Image before = Draw();
    EXPECT_EQ(flipped(before, Draw()), 0);
    wall.SetTextureOffset("_MainTex", {0.125f, 0});
    EXPECT_GT(flipped(before, Draw()), 200);  // most points swapped shade
}

TEST_P(GlRenderTest, ThousandsOfObjectsDrawInAFewInstancedCalls) {
    int made = 0;
    for (int x = -15; x < 15; ++x)
        for (int z = 0; z < 50; ++z, ++made) {
            MeshRenderer& r = Box({static_cast<float>(x) * 1.4f, -3, 30 + static_cast<float>(z)},
                                  {0.5f, 0.5f, 0.5f});
            r.mesh = static_cast<MeshKind>(made % 5);  // every primitive kind, mixed
            r.texture = made % 3 == 0 ? "brick" : "";
        }
    ASSERT_EQ(made, 1500);
    for (int i = 0; i < 1500; ++i)
        Box({0, -3, -20.0f - static_cast<float>(i)}, Color::white());  // behind the camera
    Draw();
    const FrameStats& s = renderer->lastStats();
    EXPECT_LE(s.drawCalls, 20);
    EXPECT_GE(s.instances, 1450);  // the whole field is in view
    EXPECT_GE(s.culled, 1400);     // what lies behind is never sent
}

// A few plain boxes are baked into one mesh; when some of them move or change colour
// only their part of it is rewritten. Each step must look exactly as a renderer that
// bakes the whole scene for the first time draws it.
TEST_P(GlRenderTest, BakedCopiesThatMoveOrChangeColourDrawAsAFreshBake) {
    std::array<MeshRenderer*, 4> boxes{
        &Box({-1.5f, 0, 6}, Color::red()), &Box({0, 0, 6}, Color::green()),
        &Box({1.5f, 0, 6}, Color{0, 0, 1}), &Box({0, -1.2f, 6}, Color::white())};
    boxes[3]->transform().SetLocalScale({6, 0.2f, 3});  // a floor that takes their shadows
    struct Step {
        const char* what;
        int box;
        Vector3 to;
        Color colour;
        bool draw;  // false: the next step changes another box before the frame
    };
    const Color yellow{1, 1, 0}, cyan{0, 1, 1};
    const Step steps[] = {
        {"the first moves up", 0, {-1.5f, 1.2f, 6}, Color::red(), true},
        {"the last turns yellow", 2, {1.5f, 0, 6}, yellow, true},
        {"the middle one moves back", 1, {0, 0, 8}, Color::green(), true},
        {"two neighbours move in one frame", 0, {-1, 1, 5}, Color::red(), false},
        {"two neighbours move in one frame", 1, {0.5f, 0.5f, 7}, cyan, true},
    };
    Draw();
    for (const Step& s : steps) {
        boxes[static_cast<std::size_t>(s.box)]->transform().SetPosition(s.to);
        boxes[static_cast<std::size_t>(s.box)]->color = s.colour;
        if (!s.draw) continue;
        Image drawn = Draw();
        Renderer fresh;
        std::string error;
        ASSERT_TRUE(fresh.Init(GetParam(), TextEngine::DefaultFontDirs(), &error)) << error;
        fresh.RenderFrame(GraphicsWorld::Current(), kW, kH);
        EXPECT_TRUE(drawn.rgb == fresh.ReadScreen(kW, kH).rgb) << s.what;
    }
}

// Only casters whose shadow can fall into view go into the shadow map: one behind the
// camera whose shadow falls ahead of it still darkens the floor; one far to the side,
// whose shadow the sunlight carries away until it is past the far clip, is left out and
// changes no pixel.
TEST_P(GlRenderTest, ShadowsFromOutOfViewFallIntoViewAndTheRestAreLeftOut) {
    camera->farClipPlane = 30;
    Box({0, -1.5f, 10}, Color::white()).transform().SetLocalScale({40, 0.2f, 40});
    auto changed = [](const Image& a, const Image& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.rgb.size(); i += 3)
            n += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) > 20;
        return n;
    };
    Image bare = Draw();
    const int bareCasters = renderer->lastStats().shadowCasters;
    struct {
        const char* what;
        Vector3 at;
        bool shadowInView;
    } cases[] = {
        {"behind the camera, high up", {0, 8, -3}, true},
        {"above the view", {0, 8, 6}, true},
        {"far to the right", {30, 0, 6}, false},
    };
    for (const auto& c : cases) {
        MeshRenderer& box = Box(c.at, Color::red());
        box.texture = "brick";  // an instance of its own
        Image with = Draw();
        const int casters = renderer->lastStats().shadowCasters;
        if (c.shadowInView) {
            EXPECT_GT(changed(bare, with), 20) << c.what;
            EXPECT_EQ(casters, bareCasters + 1) << c.what;
        } else {
            EXPECT_EQ(changed(bare, with), 0) << c.what;
            EXPECT_EQ(casters, bareCasters) << c.what;
        }
        box.gameObject().SetActive(false);
    }
}

// The low levels keep shadows only for what stands close in front of the camera; the
// high ones reach far.
TEST_P(GlRenderTest, QualityLevelsChangeWhatIsDrawn) {
    // Textured, so that each stays an instance of its own rather than a share of a baked mesh.
    Box({0, 0, 6}, Color::red()).texture = "brick";
    Box({0, -1.5f, 6}, Color::white()).transform().SetLocalScale({20, 0.2f, 20});
    Box({0, 0, 60}, Color::red()).texture = "brick";  // beyond the low levels' shadows
    QualitySettings::SetQualityLevel(5);
    Draw();
    FrameStats high = renderer->lastStats();
    QualitySettings::SetQualityLevel(2);
    Draw();
    FrameStats low = renderer->lastStats();
    EXPECT_GT(low.shadowCasters, 0);
    EXPECT_GT(high.shadowCasters, low.shadowCasters);
}

// A generated mesh far away or at a cheap level is drawn in a simpler form; close by at
// the best level it is drawn whole, as the sun's map is given a coarser one.
TEST_P(GlRenderTest, GeneratedMeshesFarAwayDrawFewerTriangles) {
    MeshBuilder b;
    b.Paint({0.3f, 0.4f, 0.2f, 0}).Ellipsoid({0, 0, 0}, {0.5f, 0.9f, 0.4f}, 16, 24);
    b.Paint({0.2f, 0.2f, 0.2f, 0}).Box({0, 0.2f, 0.4f}, {0.3f, 0.4f, 0.1f});
    auto mesh = std::make_shared<const MeshData>(b.Build());
    GameObject& o = engine->scene().CreateObject("Figure");
    o.AddComponent<MeshRenderer>().SetMesh(mesh);
    struct Case {
        float distance;
        int level;
    };
    auto drawn = [&](Case c) {
        QualitySettings::SetQualityLevel(c.level);
        o.transform().SetPosition({0, 0, c.distance});
        Draw();
        return renderer->lastStats();
    };
    const FrameStats near = drawn({3, 5});
    EXPECT_EQ(near.triangles, static_cast<long>(mesh->triangleCount()));
    EXPECT_GT(near.shadowTriangles, 0);
    EXPECT_LT(near.shadowTriangles, near.triangles);
    const long far = drawn({60, 5}).triangles, cheapFar = drawn({60, 0}).triangles;
    EXPECT_GT(far, 0);
    EXPECT_LT(far, near.triangles);
    EXPECT_LE(cheapFar, far);
    EXPECT_LT(drawn({12, 0}).triangles, drawn({12, 5}).triangles);
}

// A terrain tile whose near edge is far off is drawn at a coarser step, as its bumps
// allow; one under the camera at the level's own step.
TEST_P(GlRenderTest, FarTerrainTilesDrawAtCoarserSteps) {
    HeightField field = HeightField::Flat(33, 33, {64, 0, 64});
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            field.At(x, z) = 0.05f * static_cast<float>((x * 7 + z * 3) % 5);
    GameObject& tile = engine->scene().CreateObject("Tile");
    tile.AddComponent<MeshRenderer>().SetHeightField(field);
    camera->farClipPlane = 2000;
    auto drawn = [&](float z) {
        tile.transform().SetPosition({-32, -2, z});
        Draw();
        return renderer->lastStats().triangles;
    };
    const long under = drawn(-32), far = drawn(600);
    EXPECT_GE(under, 32L * 32 * 2);
    EXPECT_GT(far, 0);
    EXPECT_LT(far, under);
}

TEST_P(GlRenderTest, CanvasFillsAndTextOfEveryScriptReachTheScreen) {
    const char* labels[] = {"English", "Русский", "日本語", "한국어", "Polski ł"};
    Image blank = Draw();
    renderer->AddCanvasLayer([&](CanvasPainter& p, int, int) {
        p.FillRect({10, 10, 60, 30}, Color::Bytes(20, 200, 40));
        for (int i = 0; i < 5; ++i) {
            TextStyle st;
            st.size = 20;
            p.DrawText(labels[i], {100, 200.0f - 40 * static_cast<float>(i), 200, 30}, st);
        }
        p.PushClip({0, 0, 5, 5});
        p.FillRect({0, 0, 100, 100}, Color::white());  // clipped to a 5-pixel corner
        p.PopClip();
    });
    Image img = Draw();
    const std::uint8_t* green = img.At(40, kH - 25);
    EXPECT_NEAR(green[0], 20, 2);
    EXPECT_NEAR(green[1], 200, 2);
    EXPECT_EQ(img.At(2, kH - 2)[0], 255);
    EXPECT_EQ(img.At(8, kH - 8)[0], blank.At(8, kH - 8)[0]);
    for (int i = 0; i < 5; ++i) {
        int lit = 0;
        int top = kH - (200 - 40 * i + 30);
        for (int y = top; y < top + 30; ++y)
            for (int x = 100; x < 300; ++x) lit += img.At(x, y)[0] > 128 && img.At(x, y)[1] > 128;
        EXPECT_GT(lit, 40) << labels[i];
    }
}

TEST_P(GlRenderTest, SeeThroughObjectsBlendOverWhatIsBehindFarthestFirst) {
    // The shaded colour of each object alone, then the blends the back-to-front order
    // must give: alpha a over what is behind is a × front + (1 − a) × behind.
    MeshRenderer& back = Box({0, 0, 8}, {0.1f, 0.2f, 0.9f});
    back.transform().SetLocalScale({6, 6, 0.1f});
    MeshRenderer& front = Box({0, 0, 4}, {0.9f, 0.15f, 0.1f});
    front.transform().SetLocalScale({1, 1, 0.1f});
    auto pixel = [&] {
        Image img = Draw();
        const std::uint8_t* p = img.At(kW / 2, kH / 2);
        return std::array<float, 3>{float(p[0]), float(p[1]), float(p[2])};
    };
    front.SetEnabled(false);
    std::array<float, 3> behind = pixel();
    front.SetEnabled(true);
    back.SetEnabled(false);
    std::array<float, 3> ahead = pixel();
    std::array<float, 3> black = {0, 0, 0};
    back.SetEnabled(true);

    struct Case {
        const char* what;
        float frontAlpha, backAlpha;
        std::array<float, 3> expect;
    };
    auto mix = [](std::array<float, 3> a, std::array<float, 3> b, float t) {
        return std::array<float, 3>{a[0] * t + b[0] * (1 - t), a[1] * t + b[1] * (1 - t),
                                    a[2] * t + b[2] * (1 - t)};
    };
    const Case cases[] = {
        {"half see-through in front of an opaque one", 0.5f, 1, mix(ahead, behind, 0.5f)},
        {"a quarter covering", 0.25f, 1, mix(ahead, behind, 0.25f)},
        // Both see-through: the far one first over the black background, the near one
        // over that. In the other order the blue would dominate.
        {"two see-through ones in depth order", 0.5f, 0.5f,
         mix(ahead, mix(behind, black, 0.5f), 0.5f)},
    };
    for (const Case& c : cases) {
        front.color.a = c.frontAlpha;
        back.color.a = c.backAlpha;
        std::array<float, 3> got = pixel();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.expect[i], 4) << c.what << " channel " << i;
    }
    // Opaque objects after a see-through one still hide what is behind them.
    front.color.a = 1;
    back.color.a = 1;
    std::array<float, 3> solid = pixel();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(solid[i], ahead[i], 1);
}

TEST_P(GlRenderTest, ACameraRectDrawsOnlyItsPartOfTheScreen) {
    Box({0, 0, 5}, Color::red()).transform().SetLocalScale({20, 20, 1});
    Image full = Draw();
    // A second view over the first: green-cleared, at a quarter of the screen's width and
    // height, seeing only layer 9 (nothing there).
    GameObject& inset = engine->scene().CreateObject("Inset");
    auto& small = inset.AddComponent<Camera>();
    small.depth = 1;
    small.rect = {0.5f, 0.5f, 0.25f, 0.25f};
    small.clearFlags = CameraClearFlags::SolidColor;
    small.backgroundColor = Color::green();
    small.cullingMask = 1u << 9;
    Image both = Draw();
    PixelViewport vp = ToPixels(small.rect, kW, kH);
    ASSERT_EQ(vp.x, kW / 2);
    ASSERT_EQ(vp.width, kW / 4);
    int outsideChanged = 0, insideGreen = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int glY = kH - 1 - y;  // image rows run top-down
            bool inside = x >= vp.x && x < vp.x + vp.width && glY >= vp.y && glY < vp.y + vp.height;
            const std::uint8_t* a = full.At(x, y);
            const std::uint8_t* b = both.At(x, y);
            if (inside)
                insideGreen += b[1] > 200 && b[0] < 40;
            else
                outsideChanged += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        }
    EXPECT_EQ(outsideChanged, 0) << "pixels outside the rect are untouched";
    EXPECT_EQ(insideGreen, vp.width * vp.height);
}

TEST_P(GlRenderTest, AWorldTextBehindAWallIsHidden) {
    camera->gameObject().tag = "MainCamera";
    GameObject& label = engine->scene().CreateObject("Label");
    label.transform().SetPosition({0, 0, 6});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "Chris";
    text.fontSize = 40;
    text.characterSize = 0.05f;
    text.anchor = TextAnchor::MiddleCenter;
    renderer->AddCanvasLayer([this, ui = std::make_shared<UiRenderer>()](
                                 CanvasPainter& p, int w, int h) { ui->Draw(*engine, p, w, h); });
    auto lit = [&] {
        Image img = Draw();
        int n = 0;
        for (int y = kH / 2 - 30; y < kH / 2 + 30; ++y)
            for (int x = kW / 2 - 80; x < kW / 2 + 80; ++x) n += img.At(x, y)[1] > 200;
        return n;
    };
    int open = lit();
    EXPECT_GT(open, 30) << "the label in plain view";
    // A wall of the scenery between the eye and the label; seen, it is dark grey.
    GameObject& wall = engine->scene().CreateObject("Wall");
    wall.transform().SetPosition({0, 0, 3});
    wall.transform().SetLocalScale({4, 4, 0.2f});
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.2f, 0.2f, 0.2f});
    engine->Step(0.02f);
    EXPECT_EQ(lit(), 0) << "hidden behind the wall";
    wall.transform().SetPosition({20, 0, 3});
    engine->Step(0.02f);
    EXPECT_EQ(lit(), open) << "in view again once the wall moves away";
}

INSTANTIATE_TEST_SUITE_P(Dialects, GlRenderTest,
                         ::testing::Values(GlDialect::Desktop330, GlDialect::Gles300),
                         [](const auto& p) {
                             return p.param == GlDialect::Desktop330 ? "GL33" : "GLES3";
                         });

}  // namespace
}  // namespace drav::render
