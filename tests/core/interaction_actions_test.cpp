/*
 * Exercises the interaction actions of a hub on a small level built in memory: taking ammunition
 * and coins, repairing generators, reviving mates, the monster's grab, the squad command, the
 * radar and the pause panel. A case sets hub fields, often `take_now`, which selects the action,
 * scripts the random draws where the result depends on them, calls the hub directly and reads back
 * weapons, buttons, poses, sounds and stored coins. Removed objects and loaded scenes show only
 * after one more frame, so those checks step the engine first. Expected values are often preceded
 * by the opposite state, so that a check proves the action changed it.
 */
#include "core/interaction_actions.h"
#include "tests/core/interaction_level.h"

#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

using Strings = std::vector<std::string>;

// Reads the object's own flag only: a button under a hidden parent still counts as shown. The
// reference must be set, because the pointer is dereferenced unchecked.
bool Shown(const Ref<GameObject>& obj) { return obj.get()->activeSelf(); }

// Both hub classes carry the same interaction actions; each typed case runs on both.
template <class Hub>
class Interaction : public ::testing::Test {
  protected:
    using Level = test::InteractionLevel<Hub>;
};
using HubClasses = ::testing::Types<UIControl, UIControl_Online>;
// Each typed case is instantiated once per hub class, so a difference in behaviour between the two
// fails under the type that differs.
TYPED_TEST_SUITE(Interaction, HubClasses);

// --- ammunition box --------------------------------------------------------------------

TYPED_TEST(Interaction, AmmunitionBoxGrantsToTheRolledOwnedKind) {
    // One box per row. The kind is rolled until it hits an owned weapon, and the next draw is the
    // amount, so the length of `draws` also fixes how many re-rolls are expected.
    struct Case {
        const char* why;
        bool pistol, pair, avtomat, shotgun;
        std::vector<double> draws;  // kind rolls (re-rolls first), then the amount
        int weapon;                 // 0 pistol (right hand), 1 left pistol, 2 automatic, 3 shotgun
        int amount;
        const char* popup;
    };
    // Kind rolls up to 32 mean the pistols, 33 to 65 the automatic and 66 to 99 the shotgun; the
    // rows sit on these edges. In the re-roll row only the automatic is owned: 5 (pistol), 70 and
    // 99 (shotgun) are rejected, 33 is accepted, and 10 becomes the amount.
    const Case cases[] = {
        {"pistol", true, false, false, false, {32, 12}, 0, 12, "+12 Ammo for the pistol"},
        {"pair to the right hand",
         false,
         true,
         false,
         false,
         {1, 19},
         0,
         19,
         "+19 Ammo for the pistol"},
        {"automatic after re-rolls",
         false,
         false,
         true,
         false,
         {5, 70, 99, 33, 10},
         2,
         10,
         "+10 Ammo for the automatic"},
        {"automatic top", true, false, true, false, {65, 49}, 2, 49, "+49 Ammo for the automatic"},
        {"shotgun", true, false, true, true, {66, 2}, 3, 2, "+2 Ammo for the shotgun"},
        {"shotgun top", false, false, false, true, {99, 9}, 3, 9, "+9 Ammo for the shotgun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new level per row gives new weapons, an empty sound history and an unused random
        // script, so nothing granted in one row leaks into the next.
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.Pistol = c.pistol;
        h.Pistol_Two = c.pair;
        h.Avtomat = c.avtomat;
        h.Shotgun = c.shotgun;
        // Hidden beforehand, so that finding it shown later proves `take()` brought it back.
        h.btn_ready->SetActive(false);
        // Also stores the name in `Ammo_name`, by which the taken box is found and removed.
        level.Box("Ammo_42");
        h.take_now = 1;
        for (double d : c.draws) level.engine.random().Script({d});
        h.take();

        // Nothing may be left over: a remaining draw would mean that a roll was accepted too early
        // or that the amount was never rolled.
        EXPECT_EQ(level.engine.random().scriptedLeft(), 0u);
        std::vector<Weapon*> weapons = level.Weapons();  // pistol, left pistol, automatic, shotgun
        // All four weapons are checked, so a grant to the wrong hand or to two weapons fails. In
        // the first row the right pistol ends at 75 + 12 = 87 and the others stay at 75.
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(weapons[static_cast<std::size_t>(w)]->bulletsLeft,
                      75 + (w == c.weapon ? c.amount : 0))
                << "weapon " << w;
        EXPECT_EQ(level.Sounds(), Strings{"sound0"});
        EXPECT_EQ(level.PopupText(), c.popup);
        EXPECT_EQ(h.take_now, 0);
        EXPECT_FALSE(Shown(h.btn_take));
        EXPECT_TRUE(Shown(h.btn_ready));
        // The box leaves the scene with the frame, not inside `take()`, so the lookup needs this
        // step.
        level.Frames(1, 0.1f);
        EXPECT_EQ(level.engine.scene().Find("Ammo_42"), nullptr);
    }
}

// Runs on unscripted draws, so many different rolls and re-rolls occur. Since only the automatic
// is owned, every grant must end there, within its own amount range and not that of another kind.
TYPED_TEST(Interaction, AmmunitionForTheAutomaticAloneIsAlwaysTenToFortyNine) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.Avtomat = true;
    Weapon& automatic = *level.Weapons()[2];
    for (int box = 0; box < 200; ++box) {
        int before = automatic.bulletsLeft;
        h.take_now = 1;
        h.take();
        int granted = automatic.bulletsLeft - before;
        ASSERT_GE(granted, 10) << "box " << box;
        ASSERT_LE(granted, 49) << "box " << box;
    }
    for (int w : {0, 1, 3})
        EXPECT_EQ(level.Weapons()[static_cast<std::size_t>(w)]->bulletsLeft, 75);
}

