#include "combat/weapon.h"
#include "content/level/level_map.h"
#include "content/level/level_places.h"
#include "content/level/story_props.h"
#include "inventory/show_description.h"
#include "menu/main_menu.h"
#include "menu/weapon_catalogue.h"
#include "missions/generate.h"
#include "platform/anim/animation_player.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/look_camera.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

// Every scene object the hub's steps, actions and handlers reach; a missing one leaves a
// feature inert, which is a fault of the scene.
TEST(LevelScene, GivesTheHubEverythingItsStepsAndButtonsUse) {
    LevelFixture level(LevelStart{});
    UIControl& h = level.hub();
    const std::pair<const char*, Ref<GameObject> UIControl::*> objects[] = {
        {"player", &UIControl::player},
        {"btn_ready", &UIControl::btn_ready},
        {"btn_F", &UIControl::btn_F},
        {"btn_R", &UIControl::btn_R},
        {"btn_D", &UIControl::btn_D},
        {"btn_cal", &UIControl::btn_cal},
        {"btnDie", &UIControl::btnDie},
        {"btn_take", &UIControl::btn_take},
        {"camera_p", &UIControl::camera_p},
        {"Aim", &UIControl::Aim},
        {"Pulse", &UIControl::Pulse},
        {"btn_switch", &UIControl::btn_switch},
        {"Player_Camera", &UIControl::Player_Camera},
        {"Target", &UIControl::Target},
        {"Target_back", &UIControl::Target_back},
        {"_content", &UIControl::_content},
        {"J_pulse", &UIControl::J_pulse},
        {"M_pulse", &UIControl::M_pulse},
        {"D_pulse", &UIControl::D_pulse},
        {"Button_AIComand", &UIControl::Button_AIComand},
        {"Fred", &UIControl::Fred},
        {"Sam", &UIControl::Sam},
        {"Chris", &UIControl::Chris},
        {"Dialog_window", &UIControl::Dialog_window},
        {"Dialog_text", &UIControl::Dialog_text},
        {"Dysplay_monster01", &UIControl::Dysplay_monster01},
        {"Gold_pistol", &UIControl::Gold_pistol},
        {"radar", &UIControl::radar},
        {"pulse_chris", &UIControl::pulse_chris},
        {"pulse_fred", &UIControl::pulse_fred},
        {"pulse_sam", &UIControl::pulse_sam},
        {"Pause", &UIControl::Pause},
        {"DeadPause", &UIControl::DeadPause},
        {"Pain", &UIControl::Pain},
        {"see_target", &UIControl::see_target},
        {"see_target2", &UIControl::see_target2},
        {"see_target3", &UIControl::see_target3},
        {"see_target4", &UIControl::see_target4},
        {"see_target5", &UIControl::see_target5},
        {"Btn_continue", &UIControl::Btn_continue},
        {"text_pause", &UIControl::text_pause},
        {"Btn_Pause", &UIControl::Btn_Pause},
    };
    for (const auto& [name, field] : objects) EXPECT_TRUE((h.*field).get()) << name;
    for (const Ref<Text>* label : {&h.Ammo, &h.G_text, &h.generate_time_text, &h.text_mission})
        EXPECT_TRUE(label->get());

    // The tables the hub indexes into.
    ASSERT_GE(h.Sounds.size(), 14u);
    for (std::size_t i = 0; i < h.Sounds.size(); ++i) EXPECT_TRUE(h.Sounds[i]) << "sound " << i;
    EXPECT_EQ(h.SoundsPain.size(), 3u);
    EXPECT_EQ(h.tester.size(), 5u);
    ASSERT_EQ(h.Templates.size(), 2u);
    for (const TemplateRef& popup : h.Templates)
        EXPECT_TRUE(level.engine.templates().Has(popup.name));

    // What the steps reach through those objects.
    EXPECT_TRUE(h.Dysplay_monster01.get()
                    ->transform()
                    .Find("monster_v3")
                    ->gameObject()
                    .GetComponent<AnimationPlayer>());
    auto* beat = h.Pulse.get()->GetComponent<AnimationPlayer>();
    ASSERT_TRUE(beat);
    for (const char* state : {"pulse", "Pulse_Attention", "Pulse_Danger"})
        EXPECT_TRUE(beat->HasState(state));
    GameObject& body = *h.player.get();
    EXPECT_TRUE(body.GetComponent<MoveController>() && body.GetComponent<ViewController>() &&
                body.GetComponent<AnimationPlayer>());
    EXPECT_TRUE(h.Gold_pistol.get()->GetComponent<Weapon>());
    for (int n = 1; n <= 4; ++n) {
        std::string path = "gerador2/Generate_" + std::to_string(n) + "/0" + std::to_string(n);
        GameObject* station = level.At(path);
        EXPECT_TRUE(station && station->GetComponent<generate>()) << path;
    }
    EXPECT_TRUE(level.At("UI/Generate_Time"));
    EXPECT_TRUE(level.At("UI_MENU/Text_Mission"));
}

