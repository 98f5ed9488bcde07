// Every state and clip the level plays has keyframed motion whose nodes exist, and the
// motion reads as what it is: a striking monster's arms go up, a dead one lies down.

#include "combat/weapon.h"
#include "core/interaction_actions.h"
#include "core/weapon_actions.h"
#include "missions/mission.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/template_library.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

template <class Player>
void ExpectMoving(GameObject* owner, const std::vector<std::string>& names, const char* who) {
    ASSERT_NE(owner, nullptr) << who;
    auto* player = owner->GetComponent<Player>();
    ASSERT_NE(player, nullptr) << who;
    for (const std::string& name : names) {
        const AnimationClip* motion = player->MotionOf(name);
        ASSERT_NE(motion, nullptr) << who << " has no motion for \"" << name << "\"";
        EXPECT_FALSE(motion->tracks.empty()) << who << " \"" << name << "\"";
        EXPECT_EQ(UnboundNodes(*owner, *motion), std::vector<std::string>{})
            << who << " \"" << name << "\" keys nodes the model lacks";
    }
}

std::vector<std::string> HandStates() {
    using hub::HandAction;
    std::set<std::string> out = {"Pistol_wait",           "Avtomat_wait",   "Pistol_pain",
                                 "Avtomat_pain",          "Pistol_gen_on",  "Avtomat_gen_on",
                                 "Attention_On",          "Attention_Fire", "DIE",
                                 "Pistol_run_on",         "Pistol_run_off", "Pistol_two_run_Go_On",
                                 "Pistol_two_run_Go_Off", "Avtomat_run_on", "Avtomat_run_off",
                                 "Shotgun_run_on_01",     "Shotgun_run_off"};
    for (int kind = 0; kind < 4; ++kind) {
        for (HandAction a : {HandAction::Raise, HandAction::Lower, HandAction::Shot,
                             HandAction::Reload, HandAction::Sprint, HandAction::Idle})
            out.insert(std::string(hub::HandState(a, kind)));
        out.insert(std::string(hub::WaitState(kind)));
        for (int mask = 0; mask < 16; ++mask) {
            bool owned[4] = {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
            if (const hub::SwitchStep* s = hub::NextSwitch(kind, owned))
                out.insert(std::string(s->state));
        }
    }
    return {out.begin(), out.end()};
}

std::vector<std::string> MateStates() {
    std::vector<std::string> out = {"Avtomat_ready_Fither", "DIE_2", "WAKE_UP"};
    for (const char* f : {"Pistol_", "Avtomat_"})
        for (const char* s :
             {"wait", "run_go", "run_go_02", "run_off", "ready_on", "ready_fire", "ready_reload"})
            out.push_back(std::string(f) + s);
    return out;
}

TEST(LevelMotion, EveryStateAndClipThePlayersUseMovesNodesThatExist) {
    LevelFixture level(LevelStart{});
    ExpectMoving<AnimationPlayer>(level.At("Player"), HandStates(), "the hands");
    ExpectMoving<AnimationPlayer>(
        level.At("Player/Camera/Main Camera/Dysplay_monster01/monster_v3"), {"Attention", "N_DIE"},
        "the grabbing monster");
    for (const char* mate : {"John/Chris", "Mike/Fred", "Doni/Sam"}) {
        ExpectMoving<AnimationPlayer>(level.At(mate), MateStates(), mate);
        ExpectMoving<ClipPlayer>(level.At(std::string(mate) + "/Search_box"), {"Search"}, mate);
    }
    GameObject* monster =
        level.engine.templates().Instantiate(level.scene(), "Monster", {}, Quaternion::identity());
    ASSERT_NE(monster, nullptr);
    ExpectMoving<AnimationPlayer>(&monster->transform().Find("monster_v3")->gameObject(),
                                  {"N_walk_01", "N_walk_02", "N_attack", "N_pain_01", "N_pain_02",
                                   "N_pain_03", "N_pain_04", "N_DIE"},
                                  "the monster");

    // Every slide the hands hold, and the mates' pistols, with their clips.
    int slides = 0, doors = 0;
    for (GameObject* o : level.scene().objects()) {
        auto* clips = o->GetComponent<ClipPlayer>();
        if (!clips) continue;
        if (clips->HasClip("fire")) {
            ++slides;
            ExpectMoving<ClipPlayer>(o, {"fire", "reload"}, "a slide");
            if (clips->HasClip("NoAmmo")) ExpectMoving<ClipPlayer>(o, {"NoAmmo"}, "a slide");
        }
        if (o->name == "DOOR_L" || o->name == "DOOR_R") {
            ++doors;
            ExpectMoving<ClipPlayer>(o, {o->name}, "a door leaf");
        }
    }
    EXPECT_GE(slides, 3);
    EXPECT_GE(doors, 2);
    ExpectMoving<ClipPlayer>(level.At("Vertolet"), {"scene", "scene_2", "scene_end"},
                             "the helicopter");
    // Each rifle's own reload rolls its receiver.
    int rifles = 0;
    for (GameObject* o : level.scene().objects())
        if (auto* anim = o->GetComponent<AnimationPlayer>(); anim && anim->MotionOf("Reload")) {
            ++rifles;
            ExpectMoving<AnimationPlayer>(o, {"Reload"}, o->name.c_str());
        }
    EXPECT_GE(rifles, 5);
}

TEST(LevelMotion, AStrikeRaisesTheArmsAndADeadMonsterLiesOnItsBack) {
    LevelFixture level(LevelStart{});
    // Near the player, so that it is not sent away for straying, and far enough not to strike.
    Vector3 near = level.At("Player")->transform().position() + Vector3{40, 0, 0};
    GameObject* monster = level.engine.templates().Instantiate(level.scene(), "Monster", near,
                                                               Quaternion::identity());
    ASSERT_NE(monster, nullptr);
    level.engine.Step(LevelFixture::kFrame);  // it picks a walk on its first frame
    GameObject& model = monster->transform().Find("monster_v3")->gameObject();
    auto& anim = *model.GetComponent<AnimationPlayer>();
    Transform& arm = *model.transform().Find("ruka_02/ruka_02_piece/Claws");
    float restClaw = arm.position().y - monster->transform().position().y;

    anim.Play("N_attack");
    struct Moment {
        float at;       // seconds into the strike
        float clawMin;  // metres above the monster's feet, at least
        float clawMax;  // and at most
    };
    // Wound up over the head at 0.45 s; the blow comes down by 0.7 s.
    const Moment moments[] = {{0.45f, 2.0f, 3.5f}, {0.7f, 0.0f, 1.6f}};
    float clock = 0;
    for (Moment m : moments) {
        while (clock + LevelFixture::kFrame <= m.at + 1e-4f) {
            level.engine.Step(LevelFixture::kFrame);
            clock += LevelFixture::kFrame;
        }
        float claw = arm.position().y - monster->transform().position().y;
        EXPECT_GE(claw, m.clawMin) << "at " << m.at << " s (at rest " << restClaw << ")";
        EXPECT_LE(claw, m.clawMax) << "at " << m.at << " s";
    }

    anim.Play("N_DIE");
    level.Run(2);
    Vector3 up = model.transform().up();
    EXPECT_LT(Vector3::Dot(up, monster->transform().up()), 0.26f) << "the body lies down";
    EXPECT_LT(Vector3::Dot(up, monster->transform().forward()), 0) << "on its back";
}

// The hands' states call the weapon's own methods at their times: the raise settles the
// weapon into its aiming place, the shot's kick sends the spent case after the hub's
// report (one report a shot, none from the weapon), the reload's dip starts the weapon's
// own reload, which rolls the rifle over to its magazine.
TEST(LevelMotion, TheHandsCallTheWeaponsEventsAtTheirTimes) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {9}, .skipIntro = true});
    level.Run(0.5f);
    level.At("Enemy")->SetActive(false);
    UIControl& h = level.hub();
    auto& hands = *h.player.get()->GetComponent<AnimationPlayer>();
    GameObject& model = *h.weapon_berreta.get();
    Weapon& gun = *model.GetComponent<Weapon>();
    AudioSource& own = *model.GetComponent<AudioSource>();
    AudioSource& hub = *h.SoundEffects.get();
    auto& modelAnim = *model.GetComponent<AnimationPlayer>();
    Transform& receiver = *model.transform().Find("Receiver");

    // Steps frames until `happened`; the hands' state time it first held at (-1: never).
    auto when = [&](auto happened) {
        for (int i = 0; i < 120; ++i) {
            level.engine.Step(LevelFixture::kFrame);
            if (happened()) return hands.stateTime();
        }
        return -1.0f;
    };
    constexpr float kFrame = LevelFixture::kFrame;

    level.fingers.HoldMouseButton(1, true);  // the sights button, so that aiming shows
    level.Tap(h.btn_ready);
    float aimed = when([&] { return gun.isAiming; });
    level.fingers.HoldMouseButton(1, false);
    EXPECT_EQ(hands.currentState(), "Avtomat_ready_on");
    EXPECT_NEAR(aimed, 0.28f, 1.5f * kFrame) << "settled as the weapon came up";
    level.Run(0.5f);

    const std::size_t reports = hub.history().size();
    level.Press(h.btn_F);
    float sent = when([&] { return !own.history().empty(); });
    level.Lift();
    EXPECT_EQ(hands.currentState(), "Avtomat_ready_fire");
    EXPECT_NEAR(sent, 0.025f, 1.5f * kFrame) << "the case flies at the top of the kick";
    EXPECT_EQ(own.history().back().clip, "shell_case");
    level.Run(0.5f);
    const int shots = gun.bulletsPerMag - gun.currentBullets;
    ASSERT_GE(shots, 1);
    EXPECT_EQ(static_cast<int>(hub.history().size() - reports), shots) << "one report a shot";
    EXPECT_EQ(static_cast<int>(own.history().size()), shots) << "and one case";
    for (const auto& played : own.history().entries()) EXPECT_EQ(played.clip, "shell_case");

    level.Tap(h.btn_R);
    float reloading = when([&] { return modelAnim.currentState() == "Reload"; });
    EXPECT_EQ(hands.currentState(), "Avtomat_ready_reload");
    EXPECT_NEAR(reloading, 0.2f, 1.5f * kFrame) << "as the hands dip";
    level.Run(0.35f);
    EXPECT_NEAR(receiver.localEulerAngles().z, 32, 1) << "rolled over to the magazine";
    level.Run(1);
    EXPECT_NEAR(receiver.localEulerAngles().z, 0, 0.01f) << "and back";
}

