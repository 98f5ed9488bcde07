/*
 * Checks the zone volume that reacts to whoever enters it: for the player it switches object
 * groups, ground and lights, opens a dialog, starts a door timer and may store a checkpoint, while
 * for a monster it sets the ground of that monster's footsteps. ZoneLevel wires one zone to a hub
 * level, and the tests adjust the zone's fields before moving the player in. Each move includes
 * one engine frame, so the entry frame already counts towards the door timer. Results are read
 * from the zone, the hub, the stored prefs and the door clip players.
 */
#include "content/templates/monster.h"
#include "content/templates/monster_parts.h"
#include "core/ui_control.h"
#include "monsters/enemy_trigger.h"
#include "monsters/shagi.h"
#include "monsters/shagi_monster.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "tests/core/hub_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

constexpr float kFrame = 0.125f;
// Zone volumes are 6 m deep, so this one covers z 17 to 23.
constexpr float kZoneZ = 20;

// The hub level with a floor, the player on it (character controller and footsteps),
// the groups and lights a zone switches, two doors, and one zone volume ahead.
struct ZoneLevel : HubLevel<UIControl> {
    // A separate name from the inherited scene, through which the tests reach the language lines.
    Scene& sc = engine.scene();
    // Safe to bind here because the base class, which holds hub, is constructed before these
    // members.
    GameObject& player = *hub.player.get();
    shagi* steps = nullptr;
    GameObject &on = sc.CreateObject("EnemyOn"), &off = sc.CreateObject("EnemyOff");
    GameObject &flashlight = sc.CreateObject("Flashlight"), &sun = sc.CreateObject("Sun"),
               &snow = sc.CreateObject("Snow");
    ClipPlayer *doorL = nullptr, *doorR = nullptr;
    EnemyTrigger* zone = nullptr;

    ZoneLevel() {
        GameObject& floor = sc.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& ground = floor.AddComponent<BoxCollider>();
        ground.size = {400, 1, 400};
        ground.navMeshStatic = false;
        player.transform().SetPosition({0, 0.05f, 0});
        player.AddComponent<CharacterController>().center = {0, 1, 0};
        steps = &player.AddComponent<shagi>();
        on.SetActive(false);
        // Loops over the addresses of the two members so that the same statement fills both
        // pointers.
        for (ClipPlayer** door : {&doorL, &doorR})
            *door =
                &sc.CreateObject(door == &doorL ? "DOOR_L" : "DOOR_R").AddComponent<ClipPlayer>();
        // Must follow the door loop, because Zone dereferences doorL and doorR.
        zone = Zone("Zone", kZoneZ);
        hub.Dialog_window->SetActive(false);
        // Runs one frame with the player at z 0, outside the zone, so that a later Enter is a real
        // entry.
        engine.Step(kFrame);
    }
    // Zones made here share the same groups, lights and doors, so a test with two zones sees the
    // effect of either on one set of objects.
    EnemyTrigger* Zone(const char* name, float z) {
        EnemyTrigger& t = AddZoneVolume(sc, name, {0, 1, z}, {6, 2, 6});
        t.EnemyOn = on;
        t.EnemyOff = off;
        t.flashlight = flashlight;
        t.sun = sun;
        t.snow = snow;
        t.DOOR_L = doorL->gameObject();
        t.DOOR_R = doorR->gameObject();
        t.text_n = 40;
        t.text_end = 42;
        t.timer_end = 3;
        return &t;
    }
    void PlayerTo(float z) {
        player.transform().SetPosition({0, 0.05f, z});
        engine.Step(kFrame);
    }
    /// In, out and in again.
    void Enter() { PlayerTo(kZoneZ); }
    void Leave() { PlayerTo(0); }
};

