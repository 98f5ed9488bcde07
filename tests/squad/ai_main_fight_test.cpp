/*
 * Tests how a squad mate fights: what it does at each distance from a monster, what ends an
 * engagement, and how shots, blows and reloads change its rounds. The fight tests place a mate and
 * a monster, advance frames and let the mate act by itself; the weapon tests place no monster and
 * call FIRE, Fight and RELOAD directly. Both then read the mate's fields and the recorded
 * histories of its animations and sounds. Table cases share one scene, so each case destroys its
 * objects and runs a frame for the removal to take effect.
 */
#include "squad_scene.h"

#include "platform/audio/audio_source.h"

#include <cmath>

namespace drav::test {
namespace {

class SquadMateFight : public SquadScene {
  protected:
    static AudioSource& Voice(AIMain& mate) { return *mate.SoundEffects.get(); }
    // Magazine and reserve together: a reload only moves rounds between them, so this sum falls by
    // shots and blows alone.
    static int Rounds(AIMain& mate) { return Gun(mate).currentBullets + Gun(mate).bulletsLeft; }
};

TEST_F(SquadMateFight, ActsByTheMonstersDistance) {
    enum class Act { Shoot, Strike, FallBack };
    struct Case {
        float m;      // monster straight ahead at this distance
        float nodeZ;  // where the followed node lies
        Act act;
    };
    // The distances bracket the points where the mate changes its mind: shots at 10.5 and beyond,
    // blows from 8 to 5.5, shots again at 4.5, blows at 2.5. A node 4 m behind makes it fall back
    // at 4.5 but makes no difference at 2.5.
    const Case cases[] = {
        {15, 0, Act::Shoot},    {10.5f, 0, Act::Shoot},  {8, 0, Act::Strike},
        {5.5f, 0, Act::Strike}, {4.5f, 0, Act::Shoot},   {4.5f, -4, Act::FallBack},
        {2.5f, 0, Act::Strike}, {2.5f, -4, Act::Strike},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + " node " + std::to_string(c.nodeZ));
        AIMain& mate = Mate("Chris", {0, 0, 0});
        Follow(mate, {0, 0, c.nodeZ});
        GameObject& monster = Monster({0, 0, c.m});
        monster.GetComponent<HeathController>()->health = 1e4f;  // no blow ends it here
        Frames(1);                                               // the vision ray finds it
        ASSERT_TRUE(mate.enemy_see);
        EXPECT_EQ(mate.Monster_selected, &monster);
        // A sighting sets this countdown to 15 seconds; the engagement ends when it runs out.
        EXPECT_EQ(mate.timer_reset, 15);
        int rounds = Gun(mate).currentBullets;
        // Clears the states played up to the sighting, so that Played below answers only for what
        // follows.
        Anim(mate).ClearHistory();
        Frames(1);
        // heat_monster holds the monster's health as the mate last read it, and goes back to 0
        // when the mate lets go.
        EXPECT_EQ(mate.heat_monster, 1e4f);
        EXPECT_NEAR(mate.distance_monster, c.m, 0.05f);  // the agent stands on the mesh
        EXPECT_TRUE(mate.anim_ready);
        EXPECT_TRUE(Played(Anim(mate), "Avtomat_ready_on"));
        // An engaged mate stops its scan, and its search box is back at no rotation.
        EXPECT_FALSE(ScanClip(mate).isPlaying());
        EXPECT_EQ(mate.Search_box->transform().localRotation(), Quaternion::identity());
        // Turned 12 degrees past the monster (a mate falling back turns as it walks).
        if (c.act != Act::FallBack) {
            EXPECT_NEAR(mate.transform().eulerAngles().y, 12, 0.01f);
        }
        switch (c.act) {
            case Act::Shoot:
                EXPECT_EQ(Gun(mate).currentBullets, rounds - 1);
                EXPECT_TRUE(Played(Anim(mate), "Avtomat_ready_fire"));
                // A shooting or striking mate all but stands still; only falling back uses its
                // walking speed.
                EXPECT_EQ(mate.agent->speed, 0.01f);
                EXPECT_EQ(Voice(mate).history().back().clip, "shot_auto");
                break;
            case Act::FallBack:
                EXPECT_EQ(Gun(mate).currentBullets, rounds);
                EXPECT_TRUE(Played(Anim(mate), "Avtomat_run_go_02"));
                EXPECT_EQ(mate.agent->speed, mate.speed_walk);
                EXPECT_NEAR(mate.agent->destination().z, c.nodeZ, 0.3f);
                break;
            case Act::Strike:
                // A blow once a second, not a shot.
                EXPECT_EQ(Gun(mate).currentBullets, rounds);
                // No blow falls in the first engaged frame. Each second after it brings one, and a
                // blow costs a round just as a shot does: rounds - 1 here, rounds - 2 after the
                // next second.
                Seconds(1);
                EXPECT_EQ(Gun(mate).currentBullets, rounds - 1);
                EXPECT_TRUE(Played(Anim(mate), "Avtomat_ready_Fither"));
                EXPECT_FALSE(Played(Anim(mate), "Avtomat_ready_fire"));
                EXPECT_EQ(mate.agent->speed, 0.01f);
                // This history was not cleared, so the mate has made no sound since it was
                // created: blows are silent, unlike shots.
                EXPECT_TRUE(Voice(mate).history().empty());
                Seconds(1);
                EXPECT_EQ(Gun(mate).currentBullets, rounds - 2);
                break;
        }
        scene.Destroy(mate.gameObject());
        scene.Destroy(monster);
        Frames(1);
    }
}

TEST_F(SquadMateFight, ShootsAMonsterDownThenScansAgain) {
    AIMain& mate = Mate("Fred", {0, 0, 0});
    GameObject& monster = Monster({0, 0, 16});
    auto& health = *monster.GetComponent<HeathController>();
    // Stops at the monster's death, or after 900 frames, so a mate that never kills it fails the
    // assertion below instead of looping for ever.
    for (int i = 0; i < 30 * 30 && !health.dead(); ++i) Frames(1);
    ASSERT_TRUE(health.dead());
    // Counted after the death and with the reserve included, so a reload in the frames below does
    // not pass for a shot.
    int rounds = Rounds(mate);
    bool scanned = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The scan need not run in every frame; one frame with the clip playing and no enemy seen
        // is enough.
        scanned = scanned || (ScanClip(mate).isPlaying() && !mate.enemy_see);
    }
    EXPECT_TRUE(scanned);
    EXPECT_EQ(Rounds(mate), rounds);  // no more shots at the corpse
    EXPECT_EQ(mate.heat_monster, 0);
}

