#pragma once

#include "core/settings_game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

// The steps the level's spawner and the online spawner share: both read the same wave
// numbers from the level settings and arm themselves the same way. They work on any
// spawner with the spawners' field names.
namespace drav::spawner {

/// Seconds a spawner settles before it arms.
inline constexpr float kSettleTime = 15;
/// The first attempt's delay, once armed and the player is in the band.
inline constexpr float kFirstDelay = 1;

/// Copies the wave numbers of `level` into the spawner.
template <class Spawner>
void TakeWaveNumbers(Spawner& s, const drav::SettingsGame& level) {
    s.min_time = level.min_timer_create;
    s.max_time = level.max_timer_create;
    s.min_monster_hp = level.min_monster_hp;
    s.max_monster_hp = level.max_monster_hp;
    s.limit_monsters = level.limit_monster;
}

/// Settling: counts `dt` until the settle time is over, then arms the spawner (the first
/// delay is short) and drops its physics body and colliders. False while it settles.
template <class Spawner>
bool Armed(Spawner& s, float dt) {
    if (s.Start_now) return true;
    s.timer_start += dt;
    if (s.timer_start <= kSettleTime) return false;
    s.Start_now = true;
    s.random = kFirstDelay;
    GameObject& obj = s.gameObject();
    Scene& scene = obj.scene();
    for (Rigidbody* body : obj.template GetComponents<Rigidbody>()) scene.Destroy(*body);
    for (Collider* c : obj.template GetComponents<Collider>()) scene.Destroy(*c);
    return false;  // the band counts from the next frame
}

}  // namespace drav::spawner