TEST(ZoneTrigger, EntrySwitchesGroupsGroundAndLight) {
    struct Case {
        bool metal, dark;
        int showSnow;
        bool snowBefore, snowAfter;
    };
    // Dark decides the snow before ShowSnow does: row one hides it although ShowSnow is 1. In a
    // light zone 1 shows the snow and 0 leaves it as it was. Metal has no say, as row five shows.
    const Case cases[] = {
        {true, true, 1, true, false},    {false, false, 1, false, true},
        {false, false, 0, false, false}, {false, false, 0, true, true},
        {true, false, 1, false, true},
    };
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.metal) + std::to_string(c.dark) + std::to_string(c.showSnow));
        ZoneLevel level;
        level.zone->Metal = c.metal;
        level.zone->Light = c.dark;
        level.snow.SetActive(c.snowBefore);
        // Both lights start opposite to the expected result, so the checks fail unless the entry
        // switches them.
        level.flashlight.SetActive(!c.dark);
        level.sun.SetActive(c.dark);
        Prefs::SetInt("ShowSnow", c.showSnow);
        level.Enter();
        EXPECT_TRUE(level.on.activeSelf());
        EXPECT_FALSE(level.off.activeSelf());
        EXPECT_EQ(level.steps->metal, c.metal);
        EXPECT_EQ(level.steps->snow, !c.metal);
        EXPECT_EQ(level.flashlight.activeSelf(), c.dark);
        EXPECT_EQ(level.sun.activeSelf(), !c.dark);
        EXPECT_EQ(level.snow.activeSelf(), c.snowAfter);
    }
}

TEST(ZoneTrigger, ReEntrySwitchesAgainButStartsNeitherDialogNorDoorsAgain) {
    ZoneLevel level;
    level.zone->door = true;
    level.Enter();
    EXPECT_TRUE(level.zone->active);
    EXPECT_TRUE(level.hub.dialog);
    EXPECT_TRUE(level.hub.Dialog_window->activeSelf());
    EXPECT_EQ(level.hub.text_n, 40);
    EXPECT_EQ(level.hub.text_end, 42);
    EXPECT_EQ(level.hub.Dialog_text->GetComponent<Text>()->text, level.scene.language->text[40]);
    // The entry sets the timer to 1 and the same frame's update adds 0.125, giving 1.125.
    EXPECT_FLOAT_EQ(level.zone->timer, 1 + kFrame);

    level.Leave();
    // Undoes the first entry's results by hand, so a second switch can be seen. The 7 is a marker
    // that a restarted dialog would overwrite with 40.
    level.on.SetActive(false);
    level.off.SetActive(true);
    level.hub.dialog = false;
    level.hub.text_n = 7;
    // Read after Leave, which runs a frame of its own, so that just the frame in Enter lies
    // between the two readings.
    float timer = level.zone->timer;
    level.Enter();
    EXPECT_TRUE(level.on.activeSelf());
    EXPECT_FALSE(level.off.activeSelf());
    EXPECT_FALSE(level.hub.dialog);
    EXPECT_EQ(level.hub.text_n, 7);
    EXPECT_FLOAT_EQ(level.zone->timer, timer + kFrame);  // counting on, not restarted
}

TEST(ZoneTrigger, DoorsOpenTimerEndLessOneSecondsAfterTheFirstEntry) {
    struct Case {
        float timerEnd;
        bool door;
        int frames;  // updates from the entry frame to the opening, both included
    };
    // The timer starts at 1 and opens the doors once it reaches timer_end: for 3 that is (3 - 1) /
    // 0.125 = 16 updates, for 1.5 it is 4. At 1 or below, the first update is already enough.
    for (Case c : {Case{3, true, 16}, Case{1.5f, true, 4}, Case{1, true, 1}, Case{0.5f, true, 1},
                   Case{3, false, 16}}) {
        SCOPED_TRACE(c.timerEnd);
        ZoneLevel level;
        level.zone->timer_end = c.timerEnd;
        level.zone->door = c.door;
        level.Enter();  // the first update
        if (c.frames > 1) {
            // Enter was one update and the Step below is the last, so frames - 2 remain; for 4
            // frames that is 1 + 2 + 1.
            level.engine.Run(c.frames - 2, kFrame);
            EXPECT_TRUE(level.doorL->history().empty());
            EXPECT_GE(level.zone->timer, 1);
            level.engine.Step(kFrame);
        }
        // The timer returns to 0 even when the zone has no door to open.
        EXPECT_FLOAT_EQ(level.zone->timer, 0);
        EXPECT_EQ(level.doorL->currentClip(), c.door ? "DOOR_L" : "");
        EXPECT_EQ(level.doorR->currentClip(), c.door ? "DOOR_R" : "");
        // Five more seconds exceed the longest wait of 2 s, so a timer that started again would
        // play a second clip.
        level.engine.Run(40, kFrame);
        EXPECT_LE(level.doorL->history().size(), 1u);  // once only
    }
}