TEST_F(SquadMateFight, AnEngagementEnds) {
    struct Case {
        const char* how;
        // A plain function pointer will do, since the lambdas below capture nothing.
        void (*end)(Scene&, GameObject&);
    };
    const Case cases[] = {
        {"monster removed", [](Scene& s, GameObject& m) { s.Destroy(m); }},
        {"monster without health",
         [](Scene& s, GameObject& m) { s.Destroy(*m.GetComponent<HeathController>()); }},
        {"monster at zero",
         [](Scene&, GameObject& m) { m.GetComponent<HeathController>()->health = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AIMain& mate = Mate("Chris", {0, 0, 0});
        GameObject& monster = Monster({0, 0, 20});
        Frames(2);
        ASSERT_TRUE(mate.enemy_see);
        c.end(scene, monster);
        // A removal takes effect at the end of the frame; the frame after, the mate lets go
        // (and a later sweep of its eye may take a lying monster up again).
        for (int i = 0; i < 2 && mate.enemy_see; ++i) Frames(1);
        EXPECT_FALSE(mate.enemy_see);
        EXPECT_EQ(mate.Monster_selected, nullptr);
        EXPECT_EQ(mate.heat_monster, 0);
        EXPECT_FALSE(mate.anim_ready);
        EXPECT_TRUE(ScanClip(mate).isPlaying());
        scene.Destroy(mate.gameObject());
        if (!monster.destroyRequested()) scene.Destroy(monster);
        Frames(1);
    }
}

TEST_F(SquadMateFight, FifteenSecondsEndAnEngagementAndTheScanFindsTheMonsterAgain) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    GameObject& monster = Monster({0, 0, 20});
    // Enough health to outlast the mate's fire, so that only the countdown can end this
    // engagement.
    monster.GetComponent<HeathController>()->health = 1e6f;
    Frames(1);
    ASSERT_TRUE(mate.enemy_see);
    Seconds(14.9f);
    EXPECT_TRUE(mate.enemy_see);
    EXPECT_LT(mate.timer_reset, 0.2f);
    // Stops at the first frame without an enemy, because a new sighting would set the countdown
    // back to 15 and spoil the checks below.
    for (int i = 0; i < 10 && mate.enemy_see; ++i) Frames(1);
    EXPECT_FALSE(mate.enemy_see);
    EXPECT_EQ(mate.timer_reset, 0);
    EXPECT_EQ(mate.Monster_selected, nullptr);
    EXPECT_TRUE(ScanClip(mate).isPlaying());
    for (int i = 0; i < 30 * 8 && !mate.enemy_see; ++i) Frames(1);
    EXPECT_TRUE(mate.enemy_see);
    EXPECT_EQ(mate.Monster_selected, &monster);
}

TEST_F(SquadMateFight, ThirtyMetresFromItsNodeItDoesNotFightButRunsToTheNode) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    Monster({0, 0, 15});
    Frames(1);
    ASSERT_TRUE(mate.enemy_see);
    Follow(mate, {0, 0, -60});
    int rounds = Rounds(mate);
    bool twoFramesEngaged = false;
    for (int i = 0; i < 30; ++i) {
        bool before = mate.enemy_see;
        Frames(1);
        // The mate may drop the monster and sight it again within one frame, which leaves
        // enemy_see true before and after. A fresh sighting has the countdown at 15, so only a
        // value below that shows an engagement carried over from the frame before.
        twoFramesEngaged = twoFramesEngaged || (before && mate.enemy_see && mate.timer_reset < 15);
    }
    EXPECT_FALSE(twoFramesEngaged);  // each sighting is dropped the next frame
    EXPECT_EQ(Rounds(mate), rounds);
    EXPECT_EQ(mate.speed_walk, 12);
    EXPECT_LT(mate.transform().position().z, -3);
}

