/*
 * Checks the weapon actions of the player's hub by calling the button handlers directly on a small
 * built level and reading back what they leave: flags, button visibility, ammunition counts, and
 * the recorded animation states, sounds and slide clips. Cases sit in tables, and each row builds
 * a new level, so flags, timers and recordings don't carry over from one row to the next. The
 * usual order is to set what the player owns, choose the kind in hand, raise the weapon, act, then
 * compare. Time passes when a test runs frames, so checks made before that show what the handler
 * did at once, and checks after it show what lockouts and delayed steps did.
 */
#include "tests/combat/actions_level.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

using Level = test::ActionsLevel<UIControl>;
using Strings = std::vector<std::string>;
// An eighth of a second is exact in binary, so added frames meet limits such as 0.5 s or 1 s
// without rounding error. The frame counts below rely on that.
constexpr float kFrame = 0.125f;

// Reads the object's own active flag. The reference must be set, because it is dereferenced
// without a check.
bool Shown(const Ref<GameObject>& obj) { return obj.get()->activeSelf(); }

// --- raise and lower -------------------------------------------------------------------

TEST(WeaponReady, RaisingShowsTheAimingControlsAndLoweringTakesThemBack) {
    Level level;
    UIControl& h = level.hub;
    // Two owned weapons are needed for the switch button to come back when the weapon is lowered
    // further down.
    h.Pistol = h.Avtomat = true;
    // Turned off first, so that finding it enabled afterwards shows READY did it.
    h.Ammo->SetEnabled(false);
    h.READY();
    EXPECT_TRUE(h.ready_ok);
    EXPECT_FALSE(h.play_animation);  // raising starts no lockout
    EXPECT_TRUE(Shown(h.Aim) && Shown(h.btn_F) && Shown(h.btn_R));
    EXPECT_FALSE(Shown(h.btn_switch) || Shown(h.btn_take));
    EXPECT_TRUE(h.Ammo->enabled());
    EXPECT_EQ(h.Ammo->text, "30 / 75");
    EXPECT_TRUE(level.pulsePicture->enabled());
    EXPECT_FALSE(level.follow->enabled());
    EXPECT_EQ(level.move->moveSpeed, 5);
    EXPECT_TRUE(level.view->mouser_Y && level.view->ready_num);
    EXPECT_EQ(level.Sounds(), Strings{"sound0"});
    EXPECT_EQ(level.States(), Strings{"Pistol_ready_on"});

    // Set by hand as if the fire button were held, to show that lowering drops the hold.
    h.fire_now = true;
    h.READY();
    EXPECT_FALSE(h.ready_ok);
    EXPECT_TRUE(h.play_animation);  // lowering runs the shot lockout
    EXPECT_FALSE(h.fire_now);
    EXPECT_FALSE(Shown(h.Aim) || Shown(h.btn_F) || Shown(h.btn_R));
    EXPECT_TRUE(Shown(h.btn_switch));  // pistol and automatic owned
    EXPECT_TRUE(Shown(h.Pulse));
    EXPECT_FALSE(level.pulsePicture->enabled());
    EXPECT_FALSE(h.Ammo->enabled());
    EXPECT_TRUE(level.follow->enabled());
    EXPECT_EQ(level.move->moveSpeed, 8);
    EXPECT_FALSE(level.view->mouser_Y || level.view->ready_num);
    // The recording grows over the test and reading it doesn't clear it, so the raise state is
    // still in front.
    EXPECT_EQ(level.States(), (Strings{"Pistol_ready_on", "Pistol_ready_off"}));
}

// Kinds 7 and -1 lie outside the range 0 to 3 and must take the shotgun's states, so an unexpected
// kind still gets a raise and a lower animation.
TEST(WeaponReady, StatesOfEveryKindAndTheShotgunForUnknownKinds) {
    struct Case {
        int kind;
        const char* raise;
        const char* lower;
    };
    const Case cases[] = {
        {0, "Pistol_ready_on", "Pistol_ready_off"},
        {1, "Pistol_two_Ready_on", "Pistol_two_Ready_Off"},
        {2, "Avtomat_ready_on", "Avtomat_ready_off"},
        {3, "Shotgun_Ready_On", "Shotgun_Ready_Off"},
        {7, "Shotgun_Ready_On", "Shotgun_Ready_Off"},
        {-1, "Shotgun_Ready_On", "Shotgun_Ready_Off"},
    };
    for (const Case& c : cases) {
        Level level;
        level.Hold(c.kind);
        level.hub.READY();
        // READY is a toggle: the second call lowers the weapon, even with no frame in between.
        level.hub.READY();
        EXPECT_EQ(level.States(), (Strings{c.raise, c.lower})) << "kind " << c.kind;
    }
}