// The story's names for the squad's soldiers hold the mates the hub knows, and every
// chatter bubble turns its readable side to the player's view.
TEST(LevelScene, TheSquadAnswersToItsStoryNamesAndItsBubblesReadFromTheView) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.Run(0.5f);
    UIControl& h = level.hub();
    const std::pair<const char*, Ref<GameObject> UIControl::*> squad[] = {
        {"John", &UIControl::Chris}, {"Mike", &UIControl::Fred}, {"Doni", &UIControl::Sam}};
    for (const auto& [name, mate] : squad) {
        GameObject* holder = level.At(name);
        ASSERT_TRUE(holder) << name;
        GameObject* inside = (h.*mate).get();
        ASSERT_TRUE(inside) << name;
        EXPECT_EQ(inside->transform().parent(), &holder->transform()) << name;
    }
    GameObject* view = level.At("Player/Camera/Main Camera");
    ASSERT_TRUE(view && view->GetComponent<Camera>());
    EXPECT_EQ(h.Player_Camera.get(), view);
    auto bubbles = level.scene().FindObjectsOfType<ShowDescription>();
    ASSERT_GE(bubbles.size(), 3u);
    for (ShowDescription* bubble : bubbles) {
        EXPECT_EQ(bubble->target.get(), view) << bubble->gameObject().name;
        Vector3 away = (bubble->transform().position() - view->transform().position()).normalized();
        EXPECT_GT(Vector3::Dot(bubble->transform().forward(), away), 0.99f)
            << "a bubble reads mirrored";
    }
}

// The shot sound of every weapon in the shop is a shot, at the index the shop gives it.
TEST(LevelScene, ShotSoundsSitWhereTheWeaponsLookForThem) {
    LevelFixture level(LevelStart{});
    const UIControl& h = level.hub();
    for (const ShopWeaponEntry& w : WeaponCatalogue()) {
        ASSERT_LT(static_cast<std::size_t>(w.sound), h.Sounds.size()) << w.card;
        EXPECT_EQ(h.Sounds[static_cast<std::size_t>(w.sound)]->name.rfind("shot_", 0), 0u)
            << w.card;
    }
    EXPECT_EQ(h.Sounds[2]->name, "reload");
    EXPECT_EQ(h.Sounds[13]->name, "coin");
}

