/*
 * Fires a gun at a target dummy and checks damage, severed parts, ammunition, timers, crosshair
 * and effects. Most tests script the random numbers in the order the gun draws them: two for the
 * shot, then those for what the ray meets, so the count left over tells which rules ran. Fire
 * applies damage at once, while timers and effect lifetimes advance with engine steps. Cases in
 * one test usually share the fixture's gun and dummy, which is why loops reset tallies or measure
 * health differences.
 */
#include "tests/combat/range_scene.h"

#include "combat/shot_aim.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace drav::test {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so timer thresholds are not blurred

class WeaponTest : public testing::Test {
  protected:
    WeaponTest() {
        engine.Step(0);  // Awake and Start: the gun's magazine fills
        // High enough that scripted hits do not exhaust it: the three close-combat cases together
        // take 59 + 59 + 73 = 191.
        health.health = 1000;
    }

    /// One Fire call with these random values queued, then the end of the frame.
    void Shoot(std::initializer_list<double> randomValues, bool fight = false) {
        // Values are drawn first in, first out, so the list must follow the gun's own order of
        // draws. The step afterwards also takes 0.125 s off the aim timer.
        engine.random().Script(randomValues);
        gun.Fire(fight);
        engine.Step(kFrame);
    }
    float DamageDealt(float before) const { return before - health.health; }

    // Declaration order matters: the scene is built from the engine, and the references below are
    // read out of the scene. Destruction runs the other way, so the scene goes before its engine.
    Engine engine;
    RangeScene range{engine};
    Weapon& gun = *range.gun;
    HeathController& health = *range.health;
    TargetDummyBehaviour& dummy = *range.behaviour;
};

