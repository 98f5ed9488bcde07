/*
 * Drives UIControl's frame step from hand-set states and checks what a few frames do to health,
 * the monster's attention sequence, dialog, weapon switch, countdown, lockouts, clock, camera and
 * the left pistol. A case builds a fresh level, writes the hub's fields, runs frames of a given
 * length, then reads fields, visibility, or the sound and animation histories. Many frame lengths
 * put a timer on or just past a limit, so changing one can move the frame an event falls in.
 */
#include "core/hub_steps.h"
#include "core/ui_control.h"
#include "tests/core/hub_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

using Level = test::HubLevel<UIControl>;

// --- health and heartbeat -------------------------------------------------------------

TEST(HubHealth, HeartbeatFollowsHealthAndLeavesTheBoundsSilent) {
    struct Case {
        float heath;
        bool pulseShown;
        float after;
        std::vector<std::string> states;
    };
    // Health between 0 and 100, both excluded, regains 1 per second, here 0.5 in the one frame.
    // The heartbeat state is chosen from the value after that gain: 99.75 becomes 100.25 and still
    // beats, while 79.5 lands on exactly 80, which belongs to neither neighbouring band.
    const Case cases[] = {
        {100, true, 100, {}},  // full health neither regenerates nor beats
        {99.75f, true, 100.25f, {"pulse"}},
        {79.5f, true, 80, {}},  // exactly 80 after regeneration: no state
        {29.5f, true, 30, {}},  // exactly 30: no state
        {50, true, 50.5f, {"Pulse_Attention"}},
        {10, true, 10.5f, {"Pulse_Danger"}},
        {0, true, 0, {}},
        {-3, true, -3, {}},
        {50, false, 50.5f, {}},  // a hidden indicator still lets health come back
    };
    for (const Case& c : cases) {
        Level level;
        level.hub.heath = c.heath;
        level.hub.Pulse->SetActive(c.pulseShown);
        level.Frames(1, 0.5f);
        EXPECT_FLOAT_EQ(level.hub.heath, c.after) << "from " << c.heath;
        EXPECT_EQ(test::StatesPlayed(*level.scene.pulseAnim), c.states) << "from " << c.heath;
    }
}

TEST(HubHealth, RegenerationOvershootsOnceThenStops) {
    Level level;
    level.hub.heath = 99.99f;
    // 99.99 is still under 100, so the whole gain of 0.02 is added without a clamp and gives about
    // 100.01. From then on the value is no longer below 100 and is left alone, which is why the
    // later comparison can be exact.
    level.Frames(1, 0.02f);
    EXPECT_GT(level.hub.heath, 100.0f);
    float over = level.hub.heath;
    level.Frames(10, 0.02f);
    EXPECT_EQ(level.hub.heath, over);
}

// --- attention sequence ---------------------------------------------------------------

