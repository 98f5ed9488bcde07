/*
 * Writes a mate's My_HP directly and runs frames to see what follows: gauge and heartbeat, the
 * fall at zero or below, regeneration, and getting up by timer or through WakeUP. A write shows
 * its effects only once the mate has had a frame, while WakeUP acts at once. The revival offer is
 * read from the hub's take_now and its button as a player body is moved to the downed mate and
 * away again.
 */
#include "squad_scene.h"

#include "platform/physics/character_controller.h"
#include "platform/ui/scrollbar.h"

namespace drav::test {
namespace {

class SquadMateHealth : public SquadScene {};

TEST_F(SquadMateHealth, GaugeAndHeartbeatFollowHealth) {
    struct Case {
        const char* mate;
        float hp;
        int switchR;
        const char* indicator;  // which heartbeat plays; null: none
        const char* state;
    };
    // The gauge is health over 200: 180 gives 0.9, above 0.8 and so calm; 70 gives 0.35, between
    // the limits; 60 gives exactly 0.3 and already counts as danger.
    const Case cases[] = {
        {"Chris", 180, 1, "J_pulse", "pulse"},
        {"Chris", 160, 1, "J_pulse", "Pulse_Attention"},  // 0.8 is not above 0.8
        {"Fred", 70, 1, "M_pulse", "Pulse_Attention"},
        {"Sam", 60, 1, "D_pulse", "Pulse_Danger"},  // 0.3 is not above 0.3
        {"Sam", 20, 1, "D_pulse", "Pulse_Danger"},
        {"Fred", 180, 0, nullptr, nullptr},  // squad panel not shown
        {"Fred", 180, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mate) + " " + std::to_string(c.hp) + " " +
                     std::to_string(c.switchR));
        AIMain& mate = Mate(c.mate, {0, 0, 0});
        Scrollbar& bar = scene.CreateObject("Bar").AddComponent<Scrollbar>();
        mate.Pulse_bar = &bar;
        Frames(1);  // Start
        // The first frame may have started a heartbeat under the previous case's switchR. Stopping
        // all three means that a state found below was started by this case.
        for (Ref<GameObject> beat : {hub->J_pulse, hub->M_pulse, hub->D_pulse})
            beat->GetComponent<AnimationPlayer>()->Stop();
        hub->switchR = c.switchR;
        mate.My_HP = c.hp;
        Frames(1);
        EXPECT_FLOAT_EQ(bar.size, c.hp * 0.5f / 100);
        for (const char* name : {"J_pulse", "M_pulse", "D_pulse"}) {
            const std::string& now =
                scene.Find(name)->GetComponent<AnimationPlayer>()->currentState();
            if (c.indicator && std::string_view(name) == c.indicator)
                EXPECT_EQ(now, c.state) << name;
            else
                EXPECT_EQ(now, "") << name;
        }
        // A mate left in the scene would go on driving the shared indicators during the next case.
        scene.Destroy(mate.gameObject());
        scene.Destroy(bar.gameObject());
        Frames(1);
    }
}

TEST_F(SquadMateHealth, AMateOfAnotherNameHasNoHeartbeat) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    // Renamed before its first frame, so the mate never runs under the template's name, which
    // would give it a heartbeat.
    mate.gameObject().name = "Mike";
    hub->switchR = 1;
    Frames(2);
    for (Ref<GameObject> beat : {hub->J_pulse, hub->M_pulse, hub->D_pulse})
        EXPECT_EQ(beat->GetComponent<AnimationPlayer>()->currentState(), "");
}

TEST_F(SquadMateHealth, FallsThenGetsUpByItselfAfterTwentySeconds) {
    AIMain& mate = Mate("Fred", {0, 0, 0});
    auto& body = *mate.gameObject().GetComponent<CharacterController>();
    Frames(2);
    EXPECT_TRUE(ScanClip(mate).isPlaying());
    EXPECT_FALSE(mate.DIE->activeSelf());
    mate.My_HP = -3;
    Frames(1);
    EXPECT_TRUE(mate.die_now);
    EXPECT_EQ(Anim(mate).currentState(), "DIE_2");
    EXPECT_EQ(mate.agent->speed, 0);
    EXPECT_TRUE(mate.DIE->activeSelf());
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(ScanClip(mate).isPlaying());
    EXPECT_FALSE(mate.Dialog->activeSelf());

    // 19.8 s and then 0.4 s are 594 and 12 frames, which puts the 20 s mark, 600 frames, between
    // the two groups of checks.
    Seconds(19.8f);
    EXPECT_TRUE(mate.die_now);
    EXPECT_LE(mate.My_HP, 0);  // no regeneration while down
    Seconds(0.4f);
    EXPECT_FALSE(mate.die_now);
    EXPECT_EQ(mate.regeneration, 0);
    EXPECT_GE(mate.My_HP, 80);  // and up to 0.4 s of regeneration since
    // Health returns at 3 a second, so 0.4 s adds 1.2 to the 80; the bound leaves one more frame's
    // gain, 0.1.
    EXPECT_LE(mate.My_HP, 81.3f);
    EXPECT_TRUE(Played(Anim(mate), "WAKE_UP"));
    EXPECT_FALSE(mate.DIE->activeSelf());  // the template's revive marker is its DIE_BOX
    EXPECT_TRUE(mate.Dialog->activeSelf());
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(ScanClip(mate).isPlaying());
}

