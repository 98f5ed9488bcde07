/*
 * Tests damage, death, drops and severed pieces on a target dummy in a small range scene. Hits
 * enter through a part's ShotAim or straight through ApplyDamage, and the tests then look at the
 * health, the level's monster count, the dummy's components and the objects left in the scene.
 * Drop rolls are scripted before the fatal hit, because death draws its random values at once, in
 * a fixed order. Table tests build a fresh engine and scene for each case, since a dummy can die
 * just once.
 */
#include "tests/combat/range_scene.h"

#include "combat/shot_aim.h"
#include "core/ui_control.h"
#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

// An eighth of a second is exact in binary, so summed frames hit limits such as 0.5 s, 3 s and 15
// s without rounding error.
constexpr float kFrame = 0.125f;

class HealthTest : public testing::Test {
  protected:
    // A step of zero length lets the scene's components start without using up any time.
    HealthTest() { engine.Step(0); }

    ShotAim& Receiver(const char* part) { return *range.Part(part).GetComponent<ShotAim>(); }
    AnimationPlayer& Model() {
        return *range.dummy->transform()
                    .Find("monster_v3")
                    ->gameObject()
                    .GetComponent<AnimationPlayer>();
    }
    // Finds objects by name prefix and leaves out those already marked for destruction, which may
    // still be in the scene's list.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* g : range.scene.objects())
            if (g->name.rfind(name, 0) == 0 && !g->destroyRequested()) out.push_back(g);
        return out;
    }

    // Declaration order matters: the range is built on the engine, and the two references below
    // are bound to the finished range. They do not follow an object's lifetime, so tests that
    // outlast a removal hold a Ref instead.
    Engine engine;
    RangeScene range{engine};
    HeathController& health = *range.health;
    TargetDummyBehaviour& dummy = *range.behaviour;
};

