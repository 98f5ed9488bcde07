#include "content/missions/mission_parts.h"
#include "content/motions/helicopter_motions.h"
#include "missions/generate.h"
#include "missions/holicopter.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

TEST(MissionParts, EquipsTheLevelsOwnGenerators) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& player = scene.CreateObject("Player");
    GameObject& ui = scene.CreateObject("UI");
    GameObject& language = scene.CreateObject("Language");
    content::MissionLinks links{player, ui, language};
    const int codes[][2] = {{2, 3}, {4, 7}, {5, 8}, {6, 9}};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        GameObject& unit = scene.CreateObject("0" + std::to_string(n));
        unit.AddComponent<generate>();  // the level's unit already carries a bare one
        GameObject& point = scene.CreateObject("Generator", &unit);
        generate& g = content::EquipGenerator(unit, n, links, point);
        EXPECT_EQ(unit.GetComponents<generate>().size(), 1u);
        EXPECT_EQ(&g, unit.GetComponent<generate>());
        EXPECT_EQ(g.generate_n, codes[n - 1][0]);
        EXPECT_EQ(g.generate_out, codes[n - 1][1]);
        EXPECT_EQ(g.UIControl.get(), &ui);
        EXPECT_EQ(g.Player.get(), &player);
        EXPECT_EQ(g.Generator.get(), &point);
    }
}

/// A helicopter model equipped for a pad at the origin.
struct Flight {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& body = scene.CreateObject("Vertolet");
    content::HelicopterParts parts;

    explicit Flight(Vector3 parkedAt) {
        body.transform().SetPosition(parkedAt);
        GameObject& top = scene.CreateObject("Top", &body);
        GameObject& tail = scene.CreateObject("Tail", &body);
        parts = content::EquipHelicopter(body, top, tail, {0, 0, 0});
        engine.Step(0);
    }
    void Play(const char* clip) { body.GetComponent<ClipPlayer>()->Play(clip); }
    Vector3 At() const { return body.transform().position(); }
};

TEST(MissionParts, HelicopterFliesItsClips) {
    // Parked at the camp 100 m off: it flies in from there and lands on the pad.
    Flight parked({100, 0, 0});
    EXPECT_TRUE(parked.parts.topRotor->GetComponent<holicopter>() != nullptr);
    EXPECT_TRUE(parked.parts.tailRotor->GetComponent<holicopter>()->OS);
    parked.Play("scene");
    parked.engine.Step(0.01f);
    EXPECT_LT(Vector3::Distance(parked.At(), {100, 0, 0}), 0.1f);
    parked.engine.Run(200, 0.1f);  // 20 s: landed
    EXPECT_LT(parked.At().magnitude(), 0.01f);
    // Taking off: up and away from where it stands.
    parked.Play("scene_end");
    parked.engine.Run(30, 0.1f);
    EXPECT_GT(parked.At().y, 5);
    parked.engine.Run(300, 0.1f);
    EXPECT_GT(parked.At().magnitude(), 120);

    // Standing on the pad: it flies in from the default approach and circles over the pad.
    Flight onPad({0, 0, 0});
    onPad.Play("scene");
    onPad.engine.Step(0.01f);
    EXPECT_GT(onPad.At().magnitude(), 200);
    onPad.Play("scene_2");
    for (int i = 0; i < 50; ++i) {
        onPad.engine.Step(0.5f);
        Vector3 p = onPad.At();
        EXPECT_NEAR(std::hypot(p.x, p.z), 45, 0.01f);
        EXPECT_NEAR(p.y, 35, 0.01f);
    }
}

}  // namespace
}  // namespace drav::test
