/*
 * Builds the body-motion clips of the monster and of the grabbing monster, and adds them under
 * state names to an animation player. Each clip is a ClipBuilder filled with tracks of timed keys
 * on child paths: Rotate turns a node, Move shifts it, and Swing turns it about a joint away from
 * its centre. The empty path moves the whole body, so its lunges and falls carry the limbs along.
 * Finished clips sit in function statics, built at the first call and then shared by every player
 * passed in, so nothing in a clip may depend on one particular monster.
 */
#include "content/motions/monster_motions.h"

#include "content/motions/clip_shapes.h"
#include "platform/anim/animation_player.h"

#include <string>

namespace drav::content {

namespace {

constexpr const char* kHead = "Bone.063_end";
// The jaw hangs under the head's path and the claws under the arms' paths, so they ride along with
// the parent and their keys hold only the extra opening or curl. Head, chest, hips and arms are
// siblings: a turn of the spine does not carry the head or the arms.
constexpr const char* kJaw = "Bone.063_end/Bone.063_end_piece/Jaw";
constexpr const char* kSpine = "Pozvonok";
constexpr const char* kHips = "Bone.001";
constexpr const char* kArmR = "ruka_02";
constexpr const char* kArmL = "Bone.031";
constexpr const char* kClawR = "ruka_02/ruka_02_piece/Claws";
constexpr const char* kClawL = "Bone.031/Bone.031_piece/Claws";
constexpr const char* kLegR = "Bone.038/Bone.038_piece/LegR";
constexpr const char* kLegL = "Bone.038/Bone.038_piece/LegL";
constexpr const char* kFootR = "Bone.038/Bone.038_piece/FootR";
constexpr const char* kFootL = "Bone.038/Bone.038_piece/FootL";

// Joints, each in its node's own space.
constexpr Vector3 kShoulder{0, 0.34f, 0};  // above an arm's centre
constexpr Vector3 kHipOfLeg{0, 0.44f, 0};  // above a leg's centre
// The same hip as kHipOfLeg, seen from the foot, which lies twice as far below it. Given equal
// keys, leg and foot swing as one stiff limb; a key changed on one alone pulls the foot off the
// leg.
constexpr Vector3 kHipOfFoot{0, 0.88f, -0.07f};
constexpr Vector3 kNeck{0, -0.16f, -0.08f};  // below and behind the skull's centre
constexpr Vector3 kWaist{0, -0.3f, 0};       // below the chest's centre

// Turns shifted by `base` degrees about X: a limb that swings about a held angle.
std::vector<Turn> Around(std::vector<Turn> turns, float base) {
    // Only X is shifted, on a copy taken by value: with a base of -30 a key of 16 becomes -14 and
    // one of -16 becomes -46.
    for (Turn& t : turns) t.value.x += base;
    return turns;
}

// Both legs and feet walking, half a cycle apart.
void Legs(ClipBuilder& c, float length, float amplitude) {
    Swing(c, kLegR, kHipOfLeg, Stride(length, amplitude, 0));
    Swing(c, kFootR, kHipOfFoot, Stride(length, amplitude, 0));
    Swing(c, kLegL, kHipOfLeg, Stride(length, amplitude, 0.5f));
    Swing(c, kFootL, kHipOfFoot, Stride(length, amplitude, 0.5f));
}

// One looping cycle of two steps, used for both gaits. The first and last keys of the tracks
// written out here are equal, so the loop closes without a jump; keep them equal when editing.
ClipPtr Walk(float length, float legs, float armReach, float armSwing, float lean, float bob) {
    ClipBuilder c(length, true);
    Legs(c, length, legs);
    // Each arm swings with the opposite leg, reaching forward as it goes.
    Swing(c, kArmR, kShoulder, Around(Stride(length, armSwing, 0.5f), armReach));
    Swing(c, kArmL, kShoulder, Around(Stride(length, armSwing, 0), armReach));
    // The body rises once per step, hence twice per cycle: for a length of 1.2 s the peaks fall at
    // 0.3 s and 0.9 s, with the low points at 0, 0.6 and 1.2 s.
    float h = length / 2, q = length / 4;
    c.Move("", {{0, {}}, {q, {0, bob, 0}}, {h, {}}, {h + q, {0, bob, 0}}, {length, {}}});
    // Roll goes from side to side just once per cycle, while the forward lean stays constant.
    c.Rotate("", {{0, {lean, 0, 4}}, {h, {lean, 0, -4}}, {length, {lean, 0, 4}}});
    Swing(c, kHead, kNeck, {{0, {-6, 8, 0}}, {h, {4, -8, 0}}, {length, {-6, 8, 0}}});
    c.Rotate(kJaw, {{0, {}}, {h, {14, 0, 0}}, {length, {}}});
    // The chest yaws against the head: -6 degrees when the head is at 8, and 6 when it is at -8.
    Swing(c, kSpine, kWaist, {{0, {0, -6, 0}}, {h, {0, 6, 0}}, {length, {0, -6, 0}}});
    return c.Build();
}

ClipPtr Attack() {
    // Wind-up to 0.45 s with both arms over the head, the blow lands at 0.7 s (when the
    // strike hurts the player), and the body settles by 0.9 s.
    ClipBuilder c(0.9f, false);
    // The arms creep from -165 to -170 as a short hold, then cover 135 degrees in the 0.12 s
    // before the blow. The 0.7 s key is shared with the body, claw and head tracks, so moving the
    // moment of impact means moving it in all of them.
    const std::vector<Turn> arms = {{0, {-25, 0, 0}},
                                    {0.45f, {-165, 0, 0}},
                                    {0.58f, {-170, 0, 0}},
                                    {0.7f, {-35, 0, 0}},
                                    {0.9f, {-25, 0, 0}}};
    Swing(c, kArmR, kShoulder, arms);
    Swing(c, kArmL, kShoulder, arms);
    const std::vector<Turn> claws = {{0, {}}, {0.45f, {-30, 0, 0}}, {0.7f, {40, 0, 0}}, {0.9f, {}}};
    c.Rotate(kClawR, claws).Rotate(kClawL, claws);
    c.Rotate("", {{0, {5, 0, 0}},
                  {0.45f, {-14, 0, 0}},
                  {0.58f, {-16, 0, 0}},
                  {0.7f, {26, 0, 0}},
                  {0.9f, {6, 0, 0}}});
    // Draws back 0.12 m, lunges 0.35 m forward and returns to zero: the clip itself leaves the
    // monster where it stood.
    c.Move("", {{0, {}}, {0.45f, {0, 0, -0.12f}}, {0.7f, {0, -0.08f, 0.35f}}, {0.9f, {}}});
    Swing(c, kHead, kNeck, {{0, {}}, {0.45f, {-25, 0, 0}}, {0.7f, {20, 0, 0}}, {0.9f, {}}});
    c.Rotate(kJaw, {{0, {}}, {0.4f, {38, 0, 0}}, {0.7f, {10, 0, 0}}, {0.9f, {}}});
    Swing(c, kLegR, kHipOfLeg, {{0, {}}, {0.7f, {-25, 0, 0}}, {0.9f, {}}});
    Swing(c, kFootR, kHipOfFoot, {{0, {}}, {0.7f, {-25, 0, 0}}, {0.9f, {}}});
    return c.Build();
}

// A hit on one arm: it is flung back, the body twists away and comes round again.
ClipPtr ArmPain(const char* arm, const char* other, float side) {
    // `side` is 1 for the right arm and -1 for the left and mirrors yaw and roll only; the body's
    // yaw peaks at 28 or -28 degrees. Pitch is the same for both sides. The arms start and end at
    // -25, the held angle the other one-shot clips also start from.
    ClipBuilder c(0.8f, false);
    Swing(c, arm, kShoulder, {{0, {-25, 0, 0}}, {0.12f, {55, 0, side * 30}}, {0.8f, {-25, 0, 0}}});
    Swing(c, other, kShoulder, {{0, {-25, 0, 0}}, {0.2f, {-45, 0, 0}}, {0.8f, {-25, 0, 0}}});
    c.Rotate("", {{0, {}}, {0.12f, {-8, side * 28, 0}}, {0.8f, {}}});
    Swing(c, kHead, kNeck, {{0, {}}, {0.15f, {-10, side * 20, side * 15}}, {0.8f, {}}});
    c.Rotate(kJaw, {{0, {}}, {0.15f, {35, 0, 0}}, {0.6f, {}}});
    return c.Build();
}

ClipPtr LegPain() {
    ClipBuilder c(1.6f, false);
    // The body sinks because the bent leg lifts its foot: 0.88 m below the hip, a turn of 55
    // degrees raises it by about 0.88 * (1 - cos 55) = 0.38 m, before the body's own lean is
    // counted.
    c.Move("", {{0, {}}, {0.2f, {0, -0.32f, -0.1f}}, {1.0f, {0, -0.28f, -0.05f}}, {1.6f, {}}});
    c.Rotate("", {{0, {}}, {0.2f, {22, 0, -10}}, {1.0f, {18, 0, -6}}, {1.6f, {}}});
    Swing(c, kLegR, kHipOfLeg, {{0, {}}, {0.2f, {-55, 0, 0}}, {1.0f, {-45, 0, 0}}, {1.6f, {}}});
    Swing(c, kFootR, kHipOfFoot, {{0, {}}, {0.2f, {-55, 0, 0}}, {1.0f, {-45, 0, 0}}, {1.6f, {}}});
    Swing(c, kLegL, kHipOfLeg, {{0, {}}, {0.2f, {25, 0, 0}}, {1.0f, {20, 0, 0}}, {1.6f, {}}});
    Swing(c, kFootL, kHipOfFoot, {{0, {}}, {0.2f, {25, 0, 0}}, {1.0f, {20, 0, 0}}, {1.6f, {}}});
    const std::vector<Turn> brace = {{0, {-25, 0, 0}}, {0.25f, {-70, 0, 0}}, {1.6f, {-25, 0, 0}}};
    Swing(c, kArmR, kShoulder, brace);
    Swing(c, kArmL, kShoulder, brace);
    return c.Build();
}

ClipPtr HeadPain() {
    // The head snaps back, the body staggers, the head shakes and the monster comes to.
    ClipBuilder c(3.2f, false);
    // After the snap back, the yaw keys 18, -18, 14, -10 make a head shake that dies away before
    // the pose returns to rest at 3.2 s.
    Swing(c, kHead, kNeck,
          {{0, {}},
           {0.12f, {-50, 0, 0}},
           {0.6f, {-30, 0, 10}},
           {1.1f, {-10, 18, 0}},
           {1.5f, {-10, -18, 0}},
           {1.9f, {-5, 14, 0}},
           {2.3f, {-5, -10, 0}},
           {3.2f, {}}});
    c.Rotate("",
             {{0, {}}, {0.2f, {-20, 0, 0}}, {0.8f, {-12, 0, 6}}, {2.2f, {-6, 0, -4}}, {3.2f, {}}});
    c.Move("", {{0, {}}, {0.5f, {0, 0, -0.45f}}, {1.2f, {0, 0, -0.55f}}, {3.2f, {}}});
    const std::vector<Turn> arms = {{0, {-25, 0, 0}},
                                    {0.2f, {-120, 0, 0}},
                                    {1.0f, {-95, 0, 0}},
                                    {2.4f, {-60, 0, 0}},
                                    {3.2f, {-25, 0, 0}}};
    Swing(c, kArmR, kShoulder, arms);
    Swing(c, kArmL, kShoulder, arms);
    c.Rotate(kJaw, {{0, {}}, {0.15f, {40, 0, 0}}, {1.5f, {25, 0, 0}}, {3.2f, {}}});
    Swing(c, kLegL, kHipOfLeg, {{0, {}}, {0.4f, {30, 0, 0}}, {1.2f, {10, 0, 0}}, {3.2f, {}}});
    Swing(c, kFootL, kHipOfFoot, {{0, {}}, {0.4f, {30, 0, 0}}, {1.2f, {10, 0, 0}}, {3.2f, {}}});
    return c.Build();
}

ClipPtr Die() {
    // Topples backwards about the feet, bounces once on the ground and lies still.
    ClipBuilder c(1.5f, false);
    // The bounce is the step from -90 up to -82 and back to -88 degrees. Unlike the pain clips,
    // this one ends away from the rest pose, since its last keys are the lying body.
    c.Rotate("", {{0, {}},
                  {0.3f, {-18, 0, 4}},
                  {1.05f, {-90, 0, 8}},
                  {1.2f, {-82, 0, 8}},
                  {1.5f, {-88, 0, 8}}});
    // Ends 0.1 m up: turning about the feet alone would lay the body's axis level with the ground
    // and sink the back into it.
    c.Move("", {{0, {}}, {0.3f, {0, 0, 0.1f}}, {1.05f, {0, 0.12f, 0}}, {1.5f, {0, 0.1f, 0}}});
    Swing(c, kArmR, kShoulder, {{0, {-25, 0, 0}}, {0.6f, {-130, 0, 20}}, {1.5f, {-160, 0, 40}}});
    Swing(c, kArmL, kShoulder, {{0, {-25, 0, 0}}, {0.6f, {-130, 0, -20}}, {1.5f, {-160, 0, -40}}});
    Swing(c, kHead, kNeck, {{0, {}}, {0.5f, {-30, 0, 0}}, {1.5f, {-10, 0, 35}}});
    c.Rotate(kJaw, {{0, {}}, {0.4f, {40, 0, 0}}, {1.5f, {30, 0, 0}}});
    Swing(c, kLegR, kHipOfLeg, {{0, {}}, {1.0f, {-30, 0, 0}}, {1.5f, {-20, 0, 0}}});
    Swing(c, kFootR, kHipOfFoot, {{0, {}}, {1.0f, {-30, 0, 0}}, {1.5f, {-20, 0, 0}}});
    Swing(c, kSpine, kWaist, {{0, {}}, {1.5f, {-10, 0, 0}}});
    // A zero joint turns the hips about their own centre.
    Swing(c, kHips, Vector3{}, {{0, {}}, {1.5f, {-6, 0, 0}}});
    return c.Build();
}

}  // namespace

void AddMonsterMotions(AnimationPlayer& anim) {
    // The run is the same cycle in half the time, with wider leg and arm swings, arms reaching
    // further forward (-70 against -30), more lean and a higher bob.
    static const ClipPtr walk = Walk(1.2f, 26, -30, 16, 8, 0.05f);
    static const ClipPtr run = Walk(0.6f, 42, -70, 26, 20, 0.09f);
    static const ClipPtr attack = Attack();
    static const ClipPtr painRight = ArmPain(kArmR, kArmL, 1);
    static const ClipPtr painLeft = ArmPain(kArmL, kArmR, -1);
    static const ClipPtr painLeg = LegPain();
    static const ClipPtr painHead = HeadPain();
    static const ClipPtr die = Die();
    anim.AddMotion("N_walk_01", walk);
    anim.AddMotion("N_walk_02", run);
    anim.AddMotion("N_attack", attack);
    anim.AddMotion("N_pain_01", painRight);
    anim.AddMotion("N_pain_02", painLeft);
    anim.AddMotion("N_pain_03", painLeg);
    anim.AddMotion("N_pain_04", painHead);
    anim.AddMotion("N_DIE", die);
    anim.blendOnPlay = 0.15f;
}

void AddGrabberMotions(AnimationPlayer& anim) {
    // A half-second loop on the grabber's own, simpler node names. The claws work in turn: the
    // right is pulled in at 0.25 s, the left at 0 and 0.5 s, with opposite roll.
    static const ClipPtr hold = [] {
        ClipBuilder c(0.5f, true);
        c.Rotate("Head", {{0, {0, 10, 0}}, {0.25f, {-8, -10, 4}}, {0.5f, {0, 10, 0}}});
        c.Rotate("Jaw", {{0, {}}, {0.12f, {35, 0, 0}}, {0.3f, {5, 0, 0}}, {0.5f, {}}});
        c.Rotate("ClawR", {{0, {}}, {0.25f, {-25, 0, 10}}, {0.5f, {}}});
        c.Rotate("ClawL", {{0, {-25, 0, -10}}, {0.25f, {}}, {0.5f, {-25, 0, -10}}});
        c.Move("Chest", {{0, {}}, {0.25f, {0, 0.03f, -0.04f}}, {0.5f, {}}});
        c.Move("", {{0, {}}, {0.25f, {0.02f, 0.03f, -0.05f}}, {0.5f, {}}});
        return c.Build();
    }();
    static const ClipPtr die = ClipBuilder(1.2f, false)
                                   .Move("", {{0, {}}, {1.2f, {0, -0.7f, 0.3f}}})
                                   .Rotate("", {{0, {}}, {1.2f, {45, 0, 15}}})
                                   .Rotate("Jaw", {{0, {}}, {0.3f, {40, 0, 0}}})
                                   .Build();
    anim.AddMotion("Attention", hold);
    anim.AddMotion("N_DIE", die);
}

}  // namespace drav::content