// With nothing owned no kind roll could ever be accepted, so re-rolling alone would not end. The
// code is still consumed, but the box stays in the level, without a sound or a pop-up.
TYPED_TEST(Interaction, AmmunitionBoxForAPlayerWithoutWeaponsGrantsNothingAndStays) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    level.Box("Ammo_7");
    h.take_now = 1;
    h.take();  // returns: no roll can be served
    EXPECT_EQ(h.take_now, 0);
    EXPECT_TRUE(level.Sounds().empty());
    EXPECT_EQ(level.PopupCount(), 0);
    level.Frames(1, 0.1f);
    EXPECT_NE(level.engine.scene().Find("Ammo_7"), nullptr);
}

// Roll 10 picks the pistols and 6 is the amount. It goes to the right hand only, 75 + 6 = 81, and
// the counter adds the 75 of the left one: 156.
TYPED_TEST(Interaction, AmmunitionCounterAfterAGrantSumsBothPistolsOfAPair) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.Pistol_Two = true;
    level.Hold(1);
    level.engine.random().Script({10, 6});
    h.take_now = 1;
    h.take();
    EXPECT_EQ(h.Ammo->text, "60 / 156");
}

// Measured at 4.8 s and at 5.2 s, leaving a margin on both sides of the limit so that rounding in
// the summed frame times cannot decide the result.
TYPED_TEST(Interaction, PopUpGoesAfterFiveSeconds) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.Pistol = true;
    h.take_now = 1;
    h.take();
    level.Frames(48, 0.1f);
    EXPECT_EQ(level.PopupCount(), 1);
    level.Frames(4, 0.1f);
    EXPECT_EQ(level.PopupCount(), 0);
}

// --- coin box --------------------------------------------------------------------------

TYPED_TEST(Interaction, CoinBoxAddsTheLevelsCoinsToTheWallet) {
    struct Case {
        int levelNow, roll, coins;
    };
    // Rolls split at 33 and 66 on levels 1 and 2: level 2 pays 100, 150 or 200. Level 3 pays 300
    // whatever the roll. Levels outside 1 to 3 pay 0, yet the box is still taken and the pop-up
    // reads "+0".
    const Case cases[] = {
        {1, 0, 50},   {1, 32, 50},  {1, 33, 100}, {1, 65, 100}, {1, 66, 150},
        {1, 99, 150}, {2, 32, 100}, {2, 33, 150}, {2, 66, 200}, {3, 0, 300},
        {3, 50, 300}, {3, 99, 300}, {0, 50, 0},   {4, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelNow) + " roll " + std::to_string(c.roll));
        typename TestFixture::Level level;
        auto& h = level.hub;
        level.settings->LevelNow = c.levelNow;
        // A wallet that is not empty shows that the coins are added rather than stored over the
        // old sum. It is filled after the level is built, because building the level opens the
        // settings store.
        Prefs::SetInt("CoinsDRAV", 1000);
        level.Box("Coins_9");
        h.btn_take->SetActive(true);
        h.take_now = 100;
        level.engine.random().Script({static_cast<double>(c.roll)});
        h.take();

        EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 1000 + c.coins);
        EXPECT_EQ(level.PopupText(), "+" + std::to_string(c.coins));
        EXPECT_EQ(level.Sounds(), Strings{"sound13"});
        EXPECT_EQ(h.take_now, 0);
        EXPECT_FALSE(Shown(h.btn_take));
        level.Frames(1, 0.1f);
        EXPECT_EQ(level.engine.scene().Find("Coins_9"), nullptr);
    }
}