// The pair doesn't count towards the two. Pistol with pair is one countable weapon and hides the
// button, and so does pair with automatic, while pistol with shotgun makes two and shows it.
TEST(WeaponReady, SwitchButtonAfterLoweringNeedsTwoOfPistolAutomaticShotgun) {
    struct Case {
        bool pistol, pair, avtomat, shotgun, shown;
    };
    for (Case c : {Case{true, true, false, false, false}, Case{true, false, false, true, true},
                   Case{false, true, true, false, false}, Case{true, true, true, true, true}}) {
        Level level;
        UIControl& h = level.hub;
        h.Pistol = c.pistol;
        h.Pistol_Two = c.pair;
        h.Avtomat = c.avtomat;
        h.Shotgun = c.shotgun;
        // The button is decided on lowering, so the weapon has to go up and down once before the
        // check.
        h.READY();
        h.READY();
        EXPECT_EQ(Shown(h.btn_switch), c.shown) << c.pistol << c.pair << c.avtomat << c.shotgun;
    }
}

// A monster at x 10, z 10 lies at 45 degrees from the origin, so the view must end at 45 + 7 = 52.
// With no monster to turn to, the yaw stays at the 20 set beforehand.
TEST(WeaponReady, RaisingTurnsTheViewToTheHeldMonsterPlusSeven) {
    struct Case {
        const char* why;
        bool held;
        bool removed;
        float yaw;
    };
    for (Case c : {Case{"held", true, false, 45 + 7}, Case{"none held", false, false, 20},
                   Case{"removed", true, true, 20}}) {
        SCOPED_TRACE(c.why);
        Level level;
        UIControl& h = level.hub;
        // A start yaw that is neither 0 nor 52 tells "left alone" apart from both a reset and a
        // turn.
        level.view->spot = 20;
        GameObject& monster = level.engine.scene().CreateObject("monster_part");
        monster.transform().SetPosition({10, 3, 10});  // height does not change the yaw
        // Selected in each row, including the one where no ray holds it, so the see flag has to
        // decide whether the turn happens.
        h.Monster_selected = &monster;
        h.see4 = c.held;
        if (c.removed) {
            level.engine.scene().Destroy(monster);
            // Destruction takes effect at the end of a frame. This one has zero length, so the
            // monster goes while no time passes for the hub.
            level.Frames(1, 0);
        }
        Log::Capture log;
        h.READY();
        EXPECT_NEAR(level.view->spot, c.yaw, 1e-3f);
        EXPECT_NEAR(h.player.get()->transform().eulerAngles().y, c.yaw, 1e-3f);  // snapped at once
        // The message follows the see flag and not the turn: it is logged for the removed monster
        // too, although the yaw then stays at 20.
        EXPECT_EQ(log.Contains("See Ready"), c.held);
    }
}

// --- fire ------------------------------------------------------------------------------