TEST(ZoneTrigger, TheCheckpointVolumeStoresOnceAndItsOwnLinesReplaceSaving) {
    struct Case {
        const char* what;
        bool savePlayer;
        int checkpoint, saveGameBefore;
        bool visitedBefore;
        int saveGameAfter, line;  // line shown after the entry; -1 none
    };
    const Case cases[] = {
        {"first visit", true, 1, 0, false, 1, 40},
        {"later visit, not saved", true, 1, 0, true, 1, 89},
        {"saved already", true, 1, 1, true, 1, -1},
        {"not the checkpoint", true, 0, 0, true, 0, -1},
        {"not saving here", false, 1, 0, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneLevel level;
        level.zone->SavePlayer = c.savePlayer;
        level.zone->Checkpoint = c.checkpoint;
        // Setting active beforehand makes the coming entry count as a later visit.
        level.zone->active = c.visitedBefore;
        Prefs::SetInt("SaveGame", c.saveGameBefore);
        level.Enter();
        EXPECT_EQ(Prefs::GetInt("SaveGame"), c.saveGameAfter);
        EXPECT_EQ(level.hub.dialog, c.line >= 0);
        if (c.line >= 0) {
            EXPECT_EQ(level.hub.text_n, c.line);
            // The check for line >= 0 keeps -1 from becoming a huge index in the cast.
            EXPECT_EQ(level.hub.Dialog_text->GetComponent<Text>()->text,
                      level.scene.language->text[static_cast<std::size_t>(c.line)]);
        }
    }
}

TEST(ZoneTrigger, AMonstersHeadSetsItsOwnStepsAndNothingElse) {
    ZoneLevel level;
    level.zone->Metal = true;
    EnemyTrigger* snowy = level.Zone("Snowfield", 60);
    snowy->Metal = false;
    // Starts at z 40, between the zones covering 17 to 23 and 57 to 63, so neither has touched its
    // steps yet.
    GameObject& m = *level.engine.templates().Instantiate(level.sc, kMonsterTemplate, {0, 0, 40},
                                                          Quaternion::identity());
    auto& monsterSteps = *m.GetComponent<shagi_monster>();
    level.engine.Step(kFrame);
    EXPECT_FALSE(monsterSteps.metal);

    m.transform().SetPosition({0, 0, kZoneZ});
    level.engine.Step(kFrame);
    EXPECT_TRUE(monsterSteps.metal);
    EXPECT_FALSE(level.on.activeSelf());  // the zone itself waits for the player
    EXPECT_FALSE(level.zone->active);
    EXPECT_FALSE(level.steps->metal);
    // Entering the second zone replaces the value set by the first, so the latest zone decides.
    m.transform().SetPosition({0, 0, 60});
    level.engine.Step(kFrame);
    EXPECT_FALSE(monsterSteps.metal);
}

TEST(ZoneTrigger, OtherCollidersChangeNothing) {
    ZoneLevel level;
    GameObject& deer = level.sc.CreateObject("Deer");
    deer.transform().SetPosition({0, 0.05f, kZoneZ});
    // The same kind of collider as the player's, at the zone's centre, so the lack of effect comes
    // from who entered and not from a missed overlap.
    deer.AddComponent<CharacterController>().center = {0, 1, 0};
    level.engine.Step(kFrame);
    EXPECT_FALSE(level.zone->active);
    EXPECT_FALSE(level.on.activeSelf());
    EXPECT_TRUE(level.off.activeSelf());
}

}  // namespace
}  // namespace drav::test