// The two numbers are chosen to pay differently on level 1. Roll 32 gives 50 where 99 would give
// 150; then roll 66 adds 150, making 200, where 0 would add only 50.
TEST(InteractionCoins, TheRemoteCoinGrantUsesItsSecondNumber) {
    test::InteractionLevel<UIControl> level;
    level.settings->LevelNow = 1;
    level.hub.takeCoins(99, 32);
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 50);
    level.hub.takeCoins(0, 66);
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 200);
}

// --- other codes -----------------------------------------------------------------------

TYPED_TEST(Interaction, CodesWithoutAnActionDoNothing) {
    // These are the neighbours of the codes in use: 1 for ammunition, 2 to 9 for repairs, 97 to 99
    // for mates and 100 for coins. An unknown code also stays in `take_now`, whereas a handled one
    // is reset to 0.
    for (int code : {0, 10, 96, 101, -1}) {
        SCOPED_TRACE(code);
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.Pistol = true;
        level.Box("Ammo_1");
        h.btn_take->SetActive(true);
        h.btn_ready->SetActive(false);
        h.take_now = code;
        h.take();
        EXPECT_EQ(h.take_now, code);
        EXPECT_TRUE(Shown(h.btn_take));
        EXPECT_FALSE(Shown(h.btn_ready));
        EXPECT_TRUE(level.Sounds().empty() && level.States().empty());
        EXPECT_EQ(level.Weapons()[0]->bulletsLeft, 75);
        level.Frames(1, 0.1f);
        EXPECT_NE(level.engine.scene().Find("Ammo_1"), nullptr);
    }
}