TEST(WeaponFire, OneShotByKindWithItsStateSlideClipAndCounter) {
    // The counter sums both pistols for the pair: after one shot from each it reads 29 + 29 = 58
    // in the magazines and 75 + 75 = 150 in reserve. The left pistol fires for kind 1 alone, so
    // its magazine stays at 30 in the other rows.
    struct Case {
        int kind;
        const char* pistolName;
        const char* state;
        Strings rightSlide;
        Strings leftSlide;  // after the left pistol's delayed shot
        const char* counter;
        int leftRounds;  // left pistol's magazine afterwards
    };
    const Case cases[] = {
        {0, "Beretta_R", "Pistol_ready_fire", {"fire"}, {}, "29 / 75", 30},
        {2, "Beretta_R", "Avtomat_ready_fire", {"fire"}, {}, "29 / 75", 30},
        {3, "Beretta_R", "Shotgun_Ready_Fire", {"fire"}, {}, "29 / 75", 30},
        {1, "Beretta_R", "Pistol_two_Ready_Fire", {"fire"}, {"fire"}, "58 / 150", 29},
        {1, "MP5K_R", "Pistol_two_Ready_Fire", {}, {}, "58 / 150", 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.pistolName);
        Level level;
        UIControl& h = level.hub;
        // The object's name decides whether the slides move: under "MP5K_R" both pistols still
        // spend a round, but neither slide plays a clip.
        h.pistol.get()->name = c.pistolName;
        // An index set here by hand, so that "sound5" proves the shot takes its sound from this
        // field.
        h.use_sound_fire = 5;
        level.Hold(c.kind);
        // Raise leaves nothing in the sound and state recordings, which is why the exact
        // comparisons below can expect the shot's entry alone.
        level.Raise();
        h.FIRE();
        EXPECT_TRUE(h.play_animation);
        EXPECT_EQ(level.Sounds(), Strings{"sound5"});
        EXPECT_EQ(level.States(), Strings{c.state});
        EXPECT_EQ(level.Right().currentBullets, 29);
        // Marks the left pistol's shot as still to come. The right one has already fired inside
        // FIRE.
        EXPECT_EQ(h.Fire_Pistol2, c.kind == 1);
        // Two frames make 0.25 s, just past the 0.22 s delay. The counter is compared after this
        // because the pair's total isn't complete before the left shot.
        level.Frames(2, kFrame);  // the left pistol follows within 0.22 s
        EXPECT_FALSE(h.Fire_Pistol2);
        EXPECT_EQ(test::ClipsPlayed(*level.slide), c.rightSlide);
        EXPECT_EQ(test::ClipsPlayed(*level.scene.slide2), c.leftSlide);
        EXPECT_EQ(level.Left().currentBullets, c.leftRounds);
        EXPECT_EQ(h.Ammo->text, c.counter);
    }
}

// With the weapon down, a loaded pistol stays silent, an empty pistol clicks, and an empty
// automatic doesn't even click. None of them may move rounds between reserve and magazine.
TEST(WeaponFire, TappingWithTheWeaponLoweredDoesNothingButAnEmptyPistolClicks) {
    struct Case {
        int kind;
        int magazine;
        Strings slide;
    };
    for (Case c : {Case{0, 5, {}}, Case{0, 0, {"NoAmmo"}}, Case{2, 0, {}}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(c.magazine));
        Level level;
        level.Hold(c.kind);
        level.Right().currentBullets = c.magazine;
        level.hub.FIRE();
        EXPECT_EQ(test::ClipsPlayed(*level.slide), c.slide);
        // The reload is refused: the weapon is down.
        EXPECT_FALSE(level.hub.play_animation_reload);
        EXPECT_EQ(level.Right().currentBullets, c.magazine);
        EXPECT_EQ(level.Right().bulletsLeft, 75);
        EXPECT_TRUE(level.Sounds().empty() && level.States().empty());
    }
}

// One FIRE call does both steps in order: the empty click, then the reload, which moves 30 rounds
// at once and leaves 75 - 30 = 45.
TEST(WeaponFire, AnEmptyMagazineReloadsWhenRaised) {
    Level level;
    UIControl& h = level.hub;
    level.Raise();
    level.Right().currentBullets = 0;
    // FIRE is called directly here, so the hold is set by hand to show that the reload ends it.
    h.fire_now = true;
    h.FIRE();
    EXPECT_EQ(test::ClipsPlayed(*level.slide), (Strings{"NoAmmo", "reload"}));
    EXPECT_TRUE(h.play_animation_reload);
    EXPECT_EQ(level.Right().currentBullets, 30);
    EXPECT_EQ(level.Right().bulletsLeft, 45);
    EXPECT_FALSE(h.fire_now);
}

