#pragma once

// The monsters' motion, keyed on the nodes of the monster model (the object named
// "monster_v3" that carries the animation player). Every path below is a child path of
// that object; a model built by other means moves the same way as long as it keeps these
// names, with each joint node placed at the middle of its part (the keys turn arms about
// a shoulder 0.34 m above an arm node and legs about a hip 0.44 m above a leg node):
//
//   ""                                  the whole body (lunges, staggers, falls)
//   "Bone.001"                          hips (hit zone, body)
//   "Pozvonok"                          spine and chest (hit zone, body)
//   "Bone.063_end"                      head (hit zone, head)
//   "Bone.063_end/Bone.063_end_piece/Jaw"
//   "ruka_02", "Bone.031"               right and left arm (hit zones, arms)
//   "ruka_02/ruka_02_piece/Claws", "Bone.031/Bone.031_piece/Claws"
//   "Bone.038"                          legs (hit zone, leg)
//   "Bone.038/Bone.038_piece/LegR", ".../LegL", ".../FootR", ".../FootL"
//
// The grab's monster ("Dysplay_monster01/monster_v3" under the player's camera) has
// "Head", "Jaw", "ClawR", "ClawL" and "Chest".

namespace drav {
class AnimationPlayer;
}

namespace drav::content {

/// Declares the monster's states with their motion: "N_walk_01" (a slow shamble),
/// "N_walk_02" (a loping run), "N_attack" (arms up in a wind-up, then a two-handed blow
/// at 0.7 s, when the strike lands), "N_pain_01" … "N_pain_04" (right arm, left arm,
/// leg, head), "N_DIE" (falls on its back and lies still).
void AddMonsterMotions(AnimationPlayer& anim);

/// Declares the grabbing monster's "Attention" (a clawing, biting hold) and "N_DIE".
void AddGrabberMotions(AnimationPlayer& anim);

}  // namespace drav::content
