#include "tests/monsters/monster_level.h"

#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "core/settings_game.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "squad/ai_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

using Strings = std::vector<std::string>;

class MonsterTest : public testing::Test {
  protected:
    MonsterLevel level;
    UIControl& hub = level.hub;
};

// --- creation --------------------------------------------------------------------------

TEST_F(MonsterTest, CreationDrawsTheWalkAndFindsThePlayer) {
    struct Case {
        double draw;
        const char* walk;
        int speed;
    };
    for (Case c : {Case{0, "N_walk_01", 3}, Case{49, "N_walk_01", 3}, Case{50, "N_walk_02", 10},
                   Case{99, "N_walk_02", 10}}) {
        SCOPED_TRACE(c.draw);
        MonsterLevel fresh;
        // Placed at exactly 5 m, so that its first frame neither chases nor strikes.
        Monster& m = fresh.AddMonster(5, {c.draw});
        EXPECT_EQ(StatesPlayed(MonsterLevel::Model(m)), Strings{c.walk});
        EXPECT_EQ(m.speed_monster, c.speed);
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, static_cast<float>(c.speed));
        EXPECT_EQ(m.player.get(), fresh.hub.player.get());
        EXPECT_EQ(m.Player_P.get(), fresh.hub.player.get());
        EXPECT_EQ(m.Attack_now.get(), &m.gameObject());
        EXPECT_FALSE(m.anim_walk);  // the chase draws its own walk
    }
}

// --- pain ------------------------------------------------------------------------------

TEST_F(MonsterTest, EachZoneHaltsTheMonsterInItsPainForItsTime) {
    struct Case {
        const char* part;
        void (*hit)(ShotAim&);
        const char* state;
        float seconds;
    };
    const Case cases[] = {
        {"Bone.063_end", [](ShotAim& s) { s.ShotHead(0); }, "N_pain_04", 4},
        {"Bone.038", [](ShotAim& s) { s.ShotNog(); }, "N_pain_03", 2},
        {"Bone.031", [](ShotAim& s) { s.ShotRuka1(0); }, "N_pain_02", 1},
        {"ruka_02", [](ShotAim& s) { s.ShotRuka2(0); }, "N_pain_01", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        MonsterLevel fresh;
        Monster& m = fresh.AddMonster(20, {0, 50});  // chasing at 10 m/s
        MonsterLevel::Model(m).ClearHistory();
        c.hit(*m.transform()
                   .Find(std::string("monster_v3/") + c.part)
                   ->gameObject()
                   .GetComponent<ShotAim>());
        EXPECT_TRUE(m.Shot);
        EXPECT_FLOAT_EQ(m.shot_time_now, c.seconds);
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, 0);
        EXPECT_EQ(MonsterLevel::Model(m).currentState(), c.state);

        int painFrames = static_cast<int>(c.seconds / kFrame);
        fresh.Frames(painFrames - 1);
        EXPECT_TRUE(m.Shot);
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, 0);  // halted for the whole pain
        fresh.engine.random().Script({0});                 // the walk of the next chase
        fresh.Frames(1);
        EXPECT_FALSE(m.Shot);
        EXPECT_FLOAT_EQ(m.shot_time, 0);
        // The pain ended and, the same frame, the chase picked a fresh walk.
        EXPECT_TRUE(m.anim_walk);
        EXPECT_EQ(MonsterLevel::Model(m).currentState(), "N_walk_01");
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, 10);  // the old walk's speed this frame
        fresh.Frames(1);
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, 3);  // the new one from the next
    }
}