TEST(WeaponFire, HeldFireReloadsOnceTheLastShotsLockoutHasEnded) {
    Level level;
    UIControl& h = level.hub;
    // The lockout lasts four frames of 0.125 s. The last round goes in frame 1, frames 2 to 4 are
    // blocked, and frame 5 finds the magazine empty, clicks and reloads.
    h.speed_fire_pistol = 0.5f;
    level.Raise();
    level.Right().currentBullets = 1;
    h.fire_nows();
    level.Frames(1, kFrame);  // the last round
    EXPECT_EQ(level.Right().currentBullets, 0);
    level.Frames(3, kFrame);  // lockout: neither a click nor a reload
    EXPECT_EQ(test::ClipsPlayed(*level.slide), Strings{"fire"});
    EXPECT_FALSE(h.play_animation_reload);
    level.Frames(1, kFrame);
    EXPECT_EQ(test::ClipsPlayed(*level.slide), (Strings{"fire", "NoAmmo", "reload"}));
    EXPECT_EQ(level.Right().currentBullets, 30);
    EXPECT_FALSE(h.fire_now);
}

// An empty click starts no lockout, so it repeats on each frame. The reload is refused for want of
// a reserve, and a refused reload doesn't clear the hold, so fire_stop has to.
TEST(WeaponFire, HoldingWithNothingLeftClicksEveryFrameAndStaysHeld) {
    Level level;
    UIControl& h = level.hub;
    level.Raise();
    level.Right().currentBullets = 0;
    level.Right().bulletsLeft = 0;
    h.fire_nows();
    for (int frame = 0; frame < 4; ++frame) {
        level.slide->Stop();  // a finished click, so that the next one shows
        level.Frames(1, kFrame);
        EXPECT_EQ(level.slide->currentClip(), "NoAmmo") << "frame " << frame;
    }
    EXPECT_EQ(test::ClipsPlayed(*level.slide).size(), 4u);
    EXPECT_TRUE(h.fire_now);
    EXPECT_FALSE(h.play_animation_reload);
    h.fire_stop();
    EXPECT_FALSE(h.fire_now);
}

TEST(WeaponFire, HeldFireGivesOneShotPerLockoutInterval) {
    struct Case {
        int kind;
        float lockout;
        int shotsIn16Frames;  // of 0.125 s: the next shot comes the frame after the lockout ends
    };
    // Shots are spaced by the lockout rounded up to whole frames. 0.5 s is 4 frames, giving shots
    // in frames 1, 5, 9 and 13; 0.125 s is one frame, giving 16; 0.2 s rounds up to 2 frames,
    // giving 8; 1 s is 8 frames, giving shots in frames 1 and 9.
    for (Case c : {Case{0, 0.5f, 4}, Case{2, 0.125f, 16}, Case{2, 0.2f, 8}, Case{3, 1, 2}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " every " + std::to_string(c.lockout));
        Level level;
        UIControl& h = level.hub;
        // One value for all three speeds, so the row's lockout applies whichever kind is in hand.
        h.speed_fire_pistol = h.speed_fire_avtovat = h.speed_fire_shotgun = c.lockout;
        level.Hold(c.kind);
        level.Raise();
        h.fire_nows();
        level.Frames(16, kFrame);
        EXPECT_EQ(level.Right().currentBullets, 30 - c.shotsIn16Frames);
        // One sound per shot: a blocked frame must not replay the sound.
        EXPECT_EQ(static_cast<int>(level.Sounds().size()), c.shotsIn16Frames);
    }
}

TEST(WeaponFire, NoShotDuringTheLockoutOfAQuickRaiseAfterLowering) {
    Level level;
    UIControl& h = level.hub;
    h.speed_fire_pistol = 0.5f;
    level.Raise();
    h.READY();  // lowered: the shot lockout starts
    // Raising again doesn't cancel the lockout that lowering began, so the FIRE that follows is
    // ignored.
    h.READY();
    h.FIRE();
    EXPECT_EQ(level.Right().currentBullets, 30);
    // Four frames are exactly the 0.5 s lockout, after which a shot goes through.
    level.Frames(4, kFrame);
    h.FIRE();
    EXPECT_EQ(level.Right().currentBullets, 29);
}

// --- reload ----------------------------------------------------------------------------