// With the menu the HUD, the player and the opening shot wait; the menu's start of play
// brings the hub and the shot, and the shot's end brings the player with its weapon.
TEST(LevelScene, TheMenuHandsPlayOverToTheOpeningShot) {
    LevelFixture level(LevelStart{});
    level.engine.Step(LevelFixture::kFrame);
    for (const char* waiting : {"UI", "Player", "Camera_2", "CameraCar"})
        EXPECT_FALSE(level.At(waiting)->activeSelf()) << waiting;

    MainMenu& menu = *level.At("MainMenu_Control")->GetComponent<MainMenu>();
    menu.Start_play();
    level.Run(3.5f);
    menu.PlayGame();
    menu.SelectLevel(1);
    menu.Start_now();
    level.Run(3.5f);
    EXPECT_EQ(level.At("MainMenu_Control"), nullptr);
    EXPECT_TRUE(level.At("UI")->activeSelf());
    ASSERT_TRUE(level.At("Camera_2") && level.At("Camera_2")->activeSelf());
    EXPECT_FALSE(level.hub().start_game_now);

    level.Run(21);
    UIControl& h = level.hub();
    EXPECT_TRUE(h.start_game_now);
    EXPECT_TRUE(h.player.get()->activeSelf());
    EXPECT_EQ(h.level_now, 1);
    EXPECT_TRUE(h.Pistol);
    EXPECT_TRUE(h.weapon_berreta.get() && h.weapon_berreta.get()->activeInHierarchy());
    EXPECT_TRUE(level.At("Enemy/Enemy_1")->activeSelf());
    EXPECT_TRUE(level.At("Enemy/Enemy_2")->activeSelf());  // from "Normal" up
}

// Without the menu the hub's buttons drive the weapon from the first frames.
TEST(LevelScene, TheHudButtonsReachTheHubsHandlers) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0, 9}, .skipIntro = true});
    level.Run(0.5f);
    UIControl& h = level.hub();
    ASSERT_TRUE(h.start_game_now);
    EXPECT_EQ(h.type_weapon, 2);  // the last weapon picked is in hand
    EXPECT_TRUE(h.btn_switch.get()->activeSelf());

    level.Tap(h.btn_ready);
    EXPECT_TRUE(h.ready_ok);
    EXPECT_TRUE(h.Aim.get()->activeSelf());
    level.Run(0.3f);

    Weapon& gun = *h.weapon_berreta.get()->GetComponent<Weapon>();
    int before = gun.currentBullets;
    level.Press(h.btn_F);
    level.Run(0.5f);
    EXPECT_TRUE(h.fire_now);
    EXPECT_LT(gun.currentBullets, before - 1);  // held, it goes on firing
    level.Lift();
    level.Run(0.1f);
    EXPECT_FALSE(h.fire_now);

    level.Tap(h.btn_R);
    EXPECT_TRUE(h.play_animation_reload);
    level.Run(1.5f);
    EXPECT_EQ(gun.currentBullets, gun.bulletsPerMag);

    level.Tap(h.btn_ready);
    EXPECT_FALSE(h.ready_ok);
    level.Tap(h.btn_switch);
    EXPECT_TRUE(h.play_animation_switch);
    level.Run(1);
    EXPECT_EQ(h.type_weapon, 0);
    EXPECT_TRUE(h.pistol.get()->activeInHierarchy());
    EXPECT_FALSE(h.avtomat.get()->activeInHierarchy());
}

// Walking up to door 352 asks headquarters to open it: the radio lines start, and the
// two leaves swing open some seconds later.
TEST(LevelScene, AskingAtDoor352OpensItsDoors) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.Run(0.2f);
    GameObject& zone = *level.At("Zone_Door_352");
    Transform* leaves[] = {level.At("Gate_352")->transform().Find("DOOR_L"),
                           level.At("Gate_352")->transform().Find("DOOR_R")};
    float shut[2];
    for (int i = 0; i < 2; ++i) shut[i] = leaves[i]->localEulerAngles().y;

    GameObject& player = *level.hub().player.get();
    player.transform().SetPosition(zone.transform().position());
    level.Run(1);
    EXPECT_TRUE(level.hub().dialog);
    EXPECT_EQ(level.hub().text_end, 71);
    level.Run(17);
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(std::fabs(Mathf::DeltaAngle(shut[i], leaves[i]->localEulerAngles().y)), 90) << i;
}