TYPED_TEST(Interaction, RepairStartFreezesThePlayerAndItsEndGivesTheReadyButtonBack) {
    // A repair has a start code and an end code, both belonging to one generator. The weapon kind
    // changes together with the generator, so the rows cover four pairings and not every
    // combination.
    struct Case {
        int start, end, kind;
        const char* pose;
        std::size_t generator;
    };
    const Case cases[] = {{2, 3, 0, "Pistol_gen_on", 0},
                          {4, 7, 1, "Avtomat_gen_on", 1},
                          {5, 8, 2, "Avtomat_gen_on", 2},
                          {6, 9, 3, "Avtomat_gen_on", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        typename TestFixture::Level level;
        auto& h = level.hub;
        level.Hold(c.kind);
        level.move->mayViewJoystick_move = true;  // walking when the take button is pressed
        h.btn_take->SetActive(true);
        h.take_now = c.start;
        h.take();
        EXPECT_EQ(level.States(), Strings{c.pose});
        EXPECT_EQ(h.take_now, 0);
        EXPECT_FALSE(level.move->mayViewJoystick_move);
        EXPECT_FALSE(level.move->enabled());
        EXPECT_FALSE(level.view->active_vies);
        EXPECT_FALSE(Shown(h.btn_ready) || Shown(h.btn_take));
        EXPECT_TRUE(Shown(h.btn_cal));
        // `ready` must be set on the chosen generator alone; the loop catches a start code that
        // wakes a neighbour.
        for (std::size_t g = 0; g < 4; ++g)
            EXPECT_EQ(level.scene.generators[g]->ready, g == c.generator) << "generator " << g;

        // The start hid this button, so it is shown again to let the later check see the end code
        // hide it.
        h.btn_take->SetActive(true);
        h.take_now = c.end;
        h.take();
        for (const generate* g : level.scene.generators) EXPECT_FALSE(g->ready);
        EXPECT_EQ(h.take_now, 0);
        EXPECT_TRUE(Shown(h.btn_ready));
        EXPECT_FALSE(Shown(h.btn_take));
    }
}

// Follows a whole repair in the order start, end, `Cancel()`. The start has switched movement off
// and cleared `active_vies`, so the checks cover what the complete sequence gives back.
TYPED_TEST(Interaction, ARestoredGeneratorGivesMovementAndLookBack) {
    // The generator ends a finished repair with the end code and Cancel.
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.take_now = 2;
    h.take();
    h.take_now = 3;
    h.take();
    h.Cancel();
    EXPECT_TRUE(level.move->enabled());
    EXPECT_TRUE(level.view->enabled());
    EXPECT_TRUE(level.view->active_vies);
    EXPECT_FALSE(Shown(h.btn_cal));
}

TYPED_TEST(Interaction, ARevivedMateGetsUpAndOnlyItsRevivePointGoes) {
    // `mate` is a pointer to member, so a row can name a mate before any level exists; it is
    // applied to each row's own level later.
    struct Case {
        int code;
        test::MateParts test::InteractionLevel<TypeParam>::*mate;
    };
    using L = test::InteractionLevel<TypeParam>;
    const Case cases[] = {{97, &L::sam}, {98, &L::fred}, {99, &L::chris}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.btn_take->SetActive(true);
        h.take_now = c.code;
        h.take();
        EXPECT_EQ(h.take_now, 0);
        EXPECT_FALSE(Shown(h.btn_take));
        // Walks over all three mates and compares the member pointers. The chosen one must be up,
        // enabled and with health above 0, while the other two must keep the fallen state the
        // level gave them: disabled, `die_now` set and no animation started.
        for (test::MateParts L::*other : {&L::sam, &L::fred, &L::chris}) {
            const test::MateParts& mate = level.*other;
            bool revived = other == c.mate;
            EXPECT_EQ(test::StatesPlayed(*mate.anim), revived ? Strings{"WAKE_UP"} : Strings{});
            EXPECT_EQ(test::StatesPlayed(*mate.heartbeat), revived ? Strings{"pulse"} : Strings{});
            EXPECT_EQ(mate.revivePoint->activeSelf(), !revived);
            EXPECT_EQ(mate.mate->enabled(), revived);
            EXPECT_EQ(mate.mate->die_now, !revived);
            EXPECT_EQ(mate.mate->My_HP > 0, revived);
        }
    }
}

// --- attention sequence ----------------------------------------------------------------

TYPED_TEST(Interaction, AGrabFreezesThePlayerAndLowersTheWeapon) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    GameObject& body = *h.player.get();
    level.Raise();
    level.view->spot = 30;
    // Pitch and yaw both differ from 0, so the check can tell levelling (20 becomes 0) from a full
    // reset, which would lose the yaw of 30 too.
    body.transform().SetEulerAngles({20, 30, 0});
    // From here to the call, states are set opposite to what the grab must leave: monster hidden,
    // take button shown, firing on, follow component off.
    h.Dysplay_monster01->SetActive(false);
    h.btn_take->SetActive(true);
    h.fire_now = true;
    level.follow->SetEnabled(false);
    h.Attention();

    EXPECT_EQ(h.timer_dysplay_monster01, 1.0f);
    EXPECT_TRUE(Shown(h.Dysplay_monster01));
    EXPECT_EQ(level.States(), Strings{"Attention_On"});
    EXPECT_FALSE(level.move->enabled());
    EXPECT_FALSE(level.view->active_vies);
    EXPECT_FALSE(Shown(h.btn_ready) || Shown(h.btn_take) || Shown(h.weapon_berreta));
    EXPECT_TRUE(Shown(h.btn_cal));
    EXPECT_FALSE(h.Ammo->enabled());
    EXPECT_FALSE(h.fire_now);
    EXPECT_FALSE(Shown(h.Aim));
    EXPECT_FALSE(level.pulsePicture->enabled());
    EXPECT_FALSE(h.ready_ok);
    EXPECT_TRUE(h.play_animation);
    EXPECT_FALSE(Shown(h.btn_F) || Shown(h.btn_R));
    EXPECT_EQ(level.move->moveSpeed, 8);
    EXPECT_FALSE(level.view->mouser_Y || level.view->ready_num);
    Vector3 look = body.transform().eulerAngles();
    EXPECT_NEAR(look.x, 0, 1e-3f);  // levelled, keeping the yaw
    EXPECT_NEAR(look.y, 30, 1e-3f);
    EXPECT_TRUE(level.follow->enabled());
}

