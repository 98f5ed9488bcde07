/*
 * Checks what is heard and switched as monsters and the player move: warning levels that rise as a
 * tagged monster nears the player, footsteps of both, and the two bridge volumes. The tests build
 * a small scene in code, place objects by setting their position, advance the engine in fixed
 * frames and then read component state. Sounds are judged from an AudioSource's history, where
 * one-shot entries are footsteps and the others are starts of the warning sound. A new position
 * shows its effect in the next engine step, so moves come before a step and expectations after it.
 */
#include "content/templates/monster_parts.h"
#include "monsters/shagi.h"
#include "monsters/shagi_derevo.h"
#include "monsters/shagi_monster.h"
#include "monsters/sound_monster.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

using Strings = std::vector<std::string>;
// An eighth of a second is exact in binary, so sums such as 4 * 0.125 = 0.5 carry no rounding
// error and frame counts give exact times.
constexpr float kFrame = 0.125f;

// Keeps the order of play, because the tests compare whole sequences of clip names.
Strings OneShots(const AudioSource& source) {
    Strings out;
    for (const PlayedSound& s : source.history())
        if (s.oneShot) out.push_back(s.clip);
    return out;
}

// --- warning volumes -------------------------------------------------------------------

class WarningTest : public testing::Test {
  protected:
    WarningTest() {
        GameObject& player = scene.CreateObject("Player");
        main = &AddMonsterWarning(scene, player);
        levels = main->GetComponent<SoundMonster>();
        sound = main->GetComponent<AudioSource>();
    }
    /// A monster's moving collider, tagged "monster", far out.
    GameObject& Crawler(const char* name, const char* tag = "monster") {
        // Kinematic and free of gravity, the body stays where a test puts it. Starting at z 200,
        // past the 100 where the level is expected to be 0, makes the first move inward a real
        // entry.
        GameObject& g = scene.CreateObject(name);
        g.tag = tag;
        g.transform().SetPosition({0, 0, 200});
        g.AddComponent<SphereCollider>().radius = 0.3f;
        auto& body = g.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return g;
    }
    // The one frame after the jump lets the volumes notice the entry or leave, so callers can
    // check levels at once.
    void MoveTo(GameObject& g, float z) {
        g.transform().SetPosition({0, 0, z});
        engine.Step(kFrame);
    }
    int Starts() const {
        int n = 0;
        for (const PlayedSound& s : sound->history()) n += !s.oneShot;
        return n;
    }

    // The order of declaration matters: scene is bound from engine, and the constructor body then
    // uses scene.
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* main = nullptr;
    SoundMonster* levels = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(WarningTest, EachVolumeCrossedRaisesOrLowersOneLevelAndItsLoudness) {
    GameObject& m = Crawler("Monster");
    engine.Step(kFrame);
    struct Step {
        float z;
        int see;
        bool playing;
        float volume;
    };
    // One monster walks in, out and in again. From 10 to 12 it stays in the inner volume, so
    // nothing changes; at 100 it has left the outer one and the sound stops. The rows put the
    // outer edge between 50 and 100, the middle one between 30 and 40 and the inner one between 12
    // and 30.
    const Step steps[] = {
        {50, 1, true, 0.3f}, {30, 2, true, 0.6f}, {10, 3, true, 1},   {12, 3, true, 1},
        {30, 2, true, 0.6f}, {50, 1, true, 0.3f}, {100, 0, false, 0}, {40, 1, true, 0.3f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.z);
        MoveTo(m, s.z);
        EXPECT_EQ(levels->see, s.see);
        EXPECT_EQ(sound->isPlaying(), s.playing);
        EXPECT_FLOAT_EQ(sound->volume, s.volume);
    }
    // The starts are at 50 and, after the stop at 100, at 40; level changes in between alter the
    // volume without a new start.
    EXPECT_EQ(Starts(), 2);
}

TEST_F(WarningTest, LevelsCountVolumesNotMonsters) {
    GameObject& first = Crawler("First");
    GameObject& second = Crawler("Second");
    GameObject& stranger = Crawler("Deer", "Untagged");
    engine.Step(kFrame);
    // At 20 a collider tagged "monster" would be inside at least the outer two volumes, so level 0
    // here shows that the tag decides.
    MoveTo(stranger, 20);
    EXPECT_EQ(levels->see, 0);
    EXPECT_FALSE(sound->isPlaying());

    MoveTo(first, 50);
    // The outer volume is already open, so a second monster in it adds no level.
    MoveTo(second, 45);
    EXPECT_EQ(levels->see, 1);
    EXPECT_EQ(Starts(), 1);  // the sound started once
    MoveTo(first, 100);      // the first one out ends it, the second still inside
    EXPECT_EQ(levels->see, 0);
    EXPECT_FALSE(sound->isPlaying());
    MoveTo(second, 30);  // deeper, but the outer level is no longer open
    EXPECT_EQ(levels->see, 0);
    EXPECT_FALSE(sound->isPlaying());
}

// A monster removed at the player (a grab takes it away) takes every level down with it,
// whichever volume's leave comes first; one merely hidden does the same.
TEST_F(WarningTest, AMonsterRemovedInsideTakesItsLevelsDownWithIt) {
    // Both passes share one fixture, so the hidden monster's pass also relies on the removed one
    // having left the level at 0.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "removed" : "hidden");
        GameObject& m = Crawler("Monster");
        engine.Step(kFrame);
        // Stops in the outer, middle and inner volume in turn, giving level 3 before the monster
        // goes.
        for (float z : {50.0f, 30.0f, 10.0f}) MoveTo(m, z);
        ASSERT_EQ(levels->see, 3);
        if (destroy)
            scene.Destroy(m);
        else
            m.SetActive(false);
        engine.Step(kFrame);
        engine.Step(kFrame);
        EXPECT_EQ(levels->see, 0);
        EXPECT_FALSE(sound->isPlaying());
        EXPECT_FLOAT_EQ(sound->volume, 0);
    }
}