TEST_F(MonsterTest, AHitDuringPainReplacesTheDurationButKeepsTheTimeSpent) {
    struct Case {
        void (Monster::*first)();
        float after;
        void (Monster::*second)();
        int framesLeft;  // frames of pain after the second hit, the ending one included
    };
    const Case cases[] = {
        // Head shot 0.5 s into a 1 s arm pain: 3.5 s more.
        {&Monster::ShotRuka1, 0.5f, &Monster::ShotHead, 28},
        // Arm shot 2 s into a head pain: over on the next frame.
        {&Monster::ShotHead, 2, &Monster::ShotRuka2, 1},
        // Leg shot 1 s into a leg pain: 1 s more, not 2.
        {&Monster::ShotNoga, 1, &Monster::ShotNoga, 8},
    };
    for (const Case& c : cases) {
        MonsterLevel fresh;
        Monster& m = fresh.AddMonster(20);
        (m.*c.first)();
        fresh.Frames(static_cast<int>(c.after / kFrame));
        ASSERT_TRUE(m.Shot);
        (m.*c.second)();
        fresh.Frames(c.framesLeft - 1);
        EXPECT_TRUE(m.Shot) << c.framesLeft;
        fresh.Frames(1);
        EXPECT_FALSE(m.Shot) << c.framesLeft;
    }
}

// --- striking range --------------------------------------------------------------------

TEST_F(MonsterTest, InsideFiveMetresItStrikesBeyondItChasesAndAtFiveNeither) {
    struct Case {
        float distance;
        bool stoped, armed, walkDrawn;
        float speed;
    };
    const Case cases[] = {
        {4.9f, true, true, false, 0},
        {5, false, false, false, 10},  // as the creation left it
        {5.1f, false, false, true, 10},
        {40, false, false, true, 10},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.distance);
        MonsterLevel fresh;
        Monster& m = fresh.AddMonster(5, {50});  // the fast walk: a chase draws the slow one
        MonsterLevel::Model(m).ClearHistory();
        MonsterLevel::PlaceAt(m, c.distance);
        fresh.engine.random().Script({0, 0});  // a strike roll, or a walk draw
        fresh.Frames(1);
        EXPECT_EQ(m.stoped, c.stoped);
        EXPECT_EQ(MonsterLevel::Attack(m).now_attack, c.armed);
        EXPECT_EQ(m.anim_walk, c.walkDrawn);
        EXPECT_EQ(m.anim_attack, c.armed);
        EXPECT_FLOAT_EQ(MonsterLevel::Agent(m).speed, c.speed);
        EXPECT_EQ(fresh.engine.random().scriptedLeft(), c.armed || c.walkDrawn ? 1u : 2u);
        Strings expected;
        if (c.armed) expected = {"N_attack"};
        if (c.walkDrawn) expected = {"N_walk_01"};
        EXPECT_EQ(StatesPlayed(MonsterLevel::Model(m)), expected);
    }
}

TEST_F(MonsterTest, OneApproachStrikesOnceAndANewOneBeginsOutOfRange) {
    Monster& m = level.AddMonster(20);
    MonsterAttack& attack = MonsterLevel::Attack(m);
    MonsterLevel::PlaceAt(m, 3);
    level.engine.random().Script({10, 0, 12});  // strike roll, then the blow's pain cry and damage
    level.Frames(1);
    EXPECT_TRUE(attack.now_attack);
    level.Frames(6);  // 0.75 s: the blow has landed
    EXPECT_FALSE(attack.now_attack);
    EXPECT_FLOAT_EQ(hub.heath, 100 - 12 + kFrame);  // landed a frame ago, regenerating since
    level.Frames(40);                               // standing in range: no second strike
    EXPECT_FALSE(attack.now_attack);
    EXPECT_EQ(level.engine.random().scriptedLeft(), 0u);
    int attacks = 0;
    for (const PlayedState& s : MonsterLevel::Model(m).history()) attacks += s.state == "N_attack";
    EXPECT_EQ(attacks, 1);

    MonsterLevel::PlaceAt(m, 8);  // out of range: a new approach with a new walk
    level.engine.random().Script({60});
    level.Frames(1);
    EXPECT_FALSE(m.stoped);
    EXPECT_FALSE(m.anim_attack);
    EXPECT_EQ(m.speed_monster, 10);
    MonsterLevel::PlaceAt(m, 4);
    level.engine.random().Script({20});
    level.Frames(1);
    EXPECT_TRUE(attack.now_attack);  // struck again
}