// The way to each gate passes through the volume that asks for its doors, also for a
// player who strays well to one side of the straight way.
TEST(LevelScene, TheWayToEachGateAsksForItsDoors) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    const auto& route = content::level::RouteThroughLevel();
    struct Case {
        const char* zone;
        Vector2 from, gate;
    } cases[] = {{"Zone_Door_352", route[4], content::level::kGate352},
                 {"Zone_Door_354", route[9], content::level::kGate354}};
    for (const Case& c : cases) {
        GameObject& zone = *level.At(c.zone);
        const Vector3 centre = zone.transform().position();
        const Vector3 half = zone.GetComponent<BoxCollider>()->size.get() * 0.5f;
        const Vector2 along = (c.gate - c.from).normalized(), side{along.y, -along.x};
        for (float stray : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
            bool asked = false;
            for (float t = 0; t <= 1 && !asked; t += 0.01f) {
                const Vector2 p =
                    c.from + (c.gate - c.from) * t + side * (stray * std::sin(3.14159f * t));
                asked = std::fabs(p.x - centre.x) < half.x && std::fabs(p.y - centre.z) < half.z;
            }
            EXPECT_TRUE(asked) << c.zone << ", " << stray << " m to the side";
        }
    }
}

}  // namespace
}  // namespace drav::test

