/*
 * Builds the title screen in code and registers its builder with the engine's scene manager. The
 * builder changes the current render settings, then creates a camera with falling snow, a canvas
 * with a tinted backdrop and centred text lines, and last the object that carries `Scene_One`.
 * Before it returns it has the scene manager prepare scene 1, if that index is registered.
 */
#include "content/startup/startup_scene.h"

#include "content/templates/widget_parts.h"
#include "menu/scene_one.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>

namespace drav::content {

namespace {

// All lines share a 1200-unit box at x 0 with centred text, so lines of different length keep one
// common axis.
Text& TitleLine(Scene& scene, GameObject& canvas, const char* name, float y, float height,
                std::string text, int size, Color colour) {
    Text& line = LabelWidget(scene, name, canvas, {0, y}, {1200, height}, text, size);
    line.alignment = TextAnchor::MiddleCenter;
    line.color = colour;
    return line;
}

}  // namespace

void BuildStartupScene(Scene& scene) {
    RenderSettings& env = RenderSettings::Current();
    env.fog = false;
    env.ambientLight = {0.3f, 0.32f, 0.4f, 1};

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::Bytes(10, 14, 28);
    // Snow drifting down in front of the camera.
    GameObject& snow = scene.CreateObject("Snow", &cam);
    // The emitter is a child of the camera, so this offset is relative to it; the 90 degree turn
    // below points the emission downwards.
    snow.transform().SetLocalPosition({0, 6, 8});
    snow.transform().SetLocalEulerAngles({90, 0, 0});
    auto& flakes = snow.AddComponent<ParticleSystem>();
    flakes.loop = true;
    flakes.duration = 3;
    flakes.rateOverTime = 90;
    // With 90 flakes a second, about 540 are alive once the flow is steady. At 1.6 units a second
    // a flake covers 9.6 units, from 6 above the camera to 3.6 below it.
    flakes.startLifetime = 6;
    flakes.startSpeed = 1.6f;
    flakes.startSize = 0.1f;
    flakes.look = ParticleLook::Snowflake;
    flakes.burstCount = 120;

    GameObject& canvas = scene.CreateObject("Title");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& glow = FillWidget(scene, "Backdrop", canvas);
    auto& shade = glow.AddComponent<Image>();
    shade.sprite = Sprite("gradient");
    shade.color = Color::Bytes(40, 70, 120, 160);
    Text& title = TitleLine(scene, canvas, "Game_Title", 60, 140, "DRAV-617", 110,
                            Color::Bytes(235, 240, 250));
    title.fontStyle = FontStyle::Bold;
    TitleLine(scene, canvas, "Subtitle", -30, 50, "The signal from the observation post was lost",
              26, Color::Bytes(170, 190, 215));
    TitleLine(scene, canvas, "Loading", -200, 40, "Loading...", 22, Color::Bytes(140, 150, 170));

    scene.CreateObject("Scene_One").AddComponent<Scene_One>();
    // The menu's scene is built behind the title, a little each frame, so that its load
    // after the title's 3 s only awakens it.
    SceneManager& scenes = Engine::Current().scenes();
    // The check lets the title be built even when nothing is registered under index 1.
    if (scenes.Has(1)) scenes.Prepare(1);
}

void RegisterStartupScene(Engine& engine) {
    engine.scenes().Register(kStartupBuildIndex, std::string(kStartupSceneName), BuildStartupScene);
}

}  // namespace drav::content