TEST(HubAttention, ClockWindows) {
    struct Case {
        float clock;
        float after;
        int cries;
        bool fightBack;  // "Attention_Fire" on the player
        bool goldShown;  // golden pistol visible after the frame
        bool shot;       // golden shot sound and "N_DIE" on the monster
        bool ended;      // monster hidden, weapon shown again
    };
    // The clock picks the step, and two steps push it out of their own window so that they do not
    // repeat in the next frame: the opening cry moves it from 1 to 1.2, the shot from 4.2 to 4.7.
    // Reaching 2 sends it back to 1, so with these short frames time alone does not carry it on to
    // 3.
    const Case cases[] = {
        {0.5f, 0.5f, 0, false, false, false, false},  // below 1: no sequence
        {1, 1.2f, 1, false, false, false, false},
        {1.5f, 1.52f, 0, false, false, false, false},
        {1.98f, 1, 1, false, false, false, false},  // reaches 2: a cry, then back to 1
        {3, 3.02f, 0, true, false, false, false},
        {3.5f, 3.52f, 0, false, true, false, false},
        {4.1f, 4.12f, 0, false, false, false, false},
        {4.2f, 4.7f, 0, false, false, true, false},
        {5, 0, 0, false, false, false, true},
        {5.49f, 5.51f, 0, false, false, false, false},  // past 5.5 the end window is missed
    };
    for (const Case& c : cases) {
        Level level;
        UIControl& h = level.hub;
        h.heath = 1000;  // neither regeneration nor death
        h.timer_dysplay_monster01 = c.clock;
        h.weapon_berreta->SetActive(false);
        level.engine.random().Script({0});
        level.Frames(1, 0.02f);

        EXPECT_NEAR(h.timer_dysplay_monster01, c.after, 1e-5f) << "clock " << c.clock;
        std::vector<std::string> sounds(static_cast<std::size_t>(c.cries), "pain0");
        if (c.shot) sounds.push_back("sound1");
        EXPECT_EQ(test::SoundsPlayed(*level.scene.sounds), sounds) << "clock " << c.clock;
        EXPECT_EQ(level.scene.playerAnim->currentState() == "Attention_Fire", c.fightBack)
            << "clock " << c.clock;
        EXPECT_EQ(h.Gold_pistol->activeSelf(), c.goldShown) << "clock " << c.clock;
        EXPECT_EQ(level.scene.monsterAnim->currentState() == "N_DIE", c.shot)
            << "clock " << c.clock;
        EXPECT_EQ(h.Dysplay_monster01->activeSelf(), !c.ended) << "clock " << c.clock;
        EXPECT_EQ(h.weapon_berreta->activeSelf(), c.ended) << "clock " << c.clock;
    }
}

TEST(HubAttention, HeldPlayerCriesOnceThenInPairsEveryEightTenths) {
    Level level;
    UIControl& h = level.hub;
    h.heath = 1000;
    h.timer_dysplay_monster01 = 1;
    level.engine.random().Script({0, 1, 2, 0, 1, 2});
    std::vector<int> cryFrames;
    // Trace at 0.02 s a frame: frame 1 cries and moves the clock to 1.2. About 40 frames later it
    // reaches 2, cries and returns to 1, and the next frame cries again as the opening step and
    // jumps to 1.2. That makes the pairs, with the run from 1.2 to 2 between them.
    for (int frame = 1; frame <= 100; ++frame) {
        std::size_t before = level.scene.sounds->history().size();
        level.Frames(1, 0.02f);
        if (level.scene.sounds->history().size() > before) cryFrames.push_back(frame);
    }
    ASSERT_EQ(cryFrames.size(), 5u);
    EXPECT_EQ(cryFrames[0], 1);
    EXPECT_EQ(cryFrames[2], cryFrames[1] + 1);
    EXPECT_EQ(cryFrames[4], cryFrames[3] + 1);
    // 0.8 s of clock between pairs, give or take the frames float sums need to reach 2.
    EXPECT_NEAR((cryFrames[3] - cryFrames[1]) * 0.02f, 0.8f, 0.05f);
    EXPECT_EQ(test::SoundsPlayed(*level.scene.sounds),
              (std::vector<std::string>{"pain0", "pain1", "pain2", "pain0", "pain1"}));
    // The drain is 10 per second, so 100 frames of 0.02 s take 20 and leave 980; at 1000 no
    // regeneration is mixed in.
    EXPECT_NEAR(h.heath, 1000 - 10 * 100 * 0.02f, 0.01f);
}

