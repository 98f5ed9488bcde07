// The level drawn by the real renderer on a virtual display, at a moment that shows the
// moving, see-through and effect parts at once: snow falling ("ShowSnow" on), a monster
// in front of the player with its arms over its head in a strike, blood from a shot that
// hit its chest, and the radar's view with the pings of the sweep. The pictures are
// written to e2e-shots/ in the build folder and checked pixel by pixel.

#include "combat/heath_controller.h"
#include "combat/monster_behaviour.h"
#include "combat/weapon.h"
#include "content/level/level_scene.h"
#include "content/missions/radar_pings.h"
#include "missions/radar_ping.h"
#include "platform/anim/animation_player.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/quality_settings.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/png_image.h"
#include "platform/render/renderer.h"
#include "platform/scene/template_library.h"
#include "platform/store/prefs.h"
#include "tests/e2e/gl_window_test.h"
#include "tests/level/level_fixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace drav::test {
namespace {

constexpr float kFrame = 1.0f / 30;

class EffectsScreenshot : public GlWindowTest {
  protected:
    // A frame of the game: its step, the particles following the effects, no drawing.
    void Step(LevelFixture& level) {
        level.engine.Step(kFrame);
        renderer->particles().Update(level.scene(), level.engine.time().deltaTime);
    }
    render::Image Draw(const char* file) {
        renderer->RenderFrame(GraphicsWorld::Current(), kW, kH);
        render::Image img = renderer->ReadScreen(kW, kH);
        EXPECT_TRUE(render::WritePng(std::string("e2e-shots/") + file, img));
        return img;
    }
};

// A monster standing still at `at`, facing `face`: its chase and navigation are taken
// away, so that the test decides what it plays.
GameObject& StillMonster(LevelFixture& level, Vector3 at, Vector3 face) {
    GameObject& m = *level.engine.templates().Instantiate(
        level.scene(), "Monster", at, Quaternion::LookRotation({face.x, 0, face.z}));
    if (auto* b = m.GetComponent<MonsterBehaviour>()) level.scene().Destroy(*b);
    if (auto* a = m.GetComponent<NavMeshAgent>()) level.scene().Destroy(*a);
    return m;
}

int Count(const render::Image& img, int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) n += test(img.At(x, y));
    return n;
}

TEST_F(EffectsScreenshot, SnowAStrikingMonsterBloodAndTheRadarsPings) {
    LevelFixture level(content::LevelStart{.menu = false, .skipIntro = true});
    Prefs::SetInt("ShowSnow", 1);  // the menu's snow switch, then the level as it starts
    level.engine.scenes().LoadSceneNow(content::kLevelBuildIndex);
    QualitySettings::SetQualityLevel(5);
    for (int i = 0; i < 60; ++i) Step(level);  // snow fills the air

    GameObject& player = *level.At("Player");
    Camera& cam = *level.At("Player/Camera/Main Camera")->GetComponent<Camera>();
    Vector3 ahead = cam.transform().forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    Vector3 feet = player.transform().position();
    GameObject& monster = StillMonster(level, feet + ahead * 5.5f, ahead * -1);
    StillMonster(level, feet + ahead * 70 + Vector3{40, 0, 0}, ahead * -1);  // further off
    for (int i = 0; i < 75; ++i) Step(level);  // the sweep goes round: pings of both

    GameObject& model = monster.transform().Find("monster_v3")->gameObject();
    model.GetComponent<AnimationPlayer>()->Play("N_attack");
    for (int i = 0; i < 7; ++i) Step(level);
    // A shot from the eye into the chest, handled as the weapon in hand handles its hits.
    Vector3 eye = cam.transform().position();
    Vector3 chest = model.transform().Find("Pozvonok")->position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, (chest - eye).normalized(), hit));
    ASSERT_EQ(hit.collider->gameObject().name, "Pozvonok");
    monster.GetComponent<HeathController>()->health = 1000;  // hurt, not killed, by the shot
    Weapon* gun = level.hub().weapon_berreta.get()->GetComponent<Weapon>();
    gun->hitTarget(hit, false);
    for (int i = 0; i < 6; ++i) Step(level);  // 0.43 s into the strike: arms up, blood out

    render::Image shot = Draw("effects.png");

    // The strike: the claws are above the head on the screen.
    Vector3 claw = cam.WorldToScreenPoint(
        model.transform().Find("ruka_02/ruka_02_piece/Claws")->position(), kW, kH);
    Vector3 head =
        cam.WorldToScreenPoint(model.transform().Find("Bone.063_end")->position(), kW, kH);
    EXPECT_GT(claw.y, head.y + 20) << "the arms are up in the wind-up";

    // Blood: dark red round the chest's place on the screen.
    Vector3 c = cam.WorldToScreenPoint(chest, kW, kH);
    int cx = static_cast<int>(c.x), cy = kH - static_cast<int>(c.y);
    int blood = Count(shot, cx - 120, cy - 120, cx + 120, cy + 120, [](const uint8_t* p) {
        return p[0] > 70 && p[0] > 2 * p[1] + 20 && p[0] > 2 * p[2] + 20;
    });
    EXPECT_GT(blood, 60) << "blood pixels round the chest";

    // The radar: its rect holds the dark green view and red pings.
    PixelViewport vp =
        ToPixels(level.At("Player/Radar/Radar_Camera")->GetComponent<Camera>()->rect, kW, kH);
    int top = kH - (vp.y + vp.height), bottom = kH - vp.y;
    int pings = Count(shot, vp.x, top, vp.x + vp.width, bottom,
                      [](const uint8_t* p) { return p[0] > 120 && p[1] < 90 && p[2] < 90; });
    int green = Count(shot, vp.x, top, vp.x + vp.width, bottom,
                      [](const uint8_t* p) { return p[1] > p[0] + 15 && p[1] > p[2] + 10; });
    EXPECT_GT(green, vp.width * vp.height / 3) << "the radar's view is drawn";
    EXPECT_GT(pings, 12) << "red marks on the radar";
    int marks = 0;
    for (RadarPing* ping : level.scene().FindObjectsOfType<RadarPing>())
        marks += ping->gameObject().name.rfind(std::string(content::kRadarPingMonster), 0) == 0;
    EXPECT_GE(marks, 1) << "the sweep left a monster's ping";

    // Snow: the same moment without it has far fewer white specks in the sky.
    auto white = [](const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };
    int flakes = Count(shot, kW / 4, 0, kW * 3 / 4, kH / 3, white);
    level.At("Player/Snow")->SetActive(false);
    Step(level);
    render::Image clear = Draw("effects_no_snow.png");
    int without = Count(clear, kW / 4, 0, kW * 3 / 4, kH / 3, white);
    EXPECT_GT(flakes, without + 100) << "snow in the sky: " << flakes << " vs " << without;
}

}  // namespace
}  // namespace drav::test