TEST_F(MonsterTest, OneApproachInFourGrabsThePlayerInsteadAndTheMonsterLeaves) {
    struct Case {
        double roll;
        bool grabs;
    };
    for (Case c : {Case{74, false}, Case{75, true}, Case{99, true}}) {
        SCOPED_TRACE(c.roll);
        MonsterLevel fresh;
        fresh.engine.scene().Find("Settings")->AddComponent<SettingsGame>().CountMonster = 3;
        Monster& m = fresh.AddMonster(20);
        Ref<GameObject> body = m.gameObject();
        Ref<MonsterAttack> attack = MonsterLevel::Attack(m);
        MonsterLevel::Model(m).ClearHistory();
        MonsterLevel::PlaceAt(m, 2);
        fresh.engine.random().Script({c.roll});
        fresh.Frames(1);
        EXPECT_EQ(!body, c.grabs);
        if (c.grabs) {
            EXPECT_FLOAT_EQ(fresh.hub.timer_dysplay_monster01, 1);  // the hub's grab began
        } else {
            EXPECT_TRUE(attack->now_attack);
            EXPECT_EQ(StatesPlayed(MonsterLevel::Model(m)), Strings{"N_attack"});
            EXPECT_FLOAT_EQ(fresh.hub.timer_dysplay_monster01, 0);
        }
        // A grabbing monster is not a death: the live count stays.
        EXPECT_EQ(fresh.engine.scene().Find("Settings")->GetComponent<SettingsGame>()->CountMonster,
                  3);
    }
}

TEST_F(MonsterTest, WhileAGrabIsOnASecondMonsterStrikesAndEndsIt) {
    Monster& m = level.AddMonster(20);
    hub.timer_dysplay_monster01 = 1.5f;
    Ref<GameObject> body = m.gameObject();
    MonsterLevel::PlaceAt(m, 2);
    level.engine.random().Script({99});  // a grab roll, but a grab is already on
    level.Frames(1);
    EXPECT_TRUE(body);
    EXPECT_TRUE(MonsterLevel::Attack(m).now_attack);
    EXPECT_FLOAT_EQ(hub.timer_dysplay_monster01, 5);
}

// --- leash -----------------------------------------------------------------------------

TEST_F(MonsterTest, AMonster750MetresOrMoreFromItsTargetLeavesAtTheFrameEnd) {
    struct Case {
        float distance;
        bool leaves;
    };
    for (Case c : {Case{749.9f, false}, Case{750, true}, Case{2000, true}}) {
        SCOPED_TRACE(c.distance);
        MonsterLevel fresh;
        Monster& m = fresh.AddMonster(20);
        Ref<GameObject> body = m.gameObject();
        MonsterLevel::PlaceAt(m, c.distance);
        fresh.Frames(1);
        EXPECT_EQ(!body, c.leaves);
    }
}

// --- vision ----------------------------------------------------------------------------

// A squad mate's body: a solid box of `tag` straight ahead of the monster's eye.
GameObject& MateAhead(Scene& scene, const char* name, float z, const char* tag = "AIFriends") {
    GameObject& mate = scene.CreateObject(name);
    mate.tag = tag;
    mate.transform().SetPosition({0, 1, z});
    mate.AddComponent<BoxCollider>().size = {1, 2, 1};
    return mate;
}

