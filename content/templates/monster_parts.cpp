/*
 * Builds the scene objects around the monsters: their spawners, the warning spheres that follow
 * the player, and the zone and bridge triggers. Each function creates its objects in the given
 * scene, wires their components and returns a reference for the caller to adjust further. The zone
 * and bridge functions look up "UI" and "Player" by name as they run, so those objects have to be
 * created first.
 */
#include "content/templates/monster_parts.h"

#include "content/sounds/sound_bank.h"
#include "content/templates/monster.h"
#include "monsters/enemu_create.h"
#include "monsters/enemy_trigger.h"
#include "monsters/shagi_derevo.h"
#include "monsters/sound_monster.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace drav {
namespace {

GameObject& BoxVolume(Scene& scene, std::string name, Vector3 at, Vector3 size) {
    GameObject& g = scene.CreateObject(std::move(name));
    g.transform().SetPosition(at);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = size;
    // A trigger reports overlaps without stopping bodies, so the player can walk through it.
    box.isTrigger = true;
    return g;
}

}  // namespace

EnemuCreate& AddMonsterSpawner(Scene& scene, std::string name, Vector3 at, GameObject& player,
                               GameObject& settings) {
    GameObject& g = scene.CreateObject(std::move(name));
    g.transform().SetPosition(at);
    // Left solid, unlike the volumes above: as a trigger the box would fall through the ground.
    g.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    g.AddComponent<Rigidbody>().mass = 5;
    auto& spawner = g.AddComponent<EnemuCreate>();
    spawner.Monster = {std::string(kMonsterTemplate)};
    spawner.Player = player;
    spawner.SettingsGame = settings;
    return spawner;
}

GameObject& AddMonsterWarning(Scene& scene, GameObject& player) {
    struct Level {
        const char* name;
        float radius, maxvolume, minvolume;
    };
    // The loudness ranges join end to end: 0 to 0.3, 0.3 to 0.6, 0.6 to 1. The spheres overlap, so
    // a monster 20 m away is inside the 60 m and 35 m ones at once.
    constexpr Level kLevels[] = {{"MonsterWarning", 60, 0.3f, 0},
                                 {"MonsterWarning_Middle", 35, 0.6f, 0.3f},
                                 {"MonsterWarning_Inner", 15, 1, 0.6f}};
    GameObject& main = scene.CreateObject(kLevels[0].name, &player);
    // The volumes move with the player: a kinematic body lets them pair with monsters.
    auto& body = main.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.triggersOnly = true;
    auto& sound = main.AddComponent<AudioSource>();
    sound.clip = Engine::Current().Service<content::SoundBank>().Get("warning");
    sound.loop = true;
    // Stopped and at volume 0, so that nothing sounds by itself at scene start.
    sound.playOnAwake = false;
    sound.volume = 0;
    for (int variant = 0; variant < 3; ++variant) {
        const Level& l = kLevels[variant];
        // Variant 0 reuses `main`; the other two become its children and so move with it.
        GameObject& g = variant == 0 ? main : scene.CreateObject(l.name, &main);
        auto& sphere = g.AddComponent<SphereCollider>();
        sphere.radius = l.radius;
        sphere.isTrigger = true;
        auto& volume = g.AddComponent<SoundMonster>();
        volume.variant = variant;
        volume.maxvolume = l.maxvolume;
        volume.minvolume = l.minvolume;
        // Set on `main` too, which then refers to itself, so that all three share one sound
        // source.
        volume.TriggerMain = main;
    }
    return main;
}

EnemyTrigger& AddZoneVolume(Scene& scene, std::string name, Vector3 at, Vector3 size) {
    auto& zone = BoxVolume(scene, std::move(name), at, size).AddComponent<EnemyTrigger>();
    zone.UI = scene.Find("UI");
    return zone;
}

Shagi_derevo& AddBridgeVolume(Scene& scene, std::string name, Vector3 at, Vector3 size, bool exit) {
    auto& end = BoxVolume(scene, std::move(name), at, size).AddComponent<Shagi_derevo>();
    end.derevo = exit;
    end.Player = scene.Find("Player");
    return end;
}

}  // namespace drav