class SquadMateWeapon : public SquadScene {};

TEST_F(SquadMateWeapon, FireStrikeAndReloadByMagazineAndReserve) {
    enum class Call { Fire, Fight, Reload };
    struct Case {
        const char* mate;
        Call call;
        int current, left;
        bool fired, reloaded;
        int currentAfter, leftAfter;
        const char* state;  // state played; null: none
        const char* sound;  // sound played; null: none
        const char* slide;  // slide clip played; null: none
    };
    // Firing or striking with an empty magazine reloads instead, and with the reserve empty too
    // nothing happens. A reload takes what the magazine lacks, or whatever is left: Sam's 3/40
    // takes 12 and becomes 15/28, while Chris's 0/10 takes all 10 and becomes 10/0.
    const Case cases[] = {
        {"Chris", Call::Fire, 5, 10, true, false, 4, 10, "Avtomat_ready_fire", "shot_auto",
         nullptr},
        {"Chris", Call::Fire, 0, 10, false, true, 10, 0, "Avtomat_ready_reload", "reload", nullptr},
        {"Chris", Call::Fire, 0, 0, false, false, 0, 0, nullptr, nullptr, nullptr},
        {"Chris", Call::Fight, 5, 10, true, false, 4, 10, "Avtomat_ready_Fither", nullptr, nullptr},
        {"Chris", Call::Fight, 0, 10, false, true, 10, 0, "Avtomat_ready_reload", "reload",
         nullptr},
        {"Chris", Call::Reload, 3, 0, false, false, 3, 0, nullptr, nullptr, nullptr},
        {"Sam", Call::Fire, 5, 10, true, false, 4, 10, "Pistol_ready_fire", "shot_pistol", "fire"},
        {"Sam", Call::Reload, 3, 40, false, true, 15, 28, "Pistol_ready_reload", "reload",
         "reload"},
        {"Sam", Call::Fight, 5, 10, true, false, 4, 10, "Avtomat_ready_Fither", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mate) + " " + std::to_string(static_cast<int>(c.call)) + " " +
                     std::to_string(c.current) + "/" + std::to_string(c.left));
        AIMain& mate = Mate(c.mate, {0, 0, 0});
        Frames(1);
        Weapon& gun = Gun(mate);
        gun.currentBullets = c.current;
        gun.bulletsLeft = c.left;
        Anim(mate).ClearHistory();
        mate.SoundEffects->ClearHistory();
        // Stays null for a mate without a berreta_top, and the slide checks are then skipped.
        ClipPlayer* slide =
            mate.berreta_top ? mate.berreta_top->GetComponent<ClipPlayer>() : nullptr;
        if (slide) slide->ClearHistory();
        switch (c.call) {
            case Call::Fire:
                mate.FIRE();
                break;
            case Call::Fight:
                mate.Fight();
                break;
            case Call::Reload:
                mate.RELOAD();
                break;
        }
        // No frame has run since the call, so flags, rounds, states and sounds must all change
        // within the call itself.
        EXPECT_EQ(mate.anim_fire, c.fired);
        EXPECT_EQ(mate.anim_reload, c.reloaded);
        EXPECT_EQ(gun.currentBullets, c.currentAfter);
        EXPECT_EQ(gun.bulletsLeft, c.leftAfter);
        const auto& states = Anim(mate).history();
        if (c.state) {
            // A fatal check, since back() on an empty history is undefined.
            ASSERT_EQ(states.size(), 1u);
            EXPECT_EQ(states.back().state, c.state);
        } else {
            EXPECT_TRUE(states.empty());
        }
        const auto& sounds = mate.SoundEffects->history();
        if (c.sound) {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds.back().clip, c.sound);
            EXPECT_TRUE(sounds.back().oneShot);
        } else {
            EXPECT_TRUE(sounds.empty());
        }
        if (slide) {
            if (c.slide) {
                ASSERT_EQ(slide->history().size(), 1u);
                EXPECT_EQ(slide->history().back().clip, c.slide);
            } else {
                EXPECT_TRUE(slide->history().empty());
            }
        }
        scene.Destroy(mate.gameObject());
        Frames(1);
    }
}