TEST_F(SquadMateHealth, RevivedByThePlayerWhileDown) {
    AIMain& mate = Mate("Sam", {0, 0, 0});
    Frames(1);
    GameObject& monster = Monster({0, 0, 15});
    mate.My_HP = 0;
    Frames(30);
    // Set by hand after the frames, so that WakeUP has a target to drop.
    mate.enemy_see = true;
    mate.Monster_selected = &monster;
    mate.WakeUP();  // what the hub's take action does for code 97
    // No frame runs between WakeUP and these checks, so the values are exactly those it leaves
    // behind.
    EXPECT_FALSE(mate.die_now);
    EXPECT_FALSE(mate.enemy_see);
    EXPECT_EQ(mate.Monster_selected, nullptr);
    EXPECT_EQ(mate.My_HP, 80);
    EXPECT_EQ(mate.agent->speed, 5);
    // 20 is beyond the 15 s period, so the next frame draws a formation node at once.
    EXPECT_EQ(mate.update_pos, 20);
    // Up again, it regenerates and later falls again like the first time.
    Frames(1);
    EXPECT_GT(mate.My_HP, 80);
    mate.My_HP = 0;
    Frames(1);
    EXPECT_TRUE(mate.die_now);
    EXPECT_TRUE(mate.DIE->activeSelf());
}

TEST_F(SquadMateHealth, ADownedMatesMarkerOffersItsRevivalToThePlayer) {
    GameObject& button = scene.CreateObject("btn_take");
    button.SetActive(false);
    hub->btn_take = &button;
    GameObject& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({6, 0.1f, 0});
    auto& body = player.AddComponent<CharacterController>();
    body.center = {0, 1, 0};
    struct Case {
        const char* mate;
        int code;
    };
    for (Case c : {Case{"Chris", 99}, Case{"Fred", 98}, Case{"Sam", 97}}) {
        SCOPED_TRACE(c.mate);
        AIMain& mate = Mate(c.mate, {0, 0, 0});
        Frames(2);
        // Moves are relative: from x = 6 this ends at 0.5, and the opposite move returns the
        // player to 6.
        body.Move({-5.5f, 0, 0});  // beside the mate, not down yet: nothing to offer
        Frames(2);
        EXPECT_EQ(hub->take_now, 0);
        body.Move({5.5f, 0, 0});
        Frames(2);
        // The mate falls while the player is away, so the offer has to come from walking up to it.
        mate.My_HP = 0;
        Frames(2);
        body.Move({-5.5f, 0, 0});
        Frames(2);
        EXPECT_EQ(hub->take_now, c.code);
        EXPECT_TRUE(button.activeSelf());
        body.Move({5.5f, 0, 0});
        Frames(2);
        EXPECT_EQ(hub->take_now, 0);
        EXPECT_FALSE(button.activeSelf());
        // Another offer made meanwhile is left standing when the player walks off.
        body.Move({-5.5f, 0, 0});
        Frames(2);
        // Stands in for an offer from something else; walking off may withdraw only the mate's own
        // code.
        hub->take_now = 1;
        body.Move({5.5f, 0, 0});
        Frames(2);
        EXPECT_EQ(hub->take_now, 1);
        // The next case begins by expecting no offer, so the 1 must not carry over.
        hub->take_now = 0;
        scene.Destroy(mate.gameObject());
        Frames(1);
    }
}

TEST_F(SquadMateHealth, RegeneratesFromEightyToJustAboveTwoHundredInFortySeconds) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    Frames(1);
    mate.My_HP = 0;
    Frames(1);
    mate.WakeUP();
    Seconds(20);
    // 20 s at 3 a second add 60 to the 80 that WakeUP sets.
    EXPECT_NEAR(mate.My_HP, 140, 0.5f);
    Seconds(20.1f);
    EXPECT_GT(mate.My_HP, 200);
    float top = mate.My_HP;
    // Regeneration stops at the first value above 200, so it overshoots by one frame's gain, 0.1,
    // at most; the 1e-3 allows for float rounding.
    EXPECT_LE(top, 200 + 3 * kFrame + 1e-3f);
    Seconds(10);
    EXPECT_EQ(mate.My_HP, top);
}

TEST_F(SquadMateHealth, BetweenZeroAndOneItStandsAndNeitherFightsNorHeals) {
    AIMain& mate = Mate("Fred", {0, 0, 0});
    // A node 20 m behind and a monster 15 m ahead give the mate reason both to walk and to fight.
    Follow(mate, {0, 0, -20});
    Monster({0, 0, 15});
    mate.My_HP = 0.5f;
    Seconds(3);
    EXPECT_EQ(mate.My_HP, 0.5f);
    EXPECT_FALSE(mate.die_now);
    EXPECT_FALSE(mate.enemy_see);
    EXPECT_EQ(Gun(mate).currentBullets, Gun(mate).bulletsPerMag);
    Vector3 at = mate.transform().position();
    // Height is left out, so settling onto the ground does not count as walking.
    EXPECT_LT(Vector2(at.x, at.z).magnitude(), 0.05f);
    // A monster's blow that takes it to 0 puts it down.
    mate.My_HP -= 0.6f;
    Frames(1);
    EXPECT_TRUE(mate.die_now);
}

}  // namespace
}  // namespace drav::test
