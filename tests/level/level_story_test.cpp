#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "i18n/language.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "missions/radar.h"
#include "monsters/monster.h"
#include "platform/anim/clip_player.h"
#include "platform/graphics/light.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace drav::test {
namespace {

using content::LevelStart;

// The story's places as a player meets them, with the monsters kept away so that each
// step can be watched alone.
class LevelStory : public ::testing::Test {
  protected:
    LevelStory()
        : level(LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true}) {
        level.Run(0.2f);
        level.At("Enemy")->SetActive(false);
    }
    GameObject& Player() { return *level.hub().player.get(); }
    void WalkInto(const char* place, Vector3 offset = {}) {
        Player().transform().SetPosition(level.At(place)->transform().position() + offset +
                                         Vector3{0, 1, 0});
        level.Run(0.5f);
    }
    LevelFixture level;
};

// At a generator the take button comes; holding still through the repair restores it and
// starts the hub's countdown.
TEST_F(LevelStory, AGeneratorIsRepairedWithTheTakeButton) {
    WalkInto("gerador2/Generate_1/01", {1.8f, 0, 0});
    UIControl& h = level.hub();
    ASSERT_TRUE(h.btn_take.get()->activeSelf());
    // The shed's work lamp stays dark until the generator runs, then lights the shed.
    const Light& lamp = *level.At("gerador2/Generate_1/01/Work_Lamp/Light")->GetComponent<Light>();
    EXPECT_EQ(lamp.intensity, 0);
    level.Tap(h.btn_take);
    level.Run(36);
    auto& g = *level.At("gerador2/Generate_1/01")->GetComponent<generate>();
    EXPECT_TRUE(g.complite);
    EXPECT_GT(lamp.intensity, 1);
    EXPECT_EQ(h.ready_generate, 1);
    EXPECT_TRUE(h.generate_time_text.get()->enabled());

    // The repair leaves the body upright, and the stick walks it on level ground, back
    // from the generator it faces.
    GameObject& body = Player();
    EXPECT_NEAR(Vector3::Angle(body.transform().up(), Vector3::up()), 0, 1);
    const Vector3 from = body.transform().position();
    level.fingers.Press(1, {200, 200});
    level.engine.Step(LevelFixture::kFrame);
    level.fingers.MoveTo(1, {200, 80});
    level.Run(1.5f);
    level.fingers.Release(1);
    level.engine.Step(LevelFixture::kFrame);
    Vector3 moved = body.transform().position() - from;
    moved.y = 0;
    EXPECT_GT(moved.magnitude(), 2) << "the player cannot walk after the repair";

    // The take button's finger, lifted while the look was frozen, does not keep the look:
    // another finger turns the view.
    const float yaw = body.transform().eulerAngles().y;
    level.fingers.Press(2, {900, 400});
    level.engine.Step(LevelFixture::kFrame);
    level.fingers.MoveTo(2, {1100, 400});
    level.engine.Step(LevelFixture::kFrame);
    level.fingers.Release(2);
    level.Run(0.2f);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw, body.transform().eulerAngles().y)), 5)
        << "the look does not turn after the repair";
}

// The cancel button in a repair stops the repair, keeping its progress, and gives the
// controls back; it does not run the escape from a monster's grip.
TEST_F(LevelStory, TheCancelButtonStopsARepair) {
    WalkInto("gerador2/Generate_1/01", {1.8f, 0, 0});
    UIControl& h = level.hub();
    level.Tap(h.btn_take);
    level.Run(5);
    auto& g = *level.At("gerador2/Generate_1/01")->GetComponent<generate>();
    ASSERT_TRUE(g.ready);
    ASSERT_TRUE(h.btn_cal.get()->activeSelf());
    level.Tap(h.btn_cal);
    level.Run(1);
    EXPECT_FALSE(g.ready);
    const float kept = g.status;
    EXPECT_GT(kept, 10);
    EXPECT_EQ(h.heath, 100);
    EXPECT_EQ(h.timer_dysplay_monster01, 0);
    EXPECT_FALSE(h.btn_cal.get()->activeSelf());
    EXPECT_TRUE(Player().GetComponent<MoveController>()->enabled());
    ASSERT_TRUE(h.btn_take.get()->activeSelf());
    level.Run(2);
    EXPECT_EQ(g.status, kept);

    level.Tap(h.btn_take);  // taken up again where it stopped
    level.Run(1);
    EXPECT_TRUE(g.ready);
    EXPECT_GT(g.status, kept);
}

// Without power the radio point only tells the player to restore the generators; with
// power its exchange begins.
TEST_F(LevelStory, TheRadioPointWaitsForPower) {
    UIControl& h = level.hub();
    WalkInto("Radio_Point");
    EXPECT_TRUE(h.text_mission.get()->enabled());
    EXPECT_EQ(h.text_mission.get()->text, level.At("Language")->GetComponent<Language>()->Entry(0));
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    EXPECT_FALSE(radio.mission_complete);

    WalkInto("Observation_Post", {0, 0, -30});  // out again
    h.generate_complete = true;
    WalkInto("Radio_Point");
    EXPECT_TRUE(radio.mission_complete);
}