TEST_F(SquadMateWeapon, AnimationsHoldTheNextShotUntilTheyEnd) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    Frames(1);
    Weapon& gun = Gun(mate);
    mate.FIRE();
    EXPECT_EQ(gun.currentBullets, 29);
    mate.FIRE();
    mate.Fight();
    EXPECT_EQ(gun.currentBullets, 29);  // the shot animation runs
    // One frame short of the shot's length the next shot is still refused; two frames later the
    // flag has cleared and it goes through.
    Seconds(mate.speed_fire - kFrame);
    mate.FIRE();
    EXPECT_EQ(gun.currentBullets, 29);
    Seconds(2 * kFrame);
    EXPECT_FALSE(mate.anim_fire);
    mate.FIRE();
    EXPECT_EQ(gun.currentBullets, 28);

    Seconds(1);
    mate.RELOAD();
    EXPECT_TRUE(mate.anim_reload);
    // The rounds arrive at once, 28 to 30, though the reload animation goes on for more than a
    // second.
    EXPECT_EQ(gun.currentBullets, 30);
    // With 20 in the magazine either mistake would show: a shot would leave 19, a second reload
    // would fill it to 30.
    gun.currentBullets = 20;
    mate.FIRE();
    mate.RELOAD();
    EXPECT_EQ(gun.currentBullets, 20);  // neither shots nor reloads during a reload
    // The reload's end is bracketed: still running after 1.1 s, over by 1.3 s.
    Seconds(1.1f);
    EXPECT_TRUE(mate.anim_reload);
    Seconds(0.2f);
    EXPECT_FALSE(mate.anim_reload);
    mate.FIRE();
    EXPECT_EQ(gun.currentBullets, 19);
}

}  // namespace
}  // namespace drav::test
