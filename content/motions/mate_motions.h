#pragma once

// The squad mates' motion, keyed on the nodes of a mate (the object "Chris", "Fred" or
// "Sam" that carries the animation player). Paths are child paths of that object; each
// joint node sits at the middle of its part (arms turn about a shoulder 0.25 m above the
// arm node, legs about a hip 0.45 m above the leg node, the head about a neck 0.13 m
// below it):
//
//   "Model"                 the whole figure (falls and gets up about the feet)
//   "Model/Jacket"          the torso
//   "Model/HeadModel"       the head
//   "Model/ArmR", "Model/ArmL"
//   "Model/LegR", "Model/LegL"
//   "Weapon"                the gun; moved, never turned, so the shots keep their aim
//
// The scanning pivot "Search_box" plays its own clip "Search" on its clip player.

#include <string>

namespace drav {
class AnimationPlayer;
class ClipPlayer;
}  // namespace drav

namespace drav::content {

/// Declares a mate's states for both weapon families ("Pistol_" and "Avtomat_"): "wait",
/// "run_go" (walking), "run_go_02" (running), "run_off" (stopping, then "wait"),
/// "ready_on" (aiming), "ready_fire", "ready_reload"; and "Avtomat_ready_Fither" (a
/// blow with the gun), "DIE_2" (falls) and "WAKE_UP" (gets up).
void AddMateMotions(AnimationPlayer& anim);

/// Declares the scanning pivot's looping "Search": a slow look left and right.
void AddScanMotion(ClipPlayer& clips, float amplitude, float period);

}  // namespace drav::content