TEST(HubAttention, DrainingTheLastHealthRunsTheDeathSequence) {
    Level level;
    UIControl& h = level.hub;
    h.heath = 0.1f;
    h.timer_dysplay_monster01 = 1.5f;
    h.ready_ok = true;
    level.Frames(1, 0.02f);  // +0.02 regeneration, -0.2 drain

    EXPECT_LE(h.heath, 0.0f);
    EXPECT_FALSE(h.Pulse->activeSelf());
    EXPECT_FALSE(h.Aim->activeSelf());
    EXPECT_FALSE(h.btn_ready->activeSelf());
    EXPECT_FALSE(h.btn_F->activeSelf());
    EXPECT_FALSE(h.btn_R->activeSelf());
    EXPECT_TRUE(h.btn_D->activeSelf());
    EXPECT_TRUE(h.btnDie->activeSelf());
    EXPECT_FALSE(h.ready_ok);
    EXPECT_TRUE(h.play_animation);
    EXPECT_EQ(level.scene.playerAnim->currentState(), "DIE");
    EXPECT_EQ(h.timer_dysplay_monster01, 0.0f);
    EXPECT_FALSE(h.Dysplay_monster01->activeSelf());

    // Health stays at or below 0 here and does not regenerate, so playing DIE just once rests on
    // the clock having been cleared to 0, not on the health value.
    level.Frames(5, 0.02f);  // the sequence is over: no second death
    EXPECT_EQ(level.scene.playerAnim->history().size(), 1u);
}

// --- dialog ---------------------------------------------------------------------------

TEST(HubDialog, EachLineShowsForALittleOverFiveSeconds) {
    struct Case {
        int first, last;
    };
    for (const Case c : {Case{17, 18}, Case{5, 5}}) {
        Level level;
        UIControl& h = level.hub;
        h.dialog = true;
        h.text_n = c.first;
        h.text_end = c.last;
        const Text& label = *h.Dialog_text->GetComponent<Text>();
        const std::vector<std::string>& table = level.scene.language->text;

        int lines = c.last - c.first + 1;
        for (int frame = 1; frame <= 11 * lines; ++frame) {
            level.Frames(1, 0.5f);
            // 0.5 s frames: the timer passes 5 in the eleventh frame of each line.
            int line = c.first + (frame - 1) / 11;
            ASSERT_EQ(label.text, table[static_cast<std::size_t>(line)]) << "frame " << frame;
            ASSERT_EQ(h.dialog, frame < 11 * lines) << "frame " << frame;
        }
        EXPECT_FALSE(h.Dialog_window->activeSelf());
        EXPECT_EQ(h.timer_dialog, 0.0f);
        EXPECT_EQ(h.text_n, c.last);
    }
}

// --- weapon switch --------------------------------------------------------------------

TEST(HubSwitch, CompletionShowsTheKindsModelsAndOffersASwitchOnlyWithTwoKinds) {
    struct Case {
        int kind;
        bool pistol, pistolTwo, avtomat, shotgun;  // owned
        bool shown[4];                             // pistol, pistol_2, avtomat, shotgun
        int inHand;                                // index of the model in hand
        bool switchOffered;
    };
    // The switch button counts kinds, and the single pistol and the pair are one kind together.
    // Kind 0 with an automatic owned makes two, so the button is offered; kind 1 with nothing but
    // pistols makes one. Kind 1 is also the row that shows two models at once.
    const Case cases[] = {
        {0, true, false, true, false, {true, false, false, false}, 0, true},
        {1, true, true, false, false, {true, true, false, false}, 0, false},  // the pair is not a
                                                                              // kind
        {2, false, false, true, true, {false, false, true, false}, 2, true},
        {3, false, false, false, true, {false, false, false, true}, 3, false},
        {3, true, false, true, true, {false, false, false, true}, 3, true},
    };
    for (const Case& c : cases) {
        Level level;
        UIControl& h = level.hub;
        // Copies of the references taken before the frames, so they go on naming the four models
        // whatever the hub puts in its in-hand fields. Their order must match the columns of shown
        // and the index inHand.
        const Ref<GameObject> models[] = {h.pistol, h.pistol_2, h.avtomat, h.shotgun};
        h.type_weapon = c.kind;
        h.Pistol = c.pistol;
        h.Pistol_Two = c.pistolTwo;
        h.Avtomat = c.avtomat;
        h.Shotgun = c.shotgun;
        h.weapon_berreta_2 = nullptr;
        h.btn_switch->SetActive(false);
        h.btn_ready->SetActive(false);
        h.play_animation_switch = true;

        level.Frames(1, 0.35f);
        EXPECT_TRUE(h.play_animation_switch) << "kind " << c.kind;
        EXPECT_TRUE(models[3]->activeSelf()) << "models change only at 0.7 s";
        level.Frames(1, 0.35f);

        EXPECT_FALSE(h.play_animation_switch) << "kind " << c.kind;
        EXPECT_EQ(h.time_animation, 0.0f);
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(models[m]->activeSelf(), c.shown[m]) << "kind " << c.kind << " model " << m;
        EXPECT_EQ(h.weapon_berreta, models[c.inHand]) << "kind " << c.kind;
        EXPECT_EQ(h.weapon_berreta_2, c.kind == 1 ? h.pistol_2 : Ref<GameObject>())
            << "kind " << c.kind;
        EXPECT_EQ(h.btn_switch->activeSelf(), c.switchOffered) << "kind " << c.kind;
        EXPECT_TRUE(h.btn_ready->activeSelf());
    }
}