TEST(WeaponReload, APairPoolsItsReservesAndSplitsThemEvenly) {
    // The reserves are added and halved in whole numbers: 7 + 0 gives 3 each and the odd round is
    // in neither, 4 + 10 gives 7 each, 1 + 0 gives 0 each. The split happens even with the weapons
    // down, when the reload itself is refused. A single round in reserve still starts the reload,
    // although both sides end at 0.
    struct Case {
        bool raised;
        int right, left;
        int each;
    };
    for (Case c :
         {Case{true, 7, 0, 3}, Case{false, 7, 0, 3}, Case{true, 4, 10, 7}, Case{true, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.right) + " and " + std::to_string(c.left));
        Level level;
        level.Hold(1);
        if (c.raised) level.Raise();
        level.Right().bulletsLeft = c.right;
        level.Left().bulletsLeft = c.left;
        level.hub.RELOAD();  // magazines full: nothing moves into them
        EXPECT_EQ(level.Right().bulletsLeft, c.each);
        EXPECT_EQ(level.Left().bulletsLeft, c.each);
        EXPECT_EQ(level.hub.play_animation_reload, c.raised);
    }
}

// Each magazine goes from 20 to 30 and takes 10 from its reserve of 75, so the counter reads 30 /
// 65, or 60 / 130 for the pair. The slide clips belong to the pistols, and the automatic and the
// shotgun reload without them.
TEST(WeaponReload, ReloadByKindWithItsStateClipsAndLockout) {
    struct Case {
        int kind;
        const char* pistolName;
        const char* state;
        Strings rightSlide, leftSlide;
        const char* counter;
    };
    const Case cases[] = {
        {0, "Beretta_R", "Pistol_ready_reload", {"reload"}, {}, "30 / 65"},
        {1, "Beretta_R", "Pistol_two_Ready_Reload", {"reload"}, {"reload"}, "60 / 130"},
        {1, "MP5K_R", "Pistol_two_Ready_Reload", {}, {}, "60 / 130"},
        {2, "Beretta_R", "Avtomat_ready_reload", {}, {}, "30 / 65"},
        {3, "Beretta_R", "Shotgun_Ready_Reload", {}, {}, "30 / 65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.pistolName);
        Level level;
        UIControl& h = level.hub;
        h.pistol.get()->name = c.pistolName;
        level.Hold(c.kind);
        level.Raise();
        for (Weapon* w : level.Weapons()) w->currentBullets = 20;
        h.fire_now = true;
        h.RELOAD();
        EXPECT_TRUE(h.play_animation_reload);
        EXPECT_FALSE(h.fire_now);
        EXPECT_FALSE(Shown(h.btn_ready) || Shown(h.btn_F) || Shown(h.btn_R));
        EXPECT_EQ(level.Sounds(), Strings{"sound2"});
        EXPECT_EQ(level.States(), Strings{c.state});
        EXPECT_EQ(test::ClipsPlayed(*level.slide), c.rightSlide);
        EXPECT_EQ(test::ClipsPlayed(*level.scene.slide2), c.leftSlide);
        // The rounds have moved as soon as RELOAD returns. The frames below wait for the buttons,
        // not for the ammunition.
        EXPECT_EQ(h.Ammo->text, c.counter);
        level.Frames(9, kFrame);  // 1.125 s: still locked
        EXPECT_FALSE(Shown(h.btn_F));
        // The tenth frame brings the time to 1.25 s, so the lock must end after 1.125 s and no
        // later than this.
        level.Frames(1, kFrame);
        EXPECT_TRUE(Shown(h.btn_ready) && Shown(h.btn_F) && Shown(h.btn_R));
    }
}

// A refusal must leave no trace: the magazine stays at 3, no sound or state is recorded, and the
// fire button stays held, unlike in an accepted reload, which drops it.
TEST(WeaponReload, RefusedWhenLoweredWithoutReserveOrWhileReloading) {
    struct Case {
        const char* why;
        bool raised;
        int reserve;
        bool reloading;
    };
    for (Case c : {Case{"lowered", false, 75, false}, Case{"no reserve", true, 0, false},
                   Case{"reloading", true, 75, true}}) {
        SCOPED_TRACE(c.why);
        Level level;
        UIControl& h = level.hub;
        if (c.raised) level.Raise();
        level.Right().currentBullets = 3;
        level.Right().bulletsLeft = c.reserve;
        // Set by hand to stand for a reload in progress, with the weapon up and a full reserve, so
        // this flag is the one reason left to refuse.
        h.play_animation_reload = c.reloading;
        h.fire_now = true;
        h.RELOAD();
        EXPECT_EQ(level.Right().currentBullets, 3);
        EXPECT_TRUE(level.Sounds().empty() && level.States().empty());
        EXPECT_TRUE(h.fire_now);
    }
}

// The refusal looks at the reserve and not at the magazine. With nothing missing no rounds move
// and the reserve stays at 75, but the animation and the button lock run as usual.
TEST(WeaponReload, AFullMagazineStillPlaysTheReloadAndLocksTheButtons) {
    Level level;
    level.Raise();
    level.hub.RELOAD();
    EXPECT_TRUE(level.hub.play_animation_reload);
    EXPECT_EQ(level.States(), Strings{"Pistol_ready_reload"});
    EXPECT_EQ(level.Right().bulletsLeft, 75);
    EXPECT_FALSE(Shown(level.hub.btn_F));
}

// --- sprint, switch, idle --------------------------------------------------------------

TEST(WeaponRun, SprintWithTheWeaponDownIsRefusedWhenRaised) {
    struct Case {
        int kind;
        const char* state;
    };
    for (Case c : {Case{0, "Pistol_run_on_02"}, Case{1, "Pistol_two_run_Go_02"},
                   Case{2, "Avtomat_run_on_02"}, Case{3, "Shotgun_run_go_02"}}) {
        Level level;
        UIControl& h = level.hub;
        level.Hold(c.kind);
        // Shown first, so that finding it hidden afterwards is the work of RUN.
        level.move->run.get()->SetActive(true);
        h.RUN();
        // The sprint sets the raised flag although it began with the weapon down.
        EXPECT_TRUE(h.ready_ok);
        EXPECT_EQ(level.States(), Strings{c.state});
        EXPECT_TRUE(level.move->begin_now);
        EXPECT_EQ(level.move->moveSpeed, 14);
        EXPECT_FALSE(Shown(level.move->run) || Shown(h.btn_ready) || Shown(h.btn_R));
    }
    // With the weapon already up, RUN plays no state and leaves the raised walking speed of 5 in
    // place of the sprint's 14.
    Level level;
    level.Raise();
    level.hub.RUN();
    EXPECT_TRUE(level.States().empty());
    EXPECT_EQ(level.move->moveSpeed, 5);
}

// The rows fix the order of preference. Pistol and pair try the automatic, then the shotgun; the
// automatic tries the shotgun, the pistol, then the pair; the shotgun tries the pistol, the pair,
// then the automatic. With no candidate the kind stays the same and no state plays, but the sound
// and the button lock still run.
TEST(WeaponSwitch, GoesToTheFirstOwnedKindOfItsRow) {
    struct Case {
        int from;
        bool owns[4];  // pistol, pair, automatic, shotgun
        int to;
        const char* state;  // none when nothing else is owned
    };
    const Case cases[] = {
        {0, {true, false, true, true}, 2, "Pistol_Disable_to_Atomat"},
        {0, {true, false, false, true}, 3, "Pistol_Disabled_to_Shotgun"},
        {0, {true, true, false, false}, 0, nullptr},  // no switch between pistol and pair
        {1, {false, true, true, true}, 2, "Pistol_Two_Disable_to_Atomat"},
        {1, {false, true, false, true}, 3, "Pistol_Two_Disable_to_Shotgun"},
        {2, {true, false, true, true}, 3, "Avtomat_Disabled_to_Shotgun"},
        {2, {true, true, true, false}, 0, "Avtomat_Disabled_to Pistol"},
        {2, {false, true, true, false}, 1, "Avtomat_Disabled_to Pistol_Two Pistol"},
        {3, {true, true, true, true}, 0, "Shotgun_Disabled_to_Pistol"},
        {3, {false, true, true, true}, 1, "Shotgun_Disabled_to_Pistol_Two"},
        {3, {false, false, true, true}, 2, "Shotgun_Disabled_to_Avtomat"},
        {3, {false, false, false, true}, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to));
        Level level;
        UIControl& h = level.hub;
        h.Pistol = c.owns[0];
        h.Pistol_Two = c.owns[1];
        h.Avtomat = c.owns[2];
        h.Shotgun = c.owns[3];
        // Different values per weapon show which one was copied. Pistol and pair share theirs.
        h.speed_fire_pistol = 0.4f;
        h.speed_fire_avtovat = 0.1f;
        h.speed_fire_shotgun = 0.9f;
        h.sound_pistol = 1;
        h.sound_avtomat = 3;
        h.sound_shotgun = 4;
        level.Hold(c.from);
        h.switchweapon();
        EXPECT_TRUE(h.play_animation_switch);
        EXPECT_FALSE(Shown(h.btn_switch) || Shown(h.btn_ready) || Shown(h.btn_F) || Shown(h.btn_R));
        EXPECT_EQ(level.Sounds(), Strings{"sound6"});
        EXPECT_EQ(level.States(), c.state ? Strings{c.state} : Strings{});
        EXPECT_EQ(h.type_weapon, c.to);
        // Lockout and fire sound are compared after a real switch alone; the rows with no
        // candidate leave them out.
        if (c.state) {
            EXPECT_FLOAT_EQ(h.speed_fire, c.to <= 1 ? 0.4f : c.to == 2 ? 0.1f : 0.9f);
            EXPECT_EQ(h.use_sound_fire, c.to <= 1 ? 1 : c.to == 2 ? 3 : 4);
        }
        level.Frames(6, kFrame);  // 0.75 s: the models of the kind in hand come up
        EXPECT_FALSE(h.play_animation_switch);
        // The pair has no object of its own here: kinds 0 and 1 both expect the pistol's.
        GameObject* expected = (c.to <= 1 ? h.pistol : c.to == 2 ? h.avtomat : h.shotgun).get();
        EXPECT_EQ(h.weapon_berreta.get(), expected);
        EXPECT_TRUE(expected->activeSelf());
        EXPECT_TRUE(Shown(h.btn_ready));
    }
}

