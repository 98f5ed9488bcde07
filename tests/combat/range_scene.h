#pragma once

// A small shooting range in an engine set up as the game's: a floor named as the level's
// ground, the level settings, a target dummy standing at the origin facing the gun, and a
// gun whose muzzle can be put in front of any point.

#include "combat/heath_controller.h"
#include "combat/hit_head_particle.h"
#include "combat/weapon.h"
#include "content/game/register_game.h"
#include "content/templates/target_dummy.h"
#include "content/templates/target_dummy_behaviour.h"
#include "core/settings_game.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

#include <string>
#include <vector>

namespace drav::test {

/// The range built into the engine's active scene.
struct RangeScene {
    explicit RangeScene(Engine& engine) : scene(engine.scene()) {
        content::RegisterGame(engine);
        GameObject& ground = scene.CreateObject("Terrain_Land");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {200, 1, 200};

        level = &scene.CreateObject("Settings").AddComponent<SettingsGame>();
        level->CountMonster = 5;

        // The dummy faces -Z, toward the gun; its right arm is on the -X side.
        dummy = engine.templates().Instantiate(scene, kTargetDummy, {0, 0, 0},
                                               Quaternion::Euler(0, 180, 0));
        health = dummy->GetComponent<HeathController>();
        behaviour = dummy->GetComponent<TargetDummyBehaviour>();

        GameObject& crosshair = scene.CreateObject("Aim");
        image = &crosshair.AddComponent<Image>();

        GameObject& gunObj = scene.CreateObject("Gun");
        gunObj.layer = 1;
        muzzle = &scene.CreateObject("ShootPoint", &gunObj);
        flash = &muzzle->AddComponent<ParticleSystem>();
        flash->playOnAwake = false;
        gun = &gunObj.AddComponent<Weapon>();
        gun->shootPoint = muzzle;
        gun->muzzleFlash = flash;
        gun->hitParticles = {"Blood"};
        gun->HitParticlesLand = {"Dust"};
        gun->hitParticlesHead = {"HeadPiece"};
        gun->hitParticlesHandR = {"HandR"};
        gun->hitParticlesHandL = {"HandL"};
        gun->aim = {Sprite("unused"), Sprite("aim_rest"), Sprite("aim_fired")};
        gun->aim_hit = {Sprite("unused"), Sprite("unused"), Sprite("aim_hit")};
        gun->aim_target = &crosshair;
        gun->AIAim = false;
        gun->fireRate = 0;
    }

    /// The dummy's part of this name.
    GameObject& Part(const std::string& name) const {
        return dummy->transform().Find("monster_v3/" + name)->gameObject();
    }

    /// Puts the muzzle `distance` in front of `target` (on the gun's side, -Z), level, so
    /// that a main ray drawn with r1 = 0 and r2 = 0.5 (a rise of 1 in 10) meets it.
    void AimAtPoint(Vector3 target, float distance = 2) const {
        muzzle->transform().SetPositionAndRotation(target - Vector3{0, 0.1f * distance, distance},
                                                   Quaternion::identity());
    }
    void AimAt(const std::string& part, float distance = 2) const {
        AimAtPoint(Part(part).transform().position(), distance);
    }

    Scene& scene;
    SettingsGame* level = nullptr;
    GameObject* dummy = nullptr;
    HeathController* health = nullptr;
    TargetDummyBehaviour* behaviour = nullptr;
    Image* image = nullptr;
    GameObject* muzzle = nullptr;
    ParticleSystem* flash = nullptr;
    Weapon* gun = nullptr;
};

/// Objects of the scene with this name, counting those that will leave at the frame's end.
inline int CountNamed(const Scene& scene, const std::string& name) {
    int n = 0;
    for (GameObject* g : scene.objects())
        if (g->name == name && !g->destroyRequested()) ++n;
    return n;
}

}  // namespace drav::test