TEST_F(MonsterTest, TheEyeTakesUpASquadMateWithin150Metres) {
    struct Case {
        float gap;  // from the monster's eye to the mate's near face
        const char* tag;
        bool takenUp;
    };
    const Case cases[] = {
        {10, "AIFriends", true}, {149.5f, "AIFriends", true}, {151, "AIFriends", false},
        {10, "Player", false},   {10, "monster", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + " " + c.tag);
        MonsterLevel fresh;
        // The monster behind the player's back, looking away from it along +Z.
        Monster& m = fresh.AddMonster(20);
        float eyeZ = m.GLAZA.get()->transform().position().z;
        GameObject& mate = MateAhead(fresh.engine.scene(), "Chris", eyeZ + c.gap + 0.5f, c.tag);
        fresh.Frames(1);
        EXPECT_EQ(m.AIFriends, c.takenUp);
        EXPECT_EQ(m.player.get(), c.takenUp ? &mate : fresh.hub.player.get());
        if (c.takenUp) {
            EXPECT_LE(m.hit.distance, 150);
        }
    }
}

TEST_F(MonsterTest, TheMonsterSwitchesToWhicheverSquadMateItSees) {
    Monster& m = level.AddMonster(20);
    float eyeZ = m.GLAZA.get()->transform().position().z;
    GameObject& chris = MateAhead(level.engine.scene(), "Chris", eyeZ + 30);
    level.Frames(1);
    EXPECT_EQ(m.player.get(), &chris);
    GameObject& fred = MateAhead(level.engine.scene(), "Fred", eyeZ + 10);  // now in front
    level.Frames(1);
    EXPECT_EQ(m.player.get(), &fred);
    EXPECT_TRUE(m.AIFriends);

    // A mate that leaves the scene gives the player back as the target.
    level.engine.scene().Destroy(fred);
    level.engine.scene().Destroy(chris);
    level.Frames(2);
    EXPECT_FALSE(m.AIFriends);
    EXPECT_EQ(m.player.get(), hub.player.get());
}

TEST_F(MonsterTest, ASquadMateInRangeIsStruckWithoutArmingABlowAtThePlayer) {
    Monster& m = level.AddMonster(20);
    float eyeZ = m.GLAZA.get()->transform().position().z;
    MateAhead(level.engine.scene(), "Sam", eyeZ + 2);
    MonsterLevel::Model(m).ClearHistory();
    level.Frames(1);  // seen, 2.5 m away: in range
    ASSERT_TRUE(m.AIFriends);
    level.Frames(8);
    EXPECT_TRUE(m.stoped);
    EXPECT_TRUE(m.anim_attack);
    EXPECT_FALSE(MonsterLevel::Attack(m).now_attack);  // mates are hurt through their health
    EXPECT_EQ(StatesPlayed(MonsterLevel::Model(m)), Strings{"N_attack"});
    EXPECT_FLOAT_EQ(hub.heath, 100);
}

// A squad mate standing `gap` metres ahead of the monster's eye: its AIMain holds the
// health (its own frame step stays off, so only the monster changes it), and the ray meets
// its torso, a child collider tagged "AIFriends".
AIMain& MateWithHealth(Scene& scene, const Monster& m, float gap, float health) {
    float eyeZ = m.GLAZA.get()->transform().position().z;
    GameObject& mate = scene.CreateObject("Fred");
    mate.transform().SetPosition({0, 0, eyeZ + gap + 0.25f});
    AIMain& ai = mate.AddComponent<AIMain>();
    ai.SetEnabled(false);
    ai.My_HP = health;
    GameObject& torso = scene.CreateObject("Torso", &mate);
    torso.tag = "AIFriends";
    torso.transform().SetLocalPosition({0, 1.4f, 0});
    torso.AddComponent<BoxCollider>().size = {0.5f, 0.8f, 0.5f};
    return ai;
}