// Kinds 1 to 3 share the automatic's pose. Kind 4 plays nothing, unlike READY, which treats an
// unknown kind as the shotgun.
TEST(WeaponIdle, LevelStartPoseOfTheKindInHand) {
    struct Case {
        int kind;
        Strings states;
    };
    for (const Case& c : {Case{0, {"Pistol_wait"}}, Case{1, {"Avtomat_wait"}},
                          Case{2, {"Avtomat_wait"}}, Case{3, {"Avtomat_wait"}}, Case{4, {}}}) {
        Level level;
        level.Hold(c.kind);
        level.hub.Start_now_anim();
        EXPECT_EQ(level.States(), c.states) << "kind " << c.kind;
    }
}

TEST(WeaponHubSteps, TheGoldenPistolFiresOnceWhenTheHeldPlayerFightsBack) {
    Level level;
    UIControl& h = level.hub;
    Weapon& gold = *h.Gold_pistol.get()->GetComponent<Weapon>();
    // With no interval of its own to hold the weapon back, spending a single round has to come
    // from the hub's steps.
    gold.fireRate = 0;
    h.timer_dysplay_monster01 = 3.6f;  // fighting back: the golden pistol comes out
    // Sixteen steps of 0.05 s carry the timer from 3.6 to about 4.4. Several frames fall inside
    // the shot's span, so a shot repeated per frame would show as more than one round spent.
    level.Frames(16, 0.05f);           // through the shot at 4.2 to 4.4
    EXPECT_EQ(gold.currentBullets, gold.bulletsPerMag - 1);
}

// --- the hub without online play -------------------------------------------------------

TEST(WeaponActionsOfTheSecondHub, SameActionsWithoutTheAutoAimTurn) {
    // The same fixture built around the other hub type, so both hubs must offer the members used
    // here.
    test::ActionsLevel<UIControl_Online> level;
    UIControl_Online& h = level.hub;
    level.view->spot = 20;
    h.speed_fire_pistol = 0.5f;
    h.READY();
    EXPECT_TRUE(h.ready_ok);
    EXPECT_FLOAT_EQ(level.view->spot, 20);
    h.fire_nows();
    // Eight frames with a lockout of four give shots in frames 1 and 5, hence 30 - 2 = 28. The
    // reload then refills the magazine and ends the hold.
    level.Frames(8, kFrame);
    EXPECT_EQ(level.Right().currentBullets, 28);
    h.RELOAD();
    EXPECT_EQ(level.Right().currentBullets, 30);
    EXPECT_FALSE(h.fire_now);
}

}  // namespace
}  // namespace drav