TEST(HubSwitch, UnknownKindKeepsTheSwitchRunningAndMissingModelsAreSkipped) {
    Level level;
    UIControl& h = level.hub;
    h.type_weapon = 5;
    h.play_animation_switch = true;
    // 1.4 s is well past the 0.7 s limit, yet no kind matches 5, so the flag stays set and no
    // model is hidden.
    level.Frames(4, 0.35f);
    EXPECT_TRUE(h.play_animation_switch);
    EXPECT_TRUE(h.pistol->activeSelf() && h.avtomat->activeSelf() && h.shotgun->activeSelf());

    h.type_weapon = 0;
    h.avtomat = nullptr;  // a loadout without an automatic model
    // One 0.35 s frame finishes the switch because the time built up under the unknown kind still
    // counts; from 0 it would take two.
    level.Frames(1, 0.35f);
    EXPECT_FALSE(h.play_animation_switch);
    EXPECT_TRUE(h.pistol->activeSelf());
    EXPECT_FALSE(h.shotgun->activeSelf());
}

// --- generator countdown --------------------------------------------------------------

TEST(HubCountdown, LineOnATableOfTimes) {
    struct Case {
        float secondsLeft;
        int restored;
        const char* line;
    };
    // Minutes are cut to a whole number and the remaining seconds are rounded separately, with
    // nothing carried over: 299.5 is 4 minutes and 59.5 seconds, so the line reads 04:60 and not
    // 05:00. Both parts are padded to two digits, as 9.4 shows.
    const Case cases[] = {
        {287.3f, 1, "04:47 | 1 / 4"}, {299.5f, 1, "04:60 | 1 / 4"},  // 59.5 rounds to the even 60
        {298.5f, 2, "04:58 | 2 / 4"},                                // 58.5 rounds to the even 58
        {59.6f, 3, "00:60 | 3 / 4"},  {9.4f, 3, "00:09 | 3 / 4"},   {10, 1, "00:10 | 1 / 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hub::CountdownText(c.secondsLeft, c.restored), c.line) << c.secondsLeft;

        // The same line on the HUD after a frame of 0.5 s.
        Level level;
        UIControl& h = level.hub;
        h.ready_generate = c.restored;
        h.gererate_time = c.secondsLeft + 0.5f;
        h.generate_time_text->SetEnabled(false);
        level.Frames(1, 0.5f);
        EXPECT_TRUE(h.generate_time_text->enabled());
        EXPECT_EQ(h.generate_time_text->text, c.line) << c.secondsLeft;
    }
}

TEST(HubCountdown, ExpiryBeatsTheFourthGeneratorAndRestartsEverything) {
    Level level;
    UIControl& h = level.hub;
    h.ready_generate = 4;  // the fourth was restored in this very frame
    // 0.25 - 0.5 falls below zero in a frame where the count is already 4, so both outcomes are
    // due at once and the order of the checks decides.
    h.gererate_time = 0.25f;
    level.Frames(1, 0.5f);

    EXPECT_FALSE(h.generate_complete);
    EXPECT_EQ(h.ready_generate, 0);
    EXPECT_EQ(h.gererate_time, 300.0f);
    EXPECT_EQ(h.generate_sec, 59.0f);
    EXPECT_EQ(h.generate_time_s, 300);
    EXPECT_FALSE(h.generate_time_text->enabled());
    for (const generate* g : level.scene.generators) {
        EXPECT_FALSE(g->complite);
        EXPECT_EQ(g->status, 0.0f);
    }
    level.Frames(2, 0.5f);
    EXPECT_EQ(h.gererate_time, 300.0f) << "idle until a generator is restored again";
}

TEST(HubCountdown, FourInTimeCompletesForGood) {
    Level level;
    UIControl& h = level.hub;
    h.ready_generate = 4;
    h.gererate_time = 100;
    level.Frames(1, 0.5f);
    EXPECT_TRUE(h.generate_complete);
    EXPECT_FALSE(h.generate_time_text->enabled());
    level.Frames(3, 0.5f);
    // The frame that completes still takes its 0.5 off 100; the three after it take nothing, since
    // the countdown stops once complete.
    EXPECT_EQ(h.gererate_time, 99.5f);
    for (const generate* g : level.scene.generators) EXPECT_TRUE(g->complite);
}

// --- lockouts, clock, camera ----------------------------------------------------------

TEST(HubLockouts, ShotLockoutLastsTheKindsTime) {
    struct Case {
        int kind;
        int frames;  // 0.25 s frames until the lockout ends; 0: never
    };
    // A lockout ends when its limit is reached, so the frames are the limit divided by 0.25: 0.5
    // gives 2, 0.25 gives 1, 1 gives 4. Kind 1 uses the pistol's time. Kinds 4 and -1 match none,
    // so the lockout stays and the timer does not move from 0.
    const Case cases[] = {{0, 2}, {1, 2}, {2, 1}, {3, 4}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        Level level;
        UIControl& h = level.hub;
        h.speed_fire_pistol = 0.5f;
        h.speed_fire_avtovat = 0.25f;
        h.speed_fire_shotgun = 1;
        h.type_weapon = c.kind;
        h.play_animation = true;
        int frames = 0;
        while (h.play_animation && frames < 8) {
            level.Frames(1, 0.25f);
            ++frames;
        }
        EXPECT_EQ(h.play_animation ? 0 : frames, c.frames) << "kind " << c.kind;
        EXPECT_EQ(h.time_animation, 0.0f) << "kind " << c.kind;
    }
}

TEST(HubLockouts, ReloadLockoutGivesTheButtonsBackAndSharesTheTimer) {
    Level level;
    UIControl& h = level.hub;
    for (const Ref<GameObject>& b : {h.btn_ready, h.btn_F, h.btn_R}) b->SetActive(false);
    h.play_animation_reload = true;
    level.Frames(4, 0.25f);
    EXPECT_TRUE(h.play_animation_reload);
    EXPECT_FALSE(h.btn_F->activeSelf());
    level.Frames(1, 0.25f);
    EXPECT_FALSE(h.play_animation_reload);
    EXPECT_TRUE(h.btn_ready->activeSelf() && h.btn_F->activeSelf() && h.btn_R->activeSelf());

    // Both lockouts at once advance the shared timer twice a frame: a 1 s shot lockout
    // ends in the third 0.25 s frame instead of the fourth.
    h.type_weapon = 0;
    h.speed_fire_pistol = 1;
    h.play_animation = true;
    h.play_animation_reload = true;
    // Trace of the shared timer, with the shot lockout handled first: 0.25 and 0.5, then 0.75 and
    // 1.0, then 1.25, where the shot passes its limit of 1. Ending it sets the timer to 0, so the
    // reload loses the time it had built up and is still running at the end.
    level.Frames(2, 0.25f);
    EXPECT_TRUE(h.play_animation);
    level.Frames(1, 0.25f);
    EXPECT_FALSE(h.play_animation);
    EXPECT_TRUE(h.play_animation_reload);
}

TEST(HubClockAndCamera, LevelClockRunsOnlyOnceStarted) {
    Level level;
    level.Frames(3, 0.5f);
    EXPECT_EQ(level.hub.time_game, 0.0f);
    level.hub.start_game_now = true;
    level.Frames(3, 0.5f);
    EXPECT_EQ(level.hub.time_game, 1.5f);
}

TEST(HubClockAndCamera, CameraGlidesTowardTheSpotOfThePosture) {
    struct Case {
        bool raised;
        float frameTime;
        float z;
    };
    // The share of the way covered in a frame grows with the frame time. The 0.1 s frame brings
    // the raised camera to 5; the 0.5 s frame would carry it past the spot at 10, and the cap
    // makes it land there.
    const Case cases[] = {
        {true, 0.1f, 5}, {false, 0.1f, -5}, {true, 0.5f, 10}};  // fraction capped at 1
    for (const Case& c : cases) {
        Level level;
        level.hub.ready_ok = c.raised;
        level.Frames(1, c.frameTime);
        EXPECT_NEAR(level.hub.Player_Camera->transform().position().z, c.z, 1e-4f);
    }
}

// --- the left-hand pistol's delayed shot ----------------------------------------------

TEST(HubLeftPistol, DelayedShotFiresOnceItsTimerExceedsTheDraw) {
    struct Case {
        const char* pistolName;
        std::initializer_list<double> draws;
        int firesInFrame;  // 0.1 s frames
        bool slide;
    };
    // A new value is drawn in each frame and compared with the timer, which grows by 0.1. Row 1:
    // 0.1 against 0.2 waits, 0.2 against 0.17 fires. Row 2: 0.1 against 0.1 waits, 0.2 against
    // 0.22 waits, 0.3 against 0.22 fires.
    const Case cases[] = {
        {"Beretta_R", {0.2, 0.17}, 2, true},
        {"Beretta_R", {0.1, 0.22, 0.22}, 3, true},  // equal to the draw is not enough
        {"MP5K_R", {0.17, 0.17}, 2, false},         // the sub-machine guns have no slide
    };
    for (const Case& c : cases) {
        Level level;
        UIControl& h = level.hub;
        // The name on the pistol model decides whether slide2 plays: it does for Beretta_R and not
        // for MP5K_R.
        h.pistol->name = c.pistolName;
        h.weapon_berreta_2 = h.pistol_2;
        level.scene.WeaponOf(h.weapon_berreta).currentBullets = 5;
        level.scene.WeaponOf(h.weapon_berreta).bulletsLeft = 20;
        level.scene.WeaponOf(h.weapon_berreta_2).currentBullets = 4;
        level.scene.WeaponOf(h.weapon_berreta_2).bulletsLeft = 10;
        h.use_sound_fire = 3;
        h.Fire_Pistol2 = true;
        level.engine.random().Script(c.draws);
        for (int frame = 1; frame < c.firesInFrame; ++frame) {
            level.Frames(1, 0.1f);
            ASSERT_TRUE(h.Fire_Pistol2) << c.pistolName << " frame " << frame;
        }
        level.Frames(1, 0.1f);
        EXPECT_FALSE(h.Fire_Pistol2);
        EXPECT_EQ(h.Fire_pistol2_t, 0.0f);
        EXPECT_EQ(test::SoundsPlayed(*level.scene.sounds), std::vector<std::string>{"sound3"});
        EXPECT_EQ(level.scene.slide2->history().size(), c.slide ? 1u : 0u) << c.pistolName;
        // The HUD adds up both hands, 5 + 4 before the slash and 20 + 10 after it. The delayed
        // shot takes no round off the line in its own frame.
        EXPECT_EQ(h.Ammo->text, "9 / 30");
        EXPECT_EQ(level.engine.random().scriptedLeft(), 0u);
    }
}

}  // namespace
}  // namespace drav