TYPED_TEST(Interaction, FightingBackRunsTheSequenceToItsEndAndGivesTheControlsBack) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    // Two switchable weapons are owned, which is why the switch button is expected back once the
    // sequence is over.
    h.Pistol = h.Avtomat = true;
    h.heath = 1000;  // no regeneration, no death
    h.Attention();
    level.Frames(5, 0.1f);
    h.Cancel_monster();
    // Fighting back moves the timer straight to 3 instead of letting it run on from where the grab
    // had brought it.
    EXPECT_EQ(h.timer_dysplay_monster01, 3.0f);
    EXPECT_FALSE(Shown(h.btn_cal) || Shown(h.btn_take));

    // Drops the pose of the grab itself, so that the final list holds only what was played after
    // the player fought back.
    level.ClearHistories();
    // About 12 frames reach 4.2 and about 3 more lead from 4.7 to 5, so 20 frames run past the end
    // and also show that the timer then stays at 0.
    level.Frames(20, 0.1f);  // 3 → 4.2, the shot jumps to 4.7, then 5 ends it
    EXPECT_EQ(h.timer_dysplay_monster01, 0.0f);
    EXPECT_EQ(level.scene.monsterAnim->currentState(), "N_DIE");
    EXPECT_FALSE(Shown(h.Dysplay_monster01) || Shown(h.Gold_pistol));
    EXPECT_TRUE(Shown(h.weapon_berreta));
    EXPECT_TRUE(level.move->enabled());
    EXPECT_TRUE(level.view->active_vies);
    EXPECT_TRUE(Shown(h.btn_ready) && Shown(h.btn_switch));
    EXPECT_FALSE(Shown(h.btn_cal));
    EXPECT_EQ(level.States(), (Strings{"Attention_Fire", "Pistol_wait 3"}));
}

TYPED_TEST(Interaction, ControlsComeBackWithTheWaitPoseOfTheKindInHand) {
    struct Case {
        int kind;
        Strings pose;
    };
    // Kinds 0 to 3 have a wait pose; 4 and -1 have none and must start no animation. The numbers
    // inside some strings are part of the state name.
    const Case cases[] = {{0, {"Pistol_wait 3"}},
                          {1, {"Pistol_two_Wait"}},
                          {2, {"Avtomat_wait 0 0 0 2"}},
                          {3, {"Shotgun_Wait"}},
                          {4, {}},
                          {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        typename TestFixture::Level level;
        level.hub.type_weapon = c.kind;
        level.hub.Cancel();
        EXPECT_EQ(level.States(), c.pose);
    }
}

TYPED_TEST(Interaction, ControlsComeBackWithTheSwitchButtonForTwoSwitchableKinds) {
    struct Case {
        bool pistol, pair, avtomat, shotgun, shown;
    };
    // The pistol, the automatic and the shotgun count as switchable, but a pair of pistols does
    // not: with the pair and the automatic the button stays hidden, with the single pistol and the
    // automatic it appears.
    for (Case c : {Case{true, false, false, false, false}, Case{false, true, true, false, false},
                   Case{true, false, true, false, true}, Case{false, false, true, true, true}}) {
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.Pistol = c.pistol;
        h.Pistol_Two = c.pair;
        h.Avtomat = c.avtomat;
        h.Shotgun = c.shotgun;
        // Starts in the wrong state on purpose, so `Cancel()` has to set the button in both
        // directions.
        h.btn_switch->SetActive(!c.shown);
        h.btn_cal->SetActive(true);
        h.Cancel();
        EXPECT_EQ(Shown(h.btn_switch), c.shown) << c.pistol << c.pair << c.avtomat << c.shotgun;
        EXPECT_TRUE(Shown(h.btn_ready));
        EXPECT_FALSE(Shown(h.btn_take) || Shown(h.btn_cal));
    }
}

TYPED_TEST(Interaction, PainCryIsPickedAtRandom) {
    typename TestFixture::Level level;
    // The draws are used as indexes into the three pain clips, one for each cry, so both the last
    // and the first clip are reached.
    level.engine.random().Script({2, 0});
    level.hub.PainSound();
    level.hub.PainSound();
    EXPECT_EQ(level.Sounds(), (Strings{"pain2", "pain0"}));
}

// --- squad command and radar -----------------------------------------------------------

TYPED_TEST(Interaction, SquadCommandHoldsTheFormationAndFreesItAgain) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.AIComand();
    EXPECT_TRUE(h.Comand);
    EXPECT_EQ(level.commandPicture->sprite, Sprite("AI_02"));
    EXPECT_FALSE(level.formation->active);
    h.AIComand();
    EXPECT_FALSE(h.Comand);
    EXPECT_EQ(level.commandPicture->sprite, Sprite("AI_01"));
    EXPECT_TRUE(level.formation->active);
}