// The pad waits for the helicopter: not during the countdown to it, not while it is still
// coming down; a player waiting on the pad is picked up once it has landed.
TEST_F(LevelStory, ThePadWaitsForTheHelicopterToLand) {
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    radio.operation_sos = true;
    radio.gererate_time = 3;
    WalkInto("Mission_End");
    EXPECT_FALSE(level.At("End_UI")->activeSelf()) << "picked up before the helicopter came";
    level.Run(4);
    ASSERT_FALSE(radio.operation_sos);
    auto* flight = level.At("Vertolet")->GetComponent<ClipPlayer>();
    ASSERT_TRUE(flight->IsPlaying("scene"));
    EXPECT_FALSE(level.At("End_UI")->activeSelf()) << "picked up while it was landing";
    while (flight->IsPlaying("scene")) level.engine.Step(0.1f);
    level.Run(0.2f);
    EXPECT_TRUE(level.At("End_UI")->activeSelf());
    EXPECT_FALSE(Player().activeSelf());
}

// The radar's guide marker is seen by the radar's sweep and by no other ray.
TEST_F(LevelStory, TheRadarGuideTakesNoShots) {
    GameObject& blip = *level.At("Radar_Guide/Blip");
    const Vector3 at = blip.transform().position();
    const Vector3 from = at + Vector3{0, 0, -3};
    for (RaycastHit& hit : Physics::RaycastAll(from, Vector3{0, 0, 1}, 6))
        EXPECT_NE(hit.gameObject(), &blip) << "a shot hit the guide";
    const int sweepMask =
        level.hub().radar.get()->GetComponentInChildren<Radar>(true)->radarLayerMask;
    bool swept = false;
    for (RaycastHit& hit : Physics::RaycastAll(from, Vector3{0, 0, 1}, 6, sweepMask))
        swept |= hit.gameObject() == &blip;
    EXPECT_TRUE(swept);
}

// Once the helicopter is called, the pad ends the level with the end screen.
TEST_F(LevelStory, ThePadEndsTheLevelOnceTheHelicopterIsCalled) {
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    WalkInto("Mission_End");
    EXPECT_TRUE(level.At("End_UI")->activeSelf());
    EXPECT_TRUE(level.At("End_Camera")->activeSelf());
    EXPECT_FALSE(Player().activeSelf());
    EXPECT_EQ(Prefs::GetInt("Complite"), 1);
    // The squad goes with the player's world: nobody runs on behind the end screen.
    UIControl& h = level.hub();
    for (const Ref<GameObject>* mate : {&h.Chris, &h.Fred, &h.Sam})
        EXPECT_FALSE(mate->get()->activeInHierarchy()) << mate->get()->name;
}

// On "Normal" the end of the countdown brings out the boss: a creature of the monster's
// kind three times as large, which hunts the player, hits harder from farther, never
// grabs, and takes far more shots than a monster to fall.
TEST(LevelBoss, TheCountdownsEndOnNormalBringsOutTheBoss) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 1, .weapons = {0}, .skipIntro = true});
    level.Run(0.2f);
    level.At("Enemy")->SetActive(false);
    GameObject& boss = *level.At("Boss");
    EXPECT_FALSE(boss.activeSelf());

    UIControl& h = level.hub();
    GameObject& player = *h.player.get();
    player.transform().SetPosition(level.At("Mission_End")->transform().position() +
                                   Vector3{50, 3, 50});
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    radio.operation_sos = true;
    radio.gererate_time = 0.5f;
    level.Run(1);
    ASSERT_TRUE(boss.activeSelf());
    EXPECT_FALSE(radio.dialog);  // the second exchange runs
    EXPECT_NEAR(boss.transform().Find("monster_v3")->lossyScale().y, 3, 1e-3f);

    // It comes for the player and strikes from beyond a monster's reach.
    const float before = h.heath;
    for (int i = 0; i < 60 * 40 && h.heath == before; ++i) level.engine.Step(LevelFixture::kFrame);
    ASSERT_LT(h.heath, before) << "the boss never struck";
    EXPECT_GE(before - h.heath, 10);
    EXPECT_TRUE(boss.activeSelf()) << "a grab took the boss away";

    // A monster's share of shots does not fell it; enough of them do.
    auto& health = *boss.GetComponent<HeathController>();
    ShotAim& chest =
        *boss.transform().Find("monster_v3/Pozvonok")->gameObject().GetComponent<ShotAim>();
    for (int shot = 0; shot < 12; ++shot) chest.Shot(20);
    level.engine.Step(LevelFixture::kFrame);
    EXPECT_FALSE(health.dead());
    for (int shot = 0; shot < 40 && !health.dead(); ++shot) chest.Shot(20);
    level.engine.Step(LevelFixture::kFrame);
    EXPECT_TRUE(health.dead());
    EXPECT_EQ(boss.GetComponent<Monster>(), nullptr);
}

}  // namespace
}  // namespace drav::test
