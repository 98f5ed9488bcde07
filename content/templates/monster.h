#pragma once

#include <string_view>

namespace drav {

class GameObject;
class TemplateLibrary;

/// Name of the offline monster template, as spawners name it (`EnemuCreate.Monster`).
inline constexpr std::string_view kMonsterTemplate = "Monster";

/// Name of the online monster template, as the online spawners name it.
inline constexpr std::string_view kMonsterOnlineTemplate = "Monster_Online";

/// Name of the boss template: the huge creature of the level's end on "Normal" and
/// "Survivor".
inline constexpr std::string_view kBossTemplate = "Boss";

/// Registers "Monster", the creature the spawners copy. Its root, tagged "monster", carries
/// `Monster`, `MonsterAttack`, `HeathController` (drops "AmmoBox" and "CoinsBox"), a
/// `NavMeshAgent`, `shagi_monster` and the `AudioSource` of its growls and steps. Below it:
/// the model "monster_v3" with the animation player (states "N_walk_01", "N_walk_02",
/// "N_attack", "N_pain_01" to "N_pain_04", "N_DIE", keyed as content/motions/monster_motions.h
/// describes) and the hit zones tagged "monster", each with its `ShotAim` and visible piece: head
/// "Bone.063_end" (which also carries a kinematic body, so that trigger volumes notice the
/// monster), spine "Pozvonok", hips "Bone.001", legs "Bone.038", right arm "ruka_02", left
/// arm "Bone.031"; the eye point "GLAZA" looking along +Z; and the radar blip "RadarPoint". The
/// figure is 1.9 m tall on its root.
/// Also "Monster_Online", the same creature as a networked object: `MonsterOnline` and
/// `MonsterAttackOnline` in place of the offline pair, online hit zones and health that
/// drop the networked boxes, and a `NetTransform` that streams its position.
/// Also "Boss": the same creature, behaviour, hit zones, health and death, three times as
/// large (5.7 m), with health 800, a reach of 8 m and blows of 10 to 40; it strikes and
/// never grabs, so that it stays until it is killed.
void RegisterMonsterTemplates(TemplateLibrary& library);

/// Gives a copy of the creature the boss's look: half again as tall, blackened skin, eyes
/// burning yellow, horns on the skull and bony spurs down the back. Every hit zone keeps
/// its name, its place on the body and its collider (which grows with the body).
void DressAsBoss(GameObject& monster);

}  // namespace drav