TEST_F(MonsterTest, AStruckSquadMateLoses10HealthASecondAndWhenDownThePlayerIsNext) {
    Monster& m = level.AddMonster(20);
    AIMain& mate = MateWithHealth(level.engine.scene(), m, 2, 3);
    level.Frames(1);
    EXPECT_EQ(m.player.get(), &mate.gameObject());  // the mate, not its torso
    EXPECT_FLOAT_EQ(mate.My_HP, 3 - 10 * kFrame);
    level.Frames(1);
    EXPECT_FLOAT_EQ(mate.My_HP, 3 - 20 * kFrame);
    EXPECT_TRUE(m.AIFriends);
    level.Frames(1);  // 3 - 3.75: down, and the same frame the target is the player again
    EXPECT_FALSE(m.AIFriends);
    EXPECT_EQ(m.player.get(), hub.player.get());
    // Still in sight, but down: not taken up again. The monster goes for the player.
    level.Frames(4);
    EXPECT_FLOAT_EQ(mate.My_HP, 3 - 30 * kFrame);
    EXPECT_FALSE(m.AIFriends);
    EXPECT_FALSE(m.stoped);
    EXPECT_EQ(m.player.get(), hub.player.get());
}

TEST_F(MonsterTest, AChasedSquadMateThatGoesDownTurnsTheMonsterBackTheSameFrame) {
    Monster& m = level.AddMonster(20);
    MonsterAttack& attack = MonsterLevel::Attack(m);
    AIMain& mate = MateWithHealth(level.engine.scene(), m, 30, 40);
    level.Frames(1);
    ASSERT_TRUE(m.AIFriends);
    mate.My_HP = 0;  // downed by another monster
    attack.now_attack = true;
    level.Frames(1);
    EXPECT_FALSE(m.AIFriends);
    EXPECT_EQ(m.player.get(), hub.player.get());
    EXPECT_FALSE(attack.now_attack);  // the chase went on, toward the player
    EXPECT_FLOAT_EQ(mate.My_HP, 0);

    mate.My_HP = 80;  // up again: chased again
    level.Frames(1);
    EXPECT_TRUE(m.AIFriends);
    EXPECT_EQ(m.player.get(), &mate.gameObject());
}

// --- growls ----------------------------------------------------------------------------

TEST_F(MonsterTest, GrowlsComeFromTheFirstSixClipsAfterEachDrawnDelay) {
    Monster& m = level.AddMonster(5);
    auto& voice = *m.SourceAudio.get();
    EXPECT_EQ(m.Sounds.size(), 6u);
    m.Sounds.push_back(MakeClip("never"));
    for (int i = 0; i < 6; ++i)
        m.Sounds[static_cast<std::size_t>(i)] = MakeClip("growl" + std::to_string(i));
    voice.ClearHistory();
    level.Frames(120);  // 15 s: not yet past the first delay
    EXPECT_TRUE(voice.history().empty());
    level.engine.random().Script({5, 20});
    level.Frames(1);
    EXPECT_EQ(SoundsPlayed(voice), Strings{"growl5"});
    EXPECT_FLOAT_EQ(m.random_timer_sound, 20);
    EXPECT_FLOAT_EQ(m.timer_sound, 0);
    level.Frames(160);  // 20 s
    level.engine.random().Script({0, 59});
    level.Frames(1);
    EXPECT_EQ(SoundsPlayed(voice), (Strings{"growl5", "growl0"}));
    EXPECT_FLOAT_EQ(m.random_timer_sound, 59);

    // Delays are whole seconds from 15 to 59.
    for (int i = 0; i < 30; ++i) {
        m.timer_sound = 100;
        level.Frames(1);
        EXPECT_GE(m.random_timer_sound, 15);
        EXPECT_LT(m.random_timer_sound, 60);
        EXPECT_FLOAT_EQ(m.random_timer_sound,
                        static_cast<float>(static_cast<int>(m.random_timer_sound)));
    }
}

TEST_F(MonsterTest, AShortGrowlListIsReportedNotOverrun) {
    Monster& m = level.AddMonster(5);
    m.Sounds.resize(2);
    m.timer_sound = 100;
    level.engine.random().Script({4, 30});
    level.Frames(1);
    EXPECT_TRUE(m.SourceAudio.get()->history().empty());
    EXPECT_FLOAT_EQ(m.random_timer_sound, 30);
}

}  // namespace
}  // namespace drav::test