TYPED_TEST(Interaction, RadarButtonCyclesHeartbeatsNothingRadar) {
    struct Press {
        int modeAfter;
        bool radar, heartbeats;
    };
    typename TestFixture::Level level;
    auto& h = level.hub;
    // All presses act on one level, because each continues from the mode the last one left. Mode 0
    // is the radar, 1 the heartbeats and 2 neither; the fourth press proves that the cycle wraps.
    for (Press p : {Press{1, false, true}, Press{2, false, false}, Press{0, true, false},
                    Press{1, false, true}}) {
        h.switchRadar();
        EXPECT_EQ(h.switchR, p.modeAfter);
        EXPECT_EQ(Shown(h.radar), p.radar) << p.modeAfter;
        for (const Ref<GameObject>* beat : {&h.pulse_chris, &h.pulse_fred, &h.pulse_sam})
            EXPECT_EQ(Shown(*beat), p.heartbeats) << p.modeAfter;
    }
}

TYPED_TEST(Interaction, RadarModesOutsideTheCycleOnlyCount) {
    struct Case {
        int mode, after;
    };
    // Such a mode goes up by one without wrapping, and the display stays as the level built it,
    // with the radar shown and the heartbeats hidden.
    for (Case c : {Case{7, 8}, Case{-1, 0}, Case{-5, -4}}) {
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.switchR = c.mode;
        h.switchRadar();
        EXPECT_EQ(h.switchR, c.after) << c.mode;
        EXPECT_TRUE(Shown(h.radar)) << c.mode;
        EXPECT_FALSE(Shown(h.pulse_sam)) << c.mode;
    }
}

// --- pause, continue and restart -------------------------------------------------------

TYPED_TEST(Interaction, PauseStopsTheClockUntilContinue) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.start_game_now = true;
    level.view->mayViewJoystick = true;  // a look finger is down
    h.PauseGame();
    EXPECT_TRUE(Shown(h.Pause));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(level.view->mayViewJoystick);
    // At time scale 0 these ten frames add nothing to `time_game`; the same ten after continuing
    // add 10 × 0.1 = 1 second.
    level.Frames(10, 0.1f);
    EXPECT_EQ(h.time_game, 0.0f);

    h.ContinueGame();
    EXPECT_FALSE(Shown(h.Pause));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    level.Frames(10, 0.1f);
    EXPECT_NEAR(h.time_game, 1.0f, 1e-4f);
}

// Continuing without a pause before it must be harmless, neither opening the panel nor altering
// the time scale.
TYPED_TEST(Interaction, ContinueWhileRunningLeavesThePanelHiddenAndTheClockRunning) {
    typename TestFixture::Level level;
    level.hub.ContinueGame();
    EXPECT_FALSE(Shown(level.hub.Pause));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TYPED_TEST(Interaction, RestartsLoadTheStartUpSceneAndOnlyReloadRunsTheClock) {
    struct Case {
        const char* action;
        float scaleAfter;
    };
    // Both start from a paused level. `ReGame` leaves the scale at 0 and `ReloadGame` sets it to
    // 1, yet both load scene 0, so the load does not depend on a running clock.
    for (Case c : {Case{"ReGame", 0}, Case{"ReloadGame", 1}}) {
        SCOPED_TRACE(c.action);
        typename TestFixture::Level level;
        level.hub.PauseGame();
        if (std::string(c.action) == "ReGame")
            level.hub.ReGame();
        else
            level.hub.ReloadGame();
        EXPECT_EQ(Time::timeScale(), c.scaleAfter);
        EXPECT_FALSE(level.Restarted());  // the load happens at the end of the frame
        level.engine.Step(0.1f);
        EXPECT_TRUE(level.Restarted());
    }
}

}  // namespace
}  // namespace drav