TEST_F(HealthTest, ZoneReactionsReachTheBehaviourAndSeveringHidesThePiece) {
    struct Case {
        const char* part;
        void (*hit)(ShotAim&);
        // Pointer to the counter this hit should raise, so one loop can check different counters.
        int TargetDummyBehaviour::*tally;
        bool hidesPiece;
    };
    const Case cases[] = {
        {"Bone.063_end", [](ShotAim& s) { s.ShotHead(0); }, &TargetDummyBehaviour::headHits, false},
        {"Bone.063_end", [](ShotAim& s) { s.ShotHead(1); }, &TargetDummyBehaviour::headHits, true},
        {"Bone.038", [](ShotAim& s) { s.ShotNog(); }, &TargetDummyBehaviour::legHits, false},
        {"ruka_02", [](ShotAim& s) { s.ShotRuka2(1); }, &TargetDummyBehaviour::rightArmHits, true},
        {"Bone.031", [](ShotAim& s) { s.ShotRuka1(0); }, &TargetDummyBehaviour::leftArmHits, false},
        {"Bone.031", [](ShotAim& s) { s.ShotRuka1(1); }, &TargetDummyBehaviour::leftArmHits, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Engine fresh;
        RangeScene r(fresh);
        fresh.Step(0);
        c.hit(*r.Part(c.part).GetComponent<ShotAim>());
        EXPECT_EQ(r.behaviour->*c.tally, 1);
        // With the expected counter at 1, a sum of 1 proves that the other three stayed at 0.
        EXPECT_EQ(r.behaviour->headHits + r.behaviour->legHits + r.behaviour->rightArmHits +
                      r.behaviour->leftArmHits,
                  1);
        EXPECT_EQ(r.Part(c.part)
                      .transform()
                      .Find(std::string(c.part) + "_piece")
                      ->gameObject()
                      .activeSelf(),
                  !c.hidesPiece);
        EXPECT_FLOAT_EQ(r.health->health, 100);  // reactions carry no damage
    }
}

TEST_F(HealthTest, AHitThatLeavesExactlyZeroKills) {
    struct Case {
        float health, damage;
        bool dies;
    };
    // The dummy starts from the given health: 10 - 10 and 0.5 - 0.5 land exactly on zero and kill,
    // while 10 - 9.5 leaves 0.5 and does not. 10 - 25 covers damage beyond what is left.
    for (Case c :
         {Case{10, 10, true}, Case{10, 9.5f, false}, Case{10, 25, true}, Case{0.5f, 0.5f, true}}) {
        SCOPED_TRACE(std::to_string(c.health) + " - " + std::to_string(c.damage));
        Engine fresh;
        RangeScene r(fresh);
        fresh.Step(0);
        r.health->health = c.health;
        fresh.random().Script({0});  // no drop
        r.dummy->transform()
            .Find("monster_v3/Pozvonok")
            ->gameObject()
            .GetComponent<ShotAim>()
            ->Shot(c.damage);
        EXPECT_EQ(r.health->dead(), c.dies);
        // The range starts with five live monsters, so a death leaves four.
        EXPECT_EQ(r.level->CountMonster, c.dies ? 4 : 5);
        EXPECT_EQ(r.dummy->GetComponent<Rigidbody>() != nullptr, c.dies);
        // The dummy that survives has no death to roll for, so its scripted value must not linger.
        fresh.random().ClearScript();
    }
}

TEST_F(HealthTest, EachDeathCountsOneKillForTheLevelAndTheLastingTotal) {
    UIControl& hub = range.scene.CreateObject("UI").AddComponent<UIControl>();
    // The total lives in the preferences and may already hold kills, so the test compares against
    // its starting value.
    const int before = Prefs::GetInt("Kill");
    engine.random().Script({0});
    health.ApplyDamage(100);
    health.ApplyDamage(100);  // the corpse hit again is not a second kill
    EXPECT_EQ(hub.CountKill, 1);
    EXPECT_EQ(Prefs::GetInt("Kill"), before + 1);
}

TEST_F(HealthTest, DeathTurnsTheMonsterIntoAFallingCorpseRemovedAfter15Seconds) {
    Physics::SetGravity({0, 0, 0});  // the push alone moves the body
    // These handles turn false once their object is gone, which lets the test ask about things the
    // death removes.
    Ref<GameObject> blip = range.dummy->transform().Find("RadarPoint")->gameObject();
    Ref<GameObject> corpse = range.dummy;
    Ref<NavMeshAgent> agent = &range.dummy->AddComponent<NavMeshAgent>();
    engine.random().Script({0});
    health.ApplyDamage(100);

    EXPECT_EQ(range.level->CountMonster, 4);
    Rigidbody* body = range.dummy->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    // An impulse changes velocity by impulse over mass, and with gravity at zero nothing else adds
    // to it. The check comes before the first step, so the push must have been applied within
    // ApplyDamage.
    EXPECT_NEAR(body->velocity().y, 1 / body->mass, 1e-4f);  // the impulse (0, 1, 0)
    EXPECT_EQ(range.dummy->GetComponent<MonsterBehaviour>(), nullptr);
    EXPECT_EQ(Model().currentState(), "N_DIE");
    engine.Step(kFrame);
    EXPECT_FALSE(blip);
    EXPECT_FALSE(agent);  // a corpse no longer walks
    EXPECT_TRUE(corpse);

    // Starts at 1 for the step already taken above. The limit of 1000 ends the loop if the corpse
    // is never removed.
    int frames = 1;
    while (corpse && frames < 1000) {
        engine.Step(kFrame);
        ++frames;
    }
    // 15 / 0.125 = 120 frames, counted from the death.
    EXPECT_EQ(frames, static_cast<int>(15 / kFrame));
}

TEST_F(HealthTest, DropsLandBesideTheCorpseWithNamesThatParseBackAsNumbers) {
    struct Case {
        int roll;
        bool ammo, coins;
    };
    const float ammoNumber = 1234567, coinNumber = 8371.25f;
    // The rolls sit on both sides of each threshold: up to 59 nothing drops, from 60 to 79
    // ammunition alone, from 80 both boxes.
    for (Case c : {Case{0, false, false}, Case{59, false, false}, Case{60, true, false},
                   Case{79, true, false}, Case{80, true, true}, Case{99, true, true}}) {
        SCOPED_TRACE(c.roll);
        Engine fresh;
        RangeScene r(fresh);
        r.dummy->transform().SetPosition({3, 0, 2});
        fresh.Step(0);
        // Values are drawn in this order: the roll, the ammunition's offset and number, then the
        // coins' offset and number. A roll of 60 uses the first three, so ClearScript at the end
        // discards the rest.
        fresh.random().Script({static_cast<double>(c.roll), 4, ammoNumber, 9, coinNumber});
        r.health->ApplyDamage(1000);

        std::vector<GameObject*> ammo, coins;
        for (GameObject* g : r.scene.objects()) {
            if (g->name.starts_with("Ammo_")) ammo.push_back(g);
            if (g->name.starts_with("Coins_")) coins.push_back(g);
        }
        ASSERT_EQ(ammo.size(), c.ammo ? 1u : 0u);
        ASSERT_EQ(coins.size(), c.coins ? 1u : 0u);
        if (c.ammo) {
            EXPECT_EQ(ammo[0]->name, "Ammo_1234567");
            // Skips the five characters of "Ammo_". Both test numbers are exact as floats, so a
            // digit lost in the name would show.
            EXPECT_FLOAT_EQ(std::stof(ammo[0]->name.substr(5)), ammoNumber);
            EXPECT_EQ(ammo[0]->transform().position(), (Vector3{3 + 4, 0, 2}));  // positive x side
            EXPECT_EQ(ammo[0]->transform().rotation(), Quaternion::identity());
        }
        if (c.coins) {
            EXPECT_EQ(coins[0]->name, "Coins_8371.25");
            EXPECT_FLOAT_EQ(std::stof(coins[0]->name.substr(6)), coinNumber);
            EXPECT_EQ(coins[0]->transform().position(), (Vector3{3 - 9, 0, 2}));  // negative x side
        }
        fresh.random().ClearScript();
    }
}

TEST_F(HealthTest, DropNamesUseTheShortFormOfTheNumber) {
    struct Case {
        float number;
        const char* name;
    };
    // Names carry up to seven significant digits, without trailing zeros or an exponent: 9999999
    // stays whole, while 1234567.75 needs nine digits and is rounded to 1234568.
    for (Case c : {Case{1, "Ammo_1"}, Case{9999999, "Ammo_9999999"}, Case{123.5f, "Ammo_123.5"},
                   Case{1234567.75f, "Ammo_1234568"}}) {
        Engine fresh;
        RangeScene r(fresh);
        fresh.Step(0);
        // 60 is the lowest roll that drops ammunition, and it drops no coins, so three values are
        // enough.
        fresh.random().Script({60, 1, c.number});
        r.health->ApplyDamage(1000);
        GameObject* box = r.scene.Find(c.name);
        ASSERT_NE(box, nullptr) << c.name;
    }
}

// A corpse stays hittable for its 15 s, but it dies once: a hit on it does not lower the
// live count again, roll for more drops or restart its removal.
TEST_F(HealthTest, ACorpseHitAgainDoesNotDieAgain) {
    Ref<GameObject> corpse = range.dummy;
    // Taken before the fatal shot, because the fixture's plain reference cannot tell that the
    // behaviour has been removed.
    Ref<TargetDummyBehaviour> behaviour = &dummy;
    engine.random().Script({99, 1, 11, 1, 12});
    Receiver("Pozvonok").Shot(150);
    EXPECT_EQ(range.level->CountMonster, 4);
    // A roll of 99 drops both boxes and so uses up all five values.
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    engine.Run(8, kFrame);  // 1 s later

    // Fresh values are laid out as bait: a second death would draw from them, so five left over
    // proves that no roll took place.
    engine.random().Script({99, 2, 21, 2, 22});
    for (const char* part : {"Pozvonok", "Bone.038", "Bone.063_end"}) Receiver(part).Shot(30);
    Receiver("Bone.063_end").ShotHead(1);  // no behaviour left to react to it
    EXPECT_EQ(range.level->CountMonster, 4);
    EXPECT_EQ(engine.random().scriptedLeft(), 5u);
    EXPECT_EQ(Named("Ammo_").size(), 1u);
    EXPECT_EQ(Named("Coins_").size(), 1u);
    EXPECT_FALSE(behaviour);  // removed by the death
    engine.random().ClearScript();

    // 8 + 111 = 119 frames, or 14.875 s; the next step completes 15 s. Had the later hits
    // restarted the removal, the corpse would still be there at that point.
    engine.Run(111, kFrame);  // 14.875 s after the death
    EXPECT_TRUE(corpse);
    engine.Step(kFrame);
    EXPECT_FALSE(corpse);
}

TEST_F(HealthTest, SeveredHeadJumpsThenIsPushedDownFromHalfASecondToThree) {
    GameObject& piece = *engine.templates().Instantiate(range.scene, "HeadPiece", {0, 50, 0},
                                                        Quaternion::identity());
    Rigidbody& body = *piece.GetComponent<Rigidbody>();
    // Without gravity, velocity changes come from the piece's own pushes alone.
    body.useGravity = false;
    engine.Step(kFrame);  // first frame: the upward push, timer 0.125
    EXPECT_NEAR(body.velocity().y, 10, 1e-3f);
    engine.Run(3, kFrame);  // timer 0.5: not yet
    EXPECT_NEAR(body.velocity().y, 10, 1e-3f);
    // From 0.625 to 2.875 in steps of 0.125 there are 19 frames, each taking 1 off the upward
    // speed: 10 - 19 = -9. Both ends, 0.5 and 3, are excluded.
    engine.Run(19, kFrame);  // 0.625 to 2.875: one push down each frame
    EXPECT_NEAR(body.velocity().y, 10 - 19, 1e-3f);
    engine.Run(4, kFrame);  // from 3 on, no more
    EXPECT_NEAR(body.velocity().y, 10 - 19, 1e-3f);
}

}  // namespace
}  // namespace drav::test