TEST_F(WeaponTest, DamageRollsCoverTheRangeButNeverItsMaximum) {
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive: 5..6 can give nothing but 5, and 10..13 gives 10, 11 or 12.
    // The body is the target because it adds no bonus, so the damage equals the roll.
    for (Case c : {Case{0, 20}, Case{5, 6}, Case{10, 13}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        gun.min_damage = c.min;
        gun.max_damage = c.max;
        range.AimAt("Pozvonok");
        int lowest = 1 << 30, highest = -1;
        // These rolls are not scripted. If the twenty values of 0..20 are equally likely, 400
        // shots miss a given one with a chance of 0.95^400, about one in a billion.
        for (int shot = 0; shot < 400; ++shot) {
            float before = health.health = 100000;
            // A shot spends a round, so without the refill the magazine would run dry long before
            // 400 shots.
            gun.currentBullets = 30;
            gun.Fire(false);
            int dealt = static_cast<int>(DamageDealt(before));
            lowest = std::min(lowest, dealt);
            highest = std::max(highest, dealt);
        }
        EXPECT_EQ(lowest, c.min);
        EXPECT_EQ(highest, c.max - 1);
    }
}

TEST_F(WeaponTest, HeadAndArmsHoldWith81ChancesIn100AndOtherwiseComeOff) {
    struct Zone {
        const char* part;
        // A pointer to member lets one loop read a different counter for each zone.
        int TargetDummyBehaviour::*tally;
        const char* piece;
        bool logsArmLine;
    };
    const Zone zones[] = {
        {"Bone.063_end", &TargetDummyBehaviour::headHits, "HeadPiece", false},
        {"ruka_02", &TargetDummyBehaviour::rightArmHits, "HandR", true},
        {"Bone.031", &TargetDummyBehaviour::leftArmHits, "HandL", true},
    };
    struct Roll {
        int c;
        bool severs;
    };
    for (const Zone& zone : zones) {
        // Rolls 80 and 81 lie on either side of the boundary, 0 and 99 at the ends of the range.
        for (Roll roll : {Roll{0, false}, Roll{80, false}, Roll{81, true}, Roll{99, true}}) {
            SCOPED_TRACE(std::string(zone.part) + " roll " + std::to_string(roll.c));
            // A severed part loses its collider and receiver for good, so each roll gets its own
            // scene, with whole parts and tallies at zero.
            Engine fresh;
            RangeScene r(fresh);
            fresh.Step(0);
            r.health->health = 1000;
            r.AimAt(zone.part);
            Log::Capture log;
            // After the shot's two values comes the zone roll, then the damage roll of 7. A part
            // that holds costs 7 + 15 = 22, one that comes off 7 + 50 = 57.
            fresh.random().Script({0, 0.5, static_cast<double>(roll.c), 7});
            r.gun->Fire(false);
            fresh.Step(kFrame);

            EXPECT_FLOAT_EQ(1000 - r.health->health, roll.severs ? 57 : 22);
            EXPECT_EQ(r.behaviour->*zone.tally, 1);
            EXPECT_EQ(log.Contains(" POPAL W RUKU"), zone.logsArmLine);
            GameObject& part = r.Part(zone.part);
            EXPECT_EQ(
                part.transform().Find(std::string(zone.part) + "_piece")->gameObject().activeSelf(),
                !roll.severs);
            EXPECT_EQ(part.GetComponent<Collider>() != nullptr, !roll.severs);
            EXPECT_EQ(part.GetComponent<ShotAim>() != nullptr, !roll.severs);
            // Severing hides the piece on the body and puts one loose copy into the scene under
            // its own name.
            EXPECT_EQ(CountNamed(r.scene, zone.piece), roll.severs ? 1 : 0);
            EXPECT_EQ(fresh.random().scriptedLeft(), 0u);
        }
    }
}

TEST_F(WeaponTest, LegAndBodyHitsDealOneRollAndNeverSever) {
    struct Case {
        const char* part;
        int legHits;
        bool logsLegLine;
    };
    for (Case c :
         {Case{"Bone.038", 1, true}, Case{"Pozvonok", 0, false}, Case{"Bone.001", 0, false}}) {
        SCOPED_TRACE(c.part);
        dummy.legHits = 0;
        range.AimAt(c.part);
        Log::Capture log;
        float before = health.health;
        // The 13 directly follows the shot's two values, as these parts draw no zone roll. Were
        // one drawn, it would use up the 13 and the damage would differ.
        Shoot({0, 0.5, 13});
        EXPECT_FLOAT_EQ(DamageDealt(before), 13);
        EXPECT_EQ(dummy.legHits, c.legHits);
        EXPECT_EQ(dummy.headHits + dummy.rightArmHits + dummy.leftArmHits, 0);
        EXPECT_EQ(log.Contains(" POPAL W NOGU"), c.logsLegLine);
        EXPECT_TRUE(gun.aim_see);
        EXPECT_NE(range.Part(c.part).GetComponent<Collider>(), nullptr);
        EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    }
}

TEST_F(WeaponTest, PartsWithoutReceiversTakeNoDamage) {
    for (const char* part : {"Bone.063_end", "Bone.038", "Pozvonok"})
        engine.scene().Destroy(*range.Part(part).GetComponent<ShotAim>());
    // Ends the frame so that the receivers are gone before the first shot.
    engine.Step(kFrame);
    struct Case {
        const char* part;
        bool marksAndComplains;  // head, arm and leg rules mark the hit and name the fault
    };
    for (Case c : {Case{"Bone.063_end", true}, Case{"Bone.038", true}, Case{"Pozvonok", false}}) {
        SCOPED_TRACE(c.part);
        // The flag outlives a case, so it is cleared to show that this shot set it.
        gun.aim_see = false;
        range.AimAt(c.part);
        Log::Capture log;
        Shoot({0, 0.5});
        EXPECT_FLOAT_EQ(health.health, 1000);
        EXPECT_EQ(log.Contains(" NOT SCRIPT AIM!"), c.marksAndComplains);
        EXPECT_EQ(gun.aim_see, c.marksAndComplains);
        EXPECT_EQ(engine.random().scriptedLeft(), 0u);  // no zone or damage roll
    }
}

TEST_F(WeaponTest, EveryPelletOnOnePartRollsItsOwnRule) {
    gun.Shotgun = true;
    range.AimAt("Bone.063_end", 0.5f);
    // Main ray and four pellets all meet the head: four hold (d + 15), the last severs (d + 50).
    Shoot({0, 0.5, 10, 1, 20, 2, 30, 3, 40, 4, 95, 5});
    // After the shot's two values the script is read in pairs of zone roll and damage: (10, 1)
    // gives 1 + 15 = 16, and (95, 5) gives 5 + 50 = 55. The total is 125.
    EXPECT_FLOAT_EQ(DamageDealt(1000), 16 + 17 + 18 + 19 + 55);
    // The pellet that severs the head counts as a hit too.
    EXPECT_EQ(dummy.headHits, 5);
    EXPECT_EQ(CountNamed(range.scene, "HeadPiece"), 1);
    EXPECT_EQ(gun.currentBullets, gun.bulletsPerMag - 1);  // one round for the whole shot
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
}

TEST_F(WeaponTest, APartSeveredByOnePelletTakesNoMoreOfTheSameShot) {
    gun.Shotgun = true;
    range.AimAt("Bone.063_end", 0.5f);
    Log::Capture log;
    // The first ray uses 95 and 5. The pair 10 and 1 is there for a second hit, and must still be
    // queued afterwards.
    engine.random().Script({0, 0.5, 95, 5, 10, 1});
    gun.Fire(false);
    // The head came off with the first ray; the four pellets pass where it was.
    EXPECT_FLOAT_EQ(DamageDealt(1000), 55);
    EXPECT_EQ(dummy.headHits, 1);
    EXPECT_EQ(engine.random().scriptedLeft(), 2u);
    // The message would appear if a pellet still met the head's collider after its receiver had
    // gone, so its absence shows that both vanish within the same Fire call.
    EXPECT_FALSE(log.Contains(" NOT SCRIPT AIM!"));
    engine.random().ClearScript();
}

TEST_F(WeaponTest, CloseCombatBlowLandsAsAHeadHitWithTheZoneRuleOnTop) {
    struct Case {
        const char* part;
        std::initializer_list<double> rolls;  // r1, r2, the blow's roll, then the zone's
        float damage;
        int headHits, legHits;
    };
    // The blow adds 45 to its own roll and draws no zone roll. In the last row 10 + 45 = 55 is the
    // blow, zone roll 0 keeps the head on, and 3 + 15 = 18 follows, 73 in total with two head
    // hits.
    const Case cases[] = {
        {"Bone.038", {0, 0.5, 10, 4}, 10 + 45 + 4, 1, 1},
        {"Pozvonok", {0, 0.5, 10, 4}, 10 + 45 + 4, 1, 0},
        {"Bone.063_end", {0, 0.5, 10, 0, 3}, 10 + 45 + 3 + 15, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        dummy.headHits = dummy.legHits = 0;
        float before = health.health;
        range.AimAt(c.part);
        Shoot(c.rolls, true);
        EXPECT_FLOAT_EQ(DamageDealt(before), c.damage);
        EXPECT_EQ(dummy.headHits, c.headHits);
        EXPECT_EQ(dummy.legHits, c.legHits);
        EXPECT_TRUE(range.Part("Bone.063_end")
                        .transform()
                        .Find("Bone.063_end_piece")
                        ->gameObject()
                        .activeSelf());
        EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    }
}

TEST_F(WeaponTest, SquadMateWeaponsNeverCountTheirFireTimer) {
    struct Case {
        bool AIAim;
        float fireRate;
        bool fires;
    };
    // A squad weapon's timer stays at 0, which falls short of a rate of 0.1 but already meets a
    // rate of 0. The player's timer counts up and passes 0.1 in the first frame.
    for (Case c : {Case{true, 0.1f, false}, Case{true, 0, true}, Case{false, 0.1f, true}}) {
        SCOPED_TRACE(std::string(c.AIAim ? "squad" : "player") + " rate " +
                     std::to_string(c.fireRate));
        gun.AIAim = c.AIAim;
        gun.fireRate = c.fireRate;
        gun.fireTimer = 0;
        gun.currentBullets = 10;
        engine.Run(10, kFrame);
        range.AimAtPoint({0, 30, 0});  // into the sky
        gun.Fire(false);
        EXPECT_EQ(gun.currentBullets, c.fires ? 9 : 10);
        EXPECT_FLOAT_EQ(gun.aim_timer, 0.7f);  // set by every call
    }
}

TEST_F(WeaponTest, SquadMateHitsAreNotMarkedOnTheCrosshair) {
    for (bool squad : {true, false}) {
        gun.AIAim = squad;
        gun.aim_see = false;
        range.AimAt("Pozvonok");
        engine.random().Script({0, 0.5, 3});
        gun.Fire(false);
        EXPECT_EQ(gun.aim_see, !squad);
        // Health carries over between the passes: 997 after the squad mate's shot, 994 after the
        // player's.
        EXPECT_FLOAT_EQ(health.health, 1000 - 3 * (squad ? 1 : 2));
    }
}

TEST_F(WeaponTest, FireTimerStopsAtTheFirstFrameThatReachesTheRate) {
    gun.fireRate = 0.3f;
    gun.fireTimer = 0;
    // Ten frames last 1.25 s, so a timer that kept counting would end far above the expected
    // value.
    engine.Run(10, kFrame);
    EXPECT_FLOAT_EQ(gun.fireTimer, 0.375f);  // 0.125, 0.25, 0.375 and no further
}

TEST_F(WeaponTest, ShotsAreRefusedInsideTheIntervalEmptyOrWhileReloading) {
    range.AimAtPoint({0, 30, 0});
    struct Case {
        const char* why;
        float fireTimer;
        int rounds;
        bool reloading;
    };
    // Each row breaks one condition and meets the other two, so the refusal has a single cause.
    for (Case c : {Case{"interval", 0.05f, 5, false}, Case{"empty", 1, 0, false},
                   Case{"reloading", 1, 5, true}}) {
        SCOPED_TRACE(c.why);
        gun.fireRate = 0.1f;
        gun.fireTimer = c.fireTimer;
        gun.currentBullets = c.rounds;
        gun.isReloading = c.reloading;
        // Zeroed so that the 0.7 found afterwards must come from the refused call itself.
        gun.aim_timer = 0;
        range.flash->ClearHistory();
        gun.Fire(false);
        EXPECT_EQ(gun.currentBullets, c.rounds);
        EXPECT_FLOAT_EQ(gun.fireTimer, c.fireTimer);
        EXPECT_FLOAT_EQ(gun.aim_timer, 0.7f);
        EXPECT_EQ(range.flash->history().size(), 0u);
    }
}

TEST_F(WeaponTest, ReloadMovesWhatFitsFromTheReserve) {
    struct Case {
        int perMag, current, left;
        int currentAfter, leftAfter;
    };
    // The amount moved is the smaller of gap and reserve. With 10 of 30 loaded and 75 in reserve,
    // 20 move and leave 55; with 5 in reserve, those 5 move and give 15.
    const Case cases[] = {
        {30, 30, 75, 30, 75},                      // full magazine: nothing moves
        {30, 10, 75, 30, 55}, {30, 10, 5, 15, 0},  // reserve smaller than the gap: it empties
        {30, 0, 0, 0, 0},     {8, 2, 100, 8, 94}, {8, 0, 8, 8, 0},
    };
    for (const Case& c : cases) {
        gun.bulletsPerMag = c.perMag;
        gun.currentBullets = c.current;
        gun.bulletsLeft = c.left;
        gun.Reload();
        EXPECT_EQ(gun.currentBullets, c.currentAfter)
            << c.perMag << " " << c.current << " " << c.left;
        EXPECT_EQ(gun.bulletsLeft, c.leftAfter) << c.perMag << " " << c.current << " " << c.left;
    }
}

TEST_F(WeaponTest, AmmunitionIsAddedForThePickupCodesOnlyAndWithoutLimit) {
    for (int take = -1; take <= 6; ++take) {
        gun.bulletsLeft = 1000;
        gun.AddAmmo(take, 40);
        EXPECT_EQ(gun.bulletsLeft, take >= 1 && take <= 4 ? 1040 : 1000) << "code " << take;
    }
    // Starts from the 1000 that the rejected code 6 left in place. The sum, 100,001,000, still
    // fits a 32-bit int.
    for (int i = 0; i < 100; ++i) gun.AddAmmo(3, 1000000);
    EXPECT_EQ(gun.bulletsLeft, 1000 + 100 * 1000000);
}

TEST_F(WeaponTest, CrosshairShowsTheShotOrTheHitFor0Point2SecondsThenRests) {
    struct Case {
        const char* target;  // a part, or empty for the sky
        const char* firstPicture;
    };
    for (Case c : {Case{"", "aim_fired"}, Case{"Pozvonok", "aim_hit"}}) {
        SCOPED_TRACE(c.firstPicture);
        if (*c.target)
            range.AimAt(c.target);
        else
            range.AimAtPoint({0, 30, 0});
        // Fire sets the aim timer to 0.7, and 0.2 s later it stands at 0.5. The two frames sample
        // it on either side of that, at 0.575 and 0.45.
        Shoot({0, 0.5, 1});
        EXPECT_EQ(range.image->sprite.name, c.firstPicture);  // 0.575 left
        engine.Step(kFrame);                                  // 0.45 left
        EXPECT_EQ(range.image->sprite.name, "aim_rest");
        EXPECT_FALSE(gun.aim_see);
        // A shot into the sky draws no damage roll, so its 1 is still queued and would otherwise
        // reach the next case.
        engine.random().ClearScript();
    }
}

TEST_F(WeaponTest, AimingDownTheSightsFollowsTheSecondaryButtonUnlessReloading) {
    ScriptedInput input;
    engine.SetInputBackend(&input);
    gun.originalPosition = {0, 0, 0};
    gun.aimPosition = {0, 1, 0};
    gun.aodSpeed = 4;  // half-way per frame of 0.125 s
    struct Step {
        bool held, reloading;
        float y;
        bool aiming;
    };
    // Each pass covers half the remaining way, since 4 * 0.125 = 0.5: up to 0.5 and 0.75, then
    // back to 0.375 and 0.1875. Reloading sends the gun back even with the button held.
    for (Step s : {Step{true, false, 0.5f, true}, Step{true, false, 0.75f, true},
                   Step{true, true, 0.375f, false}, Step{false, false, 0.1875f, false}}) {
        input.HoldMouseButton(1, s.held);
        gun.isReloading = s.reloading;
        engine.Step(kFrame);
        gun.AimDownSights();
        EXPECT_FLOAT_EQ(gun.transform().localPosition().y, s.y);
        EXPECT_EQ(gun.isAiming, s.aiming);
    }
    // The engine belongs to the fixture and outlives the local input object, so the pointer must
    // be taken back before this scope ends.
    engine.SetInputBackend(nullptr);
}

TEST_F(WeaponTest, BurstsPointAlongTheSurfaceAndLeaveAfterTheirLifetimes) {
    struct Case {
        const char* effect;
        Vector3 target;
        float lifetime;
        Vector3 normal;
    };
    // The body faces the gun (-Z); the ground's top faces up.
    const Case cases[] = {
        {"Blood", range.Part("Pozvonok").transform().position(), 1, {0, 0, -1}},
        {"Dust", {0, 0, -1}, 2, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        if (std::string(c.effect) == "Dust") {
            // Tilted 45 degrees downward so that the ray strikes the ground instead of the dummy.
            range.muzzle->transform().SetPositionAndRotation({0, 1, -3},
                                                             Quaternion::Euler(45, 0, 0));
        } else {
            range.AimAtPoint(c.target);
        }
        engine.random().Script({0, 0.5, 1});
        gun.Fire(false);
        GameObject* burst = range.scene.Find(c.effect);
        ASSERT_NE(burst, nullptr);
        Vector3 up = burst->transform().up();
        EXPECT_NEAR(Vector3::Distance(up, c.normal), 0, 1e-3f);
        // The handle turns false once the burst is destroyed, which a plain pointer could not
        // show.
        Ref<GameObject> handle = burst;
        engine.random().ClearScript();
        int framesAlive = 0;
        // The cap ends the loop if a burst stays. Expected are 1 / 0.125 = 8 frames for blood and
        // 2 / 0.125 = 16 for dust.
        while (handle && framesAlive < 100) {
            engine.Step(kFrame);
            ++framesAlive;
        }
        EXPECT_EQ(framesAlive, static_cast<int>(c.lifetime / kFrame));
    }
}

}  // namespace
}  // namespace drav::test