// The helicopter flies its clips in the level: on "Easy" it comes in from afar and sets
// down where it was built, the pad waits for it to land, and the pick-up sends it off; on
// "Normal" it circles over the pad and the pick-up sends it off from its circle. Either
// way the flight away starts where it is, climbs first and then goes ahead of its nose.
TEST(LevelMotion, TheHelicopterLandsOrCirclesAndLeavesFromWhereItIs) {
    struct Case {
        int difficulty;
        const char* arrival;
    };
    for (Case c : {Case{0, "scene"}, Case{1, "scene_2"}}) {
        SCOPED_TRACE(c.arrival);
        LevelFixture level(LevelStart{
            .menu = false, .difficulty = c.difficulty, .weapons = {0}, .skipIntro = true});
        level.Run(0.2f);
        level.At("Enemy")->SetActive(false);
        GameObject& heli = *level.At("Vertolet");
        Transform& body = heli.transform();
        const Vector3 pad = body.position();  // built where it lands
        auto& clips = *heli.GetComponent<ClipPlayer>();
        auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
        radio.mission_complete = true;
        radio.dialog = true;
        radio.operation_sos = true;
        radio.gererate_time = 0.1f;
        GameObject& player = *level.hub().player.get();
        player.transform().SetPosition(pad + Vector3{60, 3, -60});  // off the pad, waiting
        level.Run(0.3f);
        ASSERT_TRUE(clips.IsPlaying(c.arrival));
        if (GameObject* boss = level.At("Boss")) boss->SetActive(false);

        if (c.difficulty == 0) {
            EXPECT_GT(Vector3::Distance(body.position(), pad), 150) << "it comes from afar";
            Vector3 was = body.position();
            level.Run(8);
            Vector3 way = body.position() - was;
            way.y = 0;
            EXPECT_GT(Vector3::Dot(body.forward(), way.normalized()), 0.95f) << "nose first";
            while (clips.IsPlaying("scene")) level.engine.Step(LevelFixture::kFrame);
            EXPECT_LT(Vector3::Distance(body.position(), pad), 0.01f) << "down on the pad";
            EXPECT_GT(body.up().y, 0.999f) << "level on its skids";
        } else {
            for (int i = 0; i < 8; ++i) {
                level.Run(1.5f);
                Vector3 off = body.position() - pad;
                EXPECT_NEAR(std::hypot(off.x, off.z), 45, 0.5f) << "round the pad";
                EXPECT_NEAR(off.y, 35, 0.01f);
            }
            radio.dialog = true;  // as at the end of the second exchange
        }

        const Vector3 from = body.position();
        const Vector3 ahead = Vector3{body.forward().x, 0, body.forward().z}.normalized();
        player.transform().SetPosition(level.At("Mission_End")->transform().position() +
                                       Vector3{0, 1, 0});
        level.Run(0.1f);
        ASSERT_TRUE(level.At("End_UI")->activeSelf()) << "not picked up";
        ASSERT_TRUE(clips.IsPlaying("scene_end"));
        EXPECT_LT(Vector3::Distance(body.position(), from), 0.5f) << "it leaves from where it is";
        level.Run(7);
        Vector3 climbed = body.position() - from;
        EXPECT_GT(climbed.y, 20) << "up first";
        EXPECT_LT(std::hypot(climbed.x, climbed.z), 10);
        level.Run(19);
        EXPECT_FALSE(clips.isPlaying());
        Vector3 gone = body.position() - from;
        EXPECT_GT(gone.y, 60);
        EXPECT_GT(Vector3::Dot(Vector3{gone.x, 0, gone.z}, ahead), 350) << "away ahead of its nose";
    }
}

}  // namespace
}  // namespace drav::test