// --- footsteps -------------------------------------------------------------------------

TEST(MonsterSteps, EveryHalfSecondOnTheGroundItWalksOn) {
    for (bool metal : {false, true}) {
        SCOPED_TRACE(metal);
        Engine engine;
        GameObject& g = engine.scene().CreateObject("Monster");
        auto& source = g.AddComponent<AudioSource>();
        auto& steps = g.AddComponent<shagi_monster>();
        steps.fonMusic = source;
        steps.Metal = {MakeClip("metal_a"), MakeClip("metal_b")};
        steps.Snow = {MakeClip("snow_a"), MakeClip("snow_b")};
        steps.metal = metal;
        // Each step draws one index into the two clips of its ground, so 1, 0, 1, 0 gives _b, _a,
        // _b, _a.
        engine.random().Script({1, 0, 1, 0});
        engine.Run(20, kFrame);  // steps at 0.625, 1.25, 1.875 and 2.5 s
        const char* ground = metal ? "metal" : "snow";
        EXPECT_EQ(OneShots(source),
                  (Strings{std::string(ground) + "_b", std::string(ground) + "_a",
                           std::string(ground) + "_b", std::string(ground) + "_a"}));
        // Four more frames add exactly 0.5 s, which is not yet past the half second; a step would
        // need the fifth frame.
        engine.Run(4, kFrame);
        EXPECT_EQ(OneShots(source).size(), 4u);
    }
}

// The player on a floor, walked each frame at a set speed by its character controller.
class Walker : public Component {
  public:
    Vector3 speed;
    // Needs a CharacterController on the same object, as the pointer is used directly.
    void Update() override { gameObject().GetComponent<CharacterController>()->SimpleMove(speed); }
};

struct WalkingPlayer {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& player = scene.CreateObject("Player");
    shagi* steps = nullptr;
    AudioSource* source = nullptr;
    Walker* walker = nullptr;

    explicit WalkingPlayer(float height = 0.05f) {
        GameObject& floor = scene.CreateObject("Floor");
        // A box one metre thick centred at -0.5 has its top at y 0, so the default height of 0.05
        // starts the player just above the floor.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {400, 1, 400};
        player.tag = "Player";
        player.transform().SetPosition({0, height, 0});
        auto& cc = player.AddComponent<CharacterController>();
        cc.center = {0, 1, 0};
        walker = &player.AddComponent<Walker>();
        source = &player.AddComponent<AudioSource>();
        source->playOnAwake = false;
        steps = &player.AddComponent<shagi>();
        steps->controller = cc;
        steps->fonMusic = *source;
        steps->Speed = 0.5f;
        // With one clip per ground, the clip name tells which ground was chosen and a random pick
        // cannot change it.
        steps->Shagi = {MakeClip("default")};
        steps->MostWater = {MakeClip("wood")};
        steps->Metal = {MakeClip("metal")};
        steps->Snow = {MakeClip("snow")};
    }
};

