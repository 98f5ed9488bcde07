// A monster from the template on a real navigation mesh: it walks up to the player and
// strikes, a pistol shot to its head puts it in pain, and a killing shot ends its hunt.

#include "tests/monsters/monster_level.h"

#include "combat/heath_controller.h"
#include "core/settings_game.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "tests/combat/range_scene.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

constexpr float kStep = 1.0f / 30;

TEST(MonsterHunt, WalksUpStrikesFlinchesFromAHeadShotAndDiesFromAnother) {
    MonsterLevel level;
    Scene& scene = level.engine.scene();
    TempDir cache;
    level.engine.Service<NavMeshService>().cacheDirectory = cache.Path();
    SettingsGame& settings = scene.Find("Settings")->AddComponent<SettingsGame>();
    settings.CountMonster = 1;
    GameObject& ground = scene.CreateObject("Terrain_Land");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {120, 1, 120};

    Monster& m = level.AddMonster(30, {0, 0});  // the slow walk
    Ref<GameObject> body = m.gameObject();
    MonsterAttack& attack = MonsterLevel::Attack(m);
    int frames = 0;
    while (!m.stoped && frames < 30 * 30) {
        level.engine.Step(kStep);
        ++frames;
    }
    ASSERT_TRUE(m.stoped) << "the monster never came within striking range";
    float d =
        Vector3::Distance(m.transform().position(), level.hub.player.get()->transform().position());
    EXPECT_LT(d, 5);
    EXPECT_GT(frames, 3 * 30);  // it walked 25 m, it did not jump there
    EXPECT_TRUE(attack.now_attack);
    EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, 0);
    for (int i = 0; i < 30 && level.hub.heath == 100; ++i) level.engine.Step(kStep);
    EXPECT_LT(level.hub.heath, 100);  // the blow landed

    // The pistol's muzzle a little below and in front of the head; its ray rises 1 in 10.
    Weapon& pistol = level.Right();
    GameObject& muzzle = scene.CreateObject("ShootPoint");
    Vector3 head = m.transform().Find("monster_v3/Bone.063_end")->position();
    muzzle.transform().SetPosition(head - Vector3{0, 0.2f, 2});
    pistol.shootPoint = muzzle;
    pistol.hitParticles = {"Blood"};
    pistol.hitParticlesHead = {"HeadPiece"};
    level.engine.random().Script({0, 0.5, 0, 10});  // ray offsets, the head holds, damage
    pistol.Fire(false);
    EXPECT_TRUE(m.Shot);
    EXPECT_EQ(MonsterLevel::Model(m).currentState(), "N_pain_04");
    auto& health = *body.get()->GetComponent<HeathController>();
    EXPECT_FLOAT_EQ(health.health, 100 - 25);

    level.engine.Step(kStep);
    pistol.fireTimer = pistol.fireRate;
    level.engine.random().Script({0, 0.5, 0, 200, 0});  // ..., no drop
    pistol.Fire(false);
    EXPECT_TRUE(health.dead());
    EXPECT_EQ(settings.CountMonster, 0);
    level.engine.Step(kStep);
    EXPECT_EQ(body.get()->GetComponent<Monster>(), nullptr);
    EXPECT_EQ(body.get()->GetComponent<NavMeshAgent>(), nullptr);
    auto& model =
        *body.get()->transform().Find("monster_v3")->gameObject().GetComponent<AnimationPlayer>();
    EXPECT_EQ(model.currentState(), "N_DIE");
}

}  // namespace
}  // namespace drav::test
