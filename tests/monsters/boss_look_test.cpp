#include "combat/shot_aim.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "tests/monsters/monster_level.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace drav::test {
namespace {

class BossLookTest : public ::testing::Test, public MonsterLevel {};

// The hit zones of a creature by name: their world height, for comparing two bodies.
std::map<std::string, float> Zones(GameObject& monster) {
    std::map<std::string, float> out;
    for (ShotAim* zone : monster.scene().FindObjectsOfType<ShotAim>())
        if (zone->Monster.get() == &monster)
            out[zone->gameObject().name] = zone->transform().position().y;
    return out;
}

// Dressed as the boss, the creature keeps every hit zone by name with its receiver, stands
// half again as tall, and a shot level with the boss's head finds its head zone: the
// colliders grew with the body.
TEST_F(BossLookTest, KeepsEveryZoneTallerAndShootable) {
    Monster& common = AddMonster(10);
    Monster& boss = AddMonster(10);
    common.transform().SetPosition({-30, 0, 10});
    DressAsBoss(boss.gameObject());
    engine.Step(0);
    std::map<std::string, float> before = Zones(common.gameObject()),
                                 after = Zones(boss.gameObject());
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, height] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_NEAR(after[name], height * 1.5f, 0.02f) << name;
    }
    Vector3 head{boss.transform().position().x, after["Bone.063_end"], 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(head, {0, 0, 1}, hit, 30));
    ASSERT_TRUE(hit.gameObject());
    EXPECT_EQ(hit.gameObject()->name, "Bone.063_end");
    EXPECT_EQ(hit.gameObject()->tag, "monster");
    // The boss wears horns the common creature has not.
    int horns = 0;
    for (MeshRenderer* r : engine.scene().FindObjectsOfType<MeshRenderer>())
        horns += r->gameObject().name == "Horn";
    EXPECT_EQ(horns, 2);
}

}  // namespace
}  // namespace drav::test