TEST(PlayerSteps, AStepOfTheGroundUnderfootEverySpeedSecondsWhileWalking) {
    struct Case {
        bool derevo, metal, snow;
        const char* clip;
    };
    // Several flags may be set at once: derevo wins over metal, metal over snow, and the default
    // clips serve when none is set.
    const Case cases[] = {
        {true, true, true, "wood"},   {false, true, true, "metal"},
        {false, false, true, "snow"}, {false, false, false, "default"},
        {true, false, false, "wood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        WalkingPlayer w;
        w.steps->derevo = c.derevo;
        w.steps->metal = c.metal;
        w.steps->snow = c.snow;
        w.walker->speed = {0, 0, 3};
        w.engine.Run(16, kFrame);  // 2 s: steps at 0.125, 0.625, 1.125 and 1.625 s
        // The parentheses matter: this is the constructor that makes four copies of the clip name.
        EXPECT_EQ(OneShots(*w.source), Strings(4, c.clip));
    }
}

TEST(PlayerSteps, NoStepsStandingCreepingOrInTheAir) {
    struct Case {
        const char* what;
        Vector3 speed;
        float height;
        int steps;
    };
    // Eight frames are 1 s, so walking gives steps at 0.125 and 0.625 s. A speed of 0.9 is too
    // slow to count as walking while 2 is enough, and a fall from 40 m does not reach the floor in
    // that second.
    const Case cases[] = {
        {"standing", {0, 0, 0}, 0.05f, 0},
        {"creeping", {0, 0, 0.9f}, 0.05f, 0},
        {"falling", {0, 0, 3}, 40, 0},
        {"walking", {2, 0, 0}, 0.05f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkingPlayer w(c.height);
        w.walker->speed = c.speed;
        w.engine.Run(8, kFrame);
        EXPECT_EQ(static_cast<int>(OneShots(*w.source).size()), c.steps);
    }
}

// --- bridge ----------------------------------------------------------------------------

TEST(BridgeSteps, TheEntryVolumeSetsWoodAndSendsTheSquadAheadTheExitBringsThemBack) {
    // The volumes are 2 m deep along z, covering 9 to 11 and 29 to 31, so a player at 20 is in
    // neither. The last argument tells the exit (true) from the entry (false).
    WalkingPlayer w;
    Shagi_derevo& entry = AddBridgeVolume(w.scene, "Bridge_In", {0, 1, 10}, {6, 2, 2}, false);
    Shagi_derevo& exit = AddBridgeVolume(w.scene, "Bridge_Out", {0, 1, 30}, {6, 2, 2}, true);
    AIPos& formation = w.scene.CreateObject("AIP").AddComponent<AIPos>();
    GameObject& farEnd = w.scene.CreateObject("Bridge_End");
    std::vector<AIMain*> mates;
    for (const char* name : {"Chris", "Fred", "Sam"}) {
        AIMain& ai = w.scene.CreateObject(name).AddComponent<AIMain>();
        ai.SetEnabled(false);  // only the node they follow is in play here
        mates.push_back(&ai);
    }
    for (Shagi_derevo* end : {&entry, &exit}) {
        end->John = mates[0]->gameObject();
        end->Mike = mates[1]->gameObject();
        end->Doni = mates[2]->gameObject();
        end->TargetAIFriends = farEnd;
    }
    // Someone else crossing first changes nothing: the volumes answer to "Player" only.
    GameObject& other = w.scene.CreateObject("Deer");
    other.transform().SetPosition({0, 0.05f, 10});
    other.AddComponent<CharacterController>().center = {0, 1, 0};
    w.engine.Step(kFrame);
    EXPECT_FALSE(w.steps->derevo);
    EXPECT_TRUE(formation.enabled());

    // At 20 the state is whatever the last volume set: on the bridge when coming from 10, off it
    // when coming from 30. The final return to 10 shows that the entry works more than once.
    struct Step {
        float z;
        bool onBridge;
    };
    for (Step s :
         {Step{10, true}, Step{20, true}, Step{30, false}, Step{20, false}, Step{10, true}}) {
        SCOPED_TRACE(s.z);
        w.player.transform().SetPosition({0, 0.05f, s.z});
        w.engine.Step(kFrame);
        EXPECT_EQ(w.steps->derevo, s.onBridge);
        EXPECT_EQ(formation.enabled(), !s.onBridge);
        for (AIMain* mate : mates) EXPECT_EQ(mate->player.get(), s.onBridge ? &farEnd : &w.player);
    }
}

}  // namespace
}  // namespace drav::test
