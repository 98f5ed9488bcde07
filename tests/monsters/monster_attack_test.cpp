/*
 * Drives a monster's blow at the player, from wind-up to hurt, flinch and death, against scripted
 * random draws. The first two tests step frames, so the monster's own behaviour arms or drops the
 * strike and the wind-up timer runs; the last two call Attack_now directly and check just what the
 * blow does. Scripted values are consumed in order, so each script must list the draws exactly as
 * the code makes them: strike roll or walk, then pain cry, then damage.
 */
#include "tests/monsters/monster_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

using Strings = std::vector<std::string>;

bool Shown(const Ref<GameObject>& obj) { return obj.get()->activeSelf(); }

TEST(MonsterAttack, TheBlowLandsOnceTheWindUpPassesSevenTenths) {
    MonsterLevel level;
    // At exactly 5 m the monster neither chases nor strikes, so nothing but the blow touches the
    // flag set by hand below; a chase would clear it.
    Monster& m = level.AddMonster(5);
    MonsterAttack& attack = MonsterLevel::Attack(m);
    attack.now_attack = true;
    level.engine.random().Script({0, 10});  // pain cry, damage
    level.Frames(5);                        // 0.625 s
    EXPECT_FLOAT_EQ(level.hub.heath, 100);
    EXPECT_TRUE(attack.now_attack);
    level.Frames(1);  // 0.75 s
    EXPECT_FLOAT_EQ(level.hub.heath, 90);
    EXPECT_FALSE(attack.now_attack);
    // A landed blow empties the timer, unlike an interrupted one, so the next strike winds up in
    // full.
    EXPECT_FLOAT_EQ(attack.time_attack, 0);
    EXPECT_EQ(StatesPlayed(*level.painAnim), Strings{"Pain_Now"});
    level.Frames(20);  // nothing more without a new strike
    EXPECT_EQ(StatesPlayed(*level.painAnim), Strings{"Pain_Now"});
}

// A wind-up of 0.5 s cut short by the player stepping away is kept: the next strike
// lands just over 0.2 s after it begins.
TEST(MonsterAttack, AnInterruptedWindUpCarriesOverToTheNextStrike) {
    // A power of two keeps the sums exact: 16 steps make 0.5, 22 make 0.6875 and 23 make 0.71875,
    // the first past 0.7.
    constexpr float kShort = 1.0f / 32;
    MonsterLevel level;
    Monster& m = level.AddMonster(20);
    MonsterAttack& attack = MonsterLevel::Attack(m);
    MonsterLevel::PlaceAt(m, 3);
    // A roll under 75 strikes; from 75 up the monster would grab the player and leave.
    level.engine.random().Script({0});  // strike roll
    level.engine.Run(16, kShort);       // armed, 0.5 s of wind-up
    EXPECT_FLOAT_EQ(attack.time_attack, 0.5f);
    // Beyond 5 m the chase resumes and disarms the strike, but leaves time_attack as it was.
    MonsterLevel::PlaceAt(m, 9);
    level.engine.random().Script({0});  // walk draw
    level.engine.Run(4, kShort);
    EXPECT_FALSE(attack.now_attack);
    EXPECT_FLOAT_EQ(attack.time_attack, 0.5f);

    MonsterLevel::PlaceAt(m, 3);
    level.engine.random().Script({0, 0, 5});  // strike roll, pain cry, damage
    level.engine.Run(6, kShort);              // 0.1875 s: 0.6875 in all
    EXPECT_TRUE(attack.now_attack);
    EXPECT_FLOAT_EQ(level.hub.heath, 100);
    level.engine.Run(1, kShort);  // 0.21875 s after the strike began
    EXPECT_FALSE(attack.now_attack);
    EXPECT_FLOAT_EQ(level.hub.heath, 95);
}

TEST(MonsterAttack, ABlowKnocksBackHurtsAndFlinchesByTheWeaponInHand) {
    struct Case {
        int kind;
        const char* flinch;
    };
    for (Case c : {Case{0, "Pistol_pain"}, Case{1, "Pistol_pain"}, Case{2, "Avtomat_pain"},
                   Case{3, "Avtomat_pain"}}) {
        SCOPED_TRACE(c.kind);
        MonsterLevel level;
        Monster& m = level.AddMonster(5);
        MonsterAttack& attack = MonsterLevel::Attack(m);
        level.Hold(c.kind);
        level.ClearHistories();
        attack.now_attack = true;
        // The 2 picks the cry "pain2" and 29.5 is the damage. No frame runs after the blow, so
        // regeneration can't blur the health check.
        level.engine.random().Script({2, 29.5});
        attack.Attack_now();
        EXPECT_TRUE(level.move->addforce);
        EXPECT_TRUE(level.hub.ready_ok);
        EXPECT_EQ(level.Sounds(), Strings{"pain2"});
        EXPECT_EQ(level.States(), Strings{c.flinch});
        EXPECT_FLOAT_EQ(level.hub.heath, 100 - 29.5f);
        EXPECT_FALSE(attack.now_attack);
        EXPECT_TRUE(level.move->active_walk);  // alive
    }
}

TEST(MonsterAttack, HealthEndingBelowZeroRunsTheDeathEvenOnAPlayerAlreadyDown) {
    struct Case {
        float health, damage;
        bool flinches, dies;
    };
    const Case cases[] = {
        {20, 10, true, false}, {10, 10, true, false},  // exactly 0 is not below it
        {5, 10, true, true},   {0, 1, false, true},
        {-12, 3, false, true},  // down already: hurt and killed again
    };
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " - " + std::to_string(c.damage));
        MonsterLevel level;
        Monster& m = level.AddMonster(5);
        level.hub.heath = c.health;
        level.ClearHistories();
        // A player at zero or below gives no cry, so damage is the first draw; a leading 0 would
        // be taken as the damage.
        if (c.flinches)
            level.engine.random().Script({0, c.damage});
        else
            level.engine.random().Script({c.damage});
        MonsterLevel::Attack(m).Attack_now();
        EXPECT_FLOAT_EQ(level.hub.heath, c.health - c.damage);
        EXPECT_EQ(level.move->addforce, c.flinches);
        EXPECT_EQ(level.Sounds().size(), c.flinches ? 1u : 0u);
        // Order matters: the flinch plays before the death, as when 5 health takes 10.
        Strings states;
        if (c.flinches) states.push_back("Pistol_pain");
        if (c.dies) states.push_back("DIE");
        EXPECT_EQ(level.States(), states);
        EXPECT_EQ(Shown(level.hub.btnDie), c.dies);
        EXPECT_EQ(Shown(level.hub.btn_D), c.dies);
        EXPECT_EQ(Shown(level.hub.btn_F), !c.dies);
        EXPECT_EQ(level.move->active_walk, !c.dies);
        EXPECT_EQ(level.view->enabled(), !c.dies);
        // The flinch sets ready_ok and death clears it again, so it stays set just for a player
        // who was hurt and lived.
        EXPECT_EQ(level.hub.ready_ok, c.flinches && !c.dies);
    }
}

}  // namespace
}  // namespace drav::test
