#include "combat/heath_controller.h"
#include "content/templates/monster.h"
#include "content/templates/monster_parts.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "monsters/enemu_create.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "tests/support/game_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drav::test {
namespace {

constexpr float kFrame = 0.125f;
constexpr int kSettleFrames = 121;  // 15.125 s: past the 15 s of settling

// In an engine set up as the game's: a floor (left out of the navigation mesh: these
// monsters stand where they are made), the player, the level settings and spawners dropped
// onto the floor.
struct SpawnLevel : GameEngine {
    Scene& scene = engine.scene();
    GameObject& player = scene.CreateObject("Player");
    GameObject& settingsObj = scene.CreateObject("Settings");
    SettingsGame& settings = settingsObj.AddComponent<SettingsGame>();

    SpawnLevel() {
        GameObject& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& ground = floor.AddComponent<BoxCollider>();
        ground.size = {3000, 1, 3000};
        ground.navMeshStatic = false;
        player.tag = "Player";
        settings.min_timer_create = 10;
        settings.max_timer_create = 20;
        settings.min_monster_hp = 40;
        settings.max_monster_hp = 70;
        settings.limit_monster = 2;
    }
    EnemuCreate& Spawner(const char* name, Vector3 at) {
        return AddMonsterSpawner(scene, name, at + Vector3{0, 1, 0}, player, settingsObj);
    }
    /// Puts the player `distance` metres from the spawner along +Z, at its height.
    void PlayerAt(const EnemuCreate& spawner, float distance) {
        Vector3 s = spawner.transform().position();
        player.transform().SetPosition({s.x, s.y, s.z + distance});
    }
    std::vector<GameObject*> Monsters() const {
        std::vector<GameObject*> out;
        for (GameObject* g : scene.objects())
            if (g->name.rfind("Monster_", 0) == 0 && !g->destroyRequested()) out.push_back(g);
        return out;
    }
};

TEST(Spawner, CopiesTheWaveNumbersThenSettlesFor15SecondsBeforeItArms) {
    SpawnLevel level;
    EnemuCreate& spawner = level.Spawner("Spawn_1", {0, 0, 0});
    level.PlayerAt(spawner, 500);  // in the band all along
    level.engine.Step(kFrame);
    EXPECT_EQ(spawner.min_time, 10);
    EXPECT_EQ(spawner.max_time, 20);
    EXPECT_EQ(spawner.min_monster_hp, 40);
    EXPECT_EQ(spawner.max_monster_hp, 70);
    EXPECT_EQ(spawner.limit_monsters, 2);

    level.engine.Run(kSettleFrames - 2, kFrame);  // 15 s
    EXPECT_FALSE(spawner.Start_now);
    EXPECT_NE(spawner.gameObject().GetComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(spawner.transform().position().y, 0.25f, 0.05f);  // settled on the floor
    level.engine.Step(kFrame);
    EXPECT_TRUE(spawner.Start_now);
    EXPECT_FLOAT_EQ(spawner.random, 1);
    EXPECT_FLOAT_EQ(spawner.create, 0);  // the arming frame counts nothing
    EXPECT_EQ(spawner.gameObject().GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(spawner.gameObject().GetComponent<Collider>(), nullptr);
}

TEST(Spawner, CountsOnlyWhileThePlayerIsStrictlyInsideTheBand) {
    struct Case {
        float distance;
        bool counts;
    };
    const Case cases[] = {{100, false},   {399.5f, false}, {400, false},    {400.5f, true},
                          {699.5f, true}, {700, false},    {700.5f, false}, {-550, true}};
    SpawnLevel level;
    EnemuCreate& spawner = level.Spawner("Spawn_1", {0, 0, 0});
    level.PlayerAt(spawner, 100);
    level.engine.Run(kSettleFrames, kFrame);
    ASSERT_TRUE(spawner.Start_now);
    spawner.random = 1000;  // no attempt during the table
    for (Case c : cases) {
        SCOPED_TRACE(c.distance);
        level.PlayerAt(spawner, c.distance);
        float before = spawner.create;
        level.engine.Step(kFrame);
        EXPECT_FLOAT_EQ(spawner.create - before, c.counts ? kFrame : 0);
    }
}

TEST(Spawner, TheFirstAttemptComesASecondIntoTheBandAndMakesANamedScaledMonster) {
    SpawnLevel level;
    EnemuCreate& spawner = level.Spawner("Spawn_1", {30, 0, -40});
    level.PlayerAt(spawner, 100);
    level.engine.Run(kSettleFrames, kFrame);
    level.PlayerAt(spawner, 450);
    level.engine.Run(8, kFrame);  // create at 1, not above it
    EXPECT_TRUE(level.Monsters().empty());

    level.engine.random().Script({0.8, 4321.5, 55, 12});  // scale, name, health, next delay
    level.engine.Step(kFrame);
    std::vector<GameObject*> made = level.Monsters();
    ASSERT_EQ(made.size(), 1u);
    GameObject& m = *made[0];
    EXPECT_EQ(m.name, "Monster_4321.5");
    EXPECT_EQ(spawner.track.get(), &m);
    EXPECT_EQ(m.transform().position(), spawner.transform().position());
    EXPECT_EQ(m.transform().rotation(), Quaternion::identity());
    EXPECT_EQ(m.transform().localScale(), Vector3::one() * 0.8f);
    EXPECT_FLOAT_EQ(m.GetComponent<HeathController>()->health, 55);
    EXPECT_EQ(level.settings.CountMonster, 1);
    EXPECT_FLOAT_EQ(spawner.random, 12);
    EXPECT_FLOAT_EQ(spawner.create, 0);
}

TEST(Spawner, AtTheCapAttemptsDrawNewDelaysAndMakeNothingUntilAMonsterDies) {
    SpawnLevel level;
    level.settings.min_timer_create = 1;
    level.settings.max_timer_create = 3;
    level.settings.CountMonster = 2;  // at the cap of 2 from the start
    EnemuCreate& spawner = level.Spawner("Spawn_1", {0, 0, 0});
    level.PlayerAt(spawner, 500);
    level.engine.Run(kSettleFrames + 8, kFrame);  // create at 1
    level.engine.random().Script({2});
    level.engine.Step(kFrame);  // the lost attempt
    EXPECT_TRUE(level.Monsters().empty());
    EXPECT_FLOAT_EQ(spawner.random, 2);
    EXPECT_FLOAT_EQ(spawner.create, 0);
    level.engine.Run(80, kFrame);  // 10 s of attempts
    EXPECT_TRUE(level.Monsters().empty());
    EXPECT_EQ(level.settings.CountMonster, 2);

    level.settings.CountMonster = 1;  // one of the two died elsewhere
    level.engine.Run(40, kFrame);
    EXPECT_EQ(level.Monsters().size(), 1u);
    EXPECT_EQ(level.settings.CountMonster, 2);
}

TEST(Spawner, SpawnersOfTheLevelShareOneCap) {
    SpawnLevel level;
    level.settings.min_timer_create = 1;
    level.settings.max_timer_create = 2;
    level.settings.limit_monster = 3;
    std::vector<EnemuCreate*> spawners;
    for (int i = 0; i < 4; ++i)
        spawners.push_back(&level.Spawner(("Spawn_" + std::to_string(i)).c_str(),
                                          {static_cast<float>(i) * 20, 0, 0}));
    level.player.transform().SetPosition({30, 0, 500});
    level.engine.Run(kSettleFrames, kFrame);
    int most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        level.engine.Step(kFrame);
        EXPECT_LE(level.settings.CountMonster, 3);
        most = std::max(most, static_cast<int>(level.Monsters().size()));
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(level.settings.CountMonster, 3);

    // A death makes room for exactly one more.
    level.engine.random().Script({0});  // no drop
    level.Monsters()[0]->GetComponent<HeathController>()->ApplyDamage(1000);
    level.engine.random().ClearScript();
    EXPECT_EQ(level.settings.CountMonster, 2);
    level.engine.Run(40, kFrame);
    EXPECT_EQ(level.settings.CountMonster, 3);
    int alive = 0;
    for (GameObject* g : level.Monsters()) alive += !g->GetComponent<HeathController>()->dead();
    EXPECT_EQ(alive, 3);
}

// A spawned monster carries the level's settings and hub objects for its death: the live
// count drops on the settings, and the kill counts on the hub only while the hub is shown,
// as when the death looks both up by name.
TEST(Spawner, AMonstersDeathCountsOnTheLevelObjectsItsSpawnerHandedOver) {
    struct Case {
        bool hubShown;
        int kills;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.hubShown);
        SpawnLevel level;
        GameObject& ui = level.scene.CreateObject("UI");
        UIControl& hub = ui.AddComponent<UIControl>();
        hub.SetEnabled(false);  // it only lends its kill count here
        EnemuCreate& spawner = level.Spawner("Spawn_1", {0, 0, 0});
        level.PlayerAt(spawner, 500);
        level.engine.Run(kSettleFrames + 8, kFrame);  // armed, create at 1
        level.engine.Step(kFrame);
        ASSERT_EQ(level.Monsters().size(), 1u);
        HeathController& health = *level.Monsters()[0]->GetComponent<HeathController>();
        EXPECT_EQ(health.levelSettings.get(), &level.settingsObj);
        EXPECT_EQ(health.levelHub.get(), &ui);

        ui.SetActive(c.hubShown);
        level.engine.random().Script({0});  // no drop
        health.ApplyDamage(1000);
        level.engine.random().ClearScript();
        EXPECT_EQ(level.settings.CountMonster, 0);
        EXPECT_EQ(hub.CountKill, c.kills);
    }
}

}  // namespace
}  // namespace drav::test