namespace drav::test {
namespace {

// Hurt shows as red at the edges of the view, also with the weapon lowered, and goes at
// full health; each shot lights the muzzle's flash for a moment.
TEST(LevelLook, HurtShowsAtTheEdgesAndShotsFlashAtTheMuzzle) {
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.Run(0.5f);
    UIControl& h = level.hub();
    const Image& edge = *level.At("UI/Health_Vignette")->GetComponent<Image>();
    EXPECT_EQ(edge.color.a, 0);
    h.heath = 25;
    level.Run(0.2f);
    EXPECT_FALSE(h.ready_ok);
    EXPECT_GT(edge.color.a, 0.6f);
    h.heath = 100;
    level.Run(0.2f);
    EXPECT_EQ(edge.color.a, 0);

    level.Tap(h.btn_ready);
    level.Run(0.3f);
    Transform* muzzle = h.weapon_berreta.get()->transform().Find("Muzzle/Flash");
    ASSERT_TRUE(muzzle);
    const MeshRenderer& flash = *muzzle->gameObject().GetComponent<MeshRenderer>();
    EXPECT_FALSE(flash.enabled());
    bool flashed = false;
    level.Press(h.btn_F);
    for (int i = 0; i < 10; ++i) {
        level.engine.Step(LevelFixture::kFrame);
        flashed |= flash.enabled();
    }
    level.Lift();
    EXPECT_TRUE(flashed);
    level.Run(0.5f);
    EXPECT_FALSE(flash.enabled());
}

// The things the lost team left lie in the open: none is buried in a wall, a container or
// a tent, and none carries a collider, so the way and its navigation mesh stay as they were.
TEST(LevelScene, StoryPropsLieInTheOpenAndStopNobody) {
    LevelFixture level(LevelStart{});
    int props = 0;
    for (GameObject* o : level.scene().objects()) {
        const std::string& n = o->name;
        if (n != "Boot_Tracks" && n != "Claw_Tracks" && n != "Dropped_Gear" &&
            n != "Supply_Crates" && n != "Cold_Fire")
            continue;
        ++props;
        EXPECT_EQ(o->GetComponent<Collider>(), nullptr) << n;
        if (n == "Boot_Tracks" || n == "Claw_Tracks") continue;
        Vector3 at = o->transform().position();
        for (Collider* c : Physics::OverlapSphere(at + Vector3{0, 1.2f, 0}, 1.0f)) {
            if (c->isTrigger || dynamic_cast<TerrainCollider*>(c)) continue;
            ADD_FAILURE() << n << " at " << at.x << ", " << at.z << " overlaps "
                          << c->gameObject().name;
        }
    }
    EXPECT_EQ(props, static_cast<int>(content::level::StoryPropSpots().size()));
}

// The radio point is open ground before the post's door: nothing solid stands in the volume
// the player walks into to call headquarters.
TEST(LevelScene, TheRadioPointIsOpenGroundBeforeThePostsDoor) {
    LevelFixture level(LevelStart{});
    const Transform& point = level.At("Radio_Point")->transform();
    const BoxCollider& volume = *point.gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(volume.isTrigger);
    std::set<std::string> standing;
    for (float x : {-0.375f, -0.125f, 0.125f, 0.375f})
        for (float y : {-0.25f, 0.25f})
            for (float z : {-0.375f, 0.375f, -0.125f, 0.125f}) {
                Vector3 local = volume.center.get() + Vector3::Scale({x, y, z}, volume.size.get());
                for (Collider* c : Physics::OverlapSphere(point.TransformPoint(local), 0.5f))
                    if (!c->isTrigger && !dynamic_cast<TerrainCollider*>(c))
                        standing.insert(c->gameObject().name);
            }
    EXPECT_EQ(standing, std::set<std::string>{}) << "solid things in the radio point";
}

// The modelled buildings are drawn where they stop the player: every corner of each
// undrawn box collider of a house, a tent, the watchtower, a gate, a container, a shed,
// the post, the bridge, Alpha's container, a crate, the squad's truck, the school, the
// sandbags, the key's post, the field telephone or a fuel drum has a corner of its drawn
// model within a forearm's length (a wall drawn off its collider would let the player into a wall
// he sees, or stop him at one he does not).
TEST(LevelScene, BuildingsAreDrawnWhereTheyStopThePlayer) {
    LevelFixture level(LevelStart{});
    const std::set<std::string> sites = {
        "House",     "Tent",           "Watchtower",       "Gate_352",        "Gate_354",
        "Container", "Generator_Shed", "Observation_Post", "Bridge",          "car2",
        "School",    "Sandbags",       "Key_Post",         "Alpha_Telephone", "Fuel_Drum"};
    // The names the map gives its buildings' and props' colliders (the post's usable
    // padlock and boards, the school's shelf are other things).
    const std::set<std::string> walls = {"Walls", "Leg",   "Platform", "Pillar", "Fence", "Leaf",
                                         "Body",  "Block", "Floor",    "Back",   "Side",  "Deck",
                                         "Rail",  "Front", "Bags",     "Pole",   "Case",  "Drum"};
    std::set<std::string> seen;
    int blocks = 0;
    for (GameObject* site : level.scene().objects()) {
        if (!sites.count(site->name) || site->transform().parent()) continue;
        seen.insert(site->name);
        std::vector<GameObject*> parts;
        std::vector<Transform*> open = {&site->transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            parts.push_back(&t->gameObject());
            for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        }
        std::vector<Vector3> drawn;  // the site's models' vertices, in the world
        for (GameObject* o : parts)
            if (const MeshRenderer* r = o->GetComponent<MeshRenderer>(); r && r->customMesh())
                for (Vector3 v : r->customMesh()->positions)
                    drawn.push_back(o->transform().TransformPoint(v));
        ASSERT_FALSE(drawn.empty()) << site->name;
        for (GameObject* part : parts) {
            const BoxCollider* box = part->GetComponent<BoxCollider>();
            if (!box || box->isTrigger || part->GetComponent<MeshRenderer>() ||
                !walls.count(part->name))
                continue;
            ++blocks;
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        Vector3 local =
                            box->center.get() + Vector3::Scale({x, y, z}, box->size.get());
                        Vector3 corner = part->transform().TransformPoint(local);
                        float nearest = 1e9f;
                        for (Vector3 v : drawn)
                            nearest = std::min(nearest, Vector3::Distance(v, corner));
                        EXPECT_LT(nearest, 0.3f) << site->name << "/" << part->name << " corner "
                                                 << x << "," << y << "," << z;
                    }
        }
    }
    EXPECT_EQ(seen, sites);
    EXPECT_GT(blocks, 0);
}

}  // namespace
}  // namespace drav::test
