// The whole road of a shot in one headless level: the auto-aim holds a dummy, raising the
// weapon turns the player to it, the held fire button shoots it down and its drops appear.

#include "tests/combat/actions_level.h"
#include "tests/combat/range_scene.h"

#include "core/settings_game.h"
#include "platform/anim/animation_player.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

constexpr float kFrame = 1.0f / 30;

TEST(ShootingRange, RaiseTowardTheHeldDummyFireUntilItDiesAndItsDropsAppear) {
    test::ActionsLevel<UIControl> level;
    UIControl& h = level.hub;
    Scene& scene = level.engine.scene();
    SettingsGame& settings = scene.Find("Settings")->AddComponent<SettingsGame>();
    settings.CountMonster = 3;
    GameObject& ground = scene.CreateObject("Terrain_Land");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {200, 1, 200};

    // A fan of five auto-aim rays at chest height, 30 degrees apart at the ends.
    GameObject& body = *h.player.get();
    Ref<GameObject>* origins[] = {&h.see_target, &h.see_target2, &h.see_target3, &h.see_target4,
                                  &h.see_target5};
    for (int n = 0; n < 5; ++n) {
        GameObject& origin = scene.CreateObject("see_target" + std::to_string(n + 1), &body);
        origin.transform().SetLocalPosition({0, 1.3f, 0});
        origin.transform().SetLocalEulerAngles({0, -30.0f + 15.0f * n, 0});
        *origins[n] = &origin;
        h.tester.push_back({0, 0, 1});
    }

    // The dummy 8 m away, 30 degrees to the right, facing the player: only ray 5 meets it.
    GameObject& dummy = *level.engine.templates().Instantiate(
        scene, "TargetDummy", {8 * 0.5f, 0, 8 * 0.8660254f}, Quaternion::Euler(0, 210, 0));
    Ref<GameObject> corpse = dummy;
    auto& health = *dummy.GetComponent<HeathController>();

    // The pistol's muzzle at chest height, held 7 degrees left of the view and tipped down
    // against the rise of its ray, so that after the auto-aim turn it points at the chest.
    Weapon& pistol = level.Right();
    GameObject& muzzle = scene.CreateObject("ShootPoint", h.pistol.get());
    muzzle.transform().SetLocalPosition({0, 1.3f, 0});
    muzzle.transform().SetLocalEulerAngles({5.710593f, -7, 0});
    pistol.shootPoint = &muzzle;
    pistol.min_damage = 10;
    h.speed_fire_pistol = 0.25f;
    h.Pistol = true;

    level.Frames(1, kFrame);
    ASSERT_TRUE(h.see5);
    EXPECT_FALSE(h.see || h.see2 || h.see3 || h.see4);
    EXPECT_EQ(h.Monster_selected.get()->name, "Pozvonok");

    h.READY();
    EXPECT_NEAR(body.transform().eulerAngles().y, 30 + 7, 0.01f);

    // Seven chest hits of 15 each, then the drop roll: ammunition 2 m to one side, coins
    // 3 m to the other.
    for (int shot = 0; shot < 7; ++shot) level.engine.random().Script({0, 0.5, 15});
    level.engine.random().Script({99, 2, 4242, 3, 777});
    h.fire_nows();
    int frames = 0;
    while (health.health > 0 && frames < 300) {
        level.Frames(1, kFrame);
        ++frames;
    }
    h.fire_stop();
    EXPECT_FLOAT_EQ(health.health, 100 - 7 * 15);
    EXPECT_EQ(frames, 6 * 8 + 1);  // a shot every 0.25 s, the first at once
    EXPECT_EQ(pistol.currentBullets, 30 - 7);
    EXPECT_EQ(h.Ammo->text, "23 / 75");
    EXPECT_EQ(level.engine.random().scriptedLeft(), 0u);

    EXPECT_EQ(settings.CountMonster, 2);
    EXPECT_EQ(dummy.transform()
                  .Find("monster_v3")
                  ->gameObject()
                  .GetComponent<AnimationPlayer>()
                  ->currentState(),
              "N_DIE");
    GameObject* ammo = scene.Find("Ammo_4242");
    GameObject* coins = scene.Find("Coins_777");
    ASSERT_NE(ammo, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_NEAR(ammo->transform().position().x, dummy.transform().position().x + 2, 1e-3f);
    EXPECT_NEAR(coins->transform().position().x, dummy.transform().position().x - 3, 1e-3f);

    level.Frames(15 * 30 + 2, kFrame);
    EXPECT_FALSE(corpse);
    EXPECT_NE(scene.Find("Ammo_4242"), nullptr);  // the drops stay for the player
}

}  // namespace
}  // namespace drav
