/*
 * Builds the clips of a jointed figure with a gun and registers them under the state names of an
 * animation player. Limbs and head turn about their joints through Swing, while the body and gun
 * are keyed directly. The clips are meant to meet at shared poses: carrying, aiming and lying, so
 * a change to one end key usually needs the same change in its neighbour. A separate looping
 * search turn is added to a clip player.
 */
#include "content/motions/mate_motions.h"

#include "content/motions/clip_shapes.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"

namespace drav::content {

namespace {

constexpr const char* kBody = "Model";
constexpr const char* kTorso = "Model/Jacket";
constexpr const char* kHead = "Model/HeadModel";
constexpr const char* kArmR = "Model/ArmR";
constexpr const char* kArmL = "Model/ArmL";
constexpr const char* kLegR = "Model/LegR";
constexpr const char* kLegL = "Model/LegL";
// The gun's path is not under Model, so it does not inherit the body's keys; clips that move the
// body key the gun as well where it should follow.
constexpr const char* kGun = "Weapon";

// Pivots for Swing in each part's own space: the limbs turn about a point above their origin, the
// head about one below it.
constexpr Vector3 kShoulder{0, 0.25f, 0};
constexpr Vector3 kHip{0, 0.45f, 0};
constexpr Vector3 kNeck{0, -0.13f, 0};
// Negative X swings a hanging arm forward: -80 brings it nearly level, while the carrying pose's
// -35 leaves it low.
constexpr Vector3 kAimR{-80, 0, 0}, kAimL{-78, 28, 0};  // both hands on the gun
constexpr Vector3 kCarryR{-35, 0, 0}, kCarryL{-40, 30, 0};

// Two equal keys at the start and end hold one pose for the whole clip.
std::vector<Turn> Held(Vector3 angles, float length) { return {{0, angles}, {length, angles}}; }

// The breath and the head's look from side to side both end on their first key, so the loop has no
// seam.
ClipPtr Wait() {
    ClipBuilder c(2.4f, true);
    c.Scale(kTorso, {{0, {1, 1, 1}}, {1.2f, {1.02f, 1.03f, 1.04f}}, {2.4f, {1, 1, 1}}});
    Swing(c, kHead, kNeck, {{0, {0, -10, 0}}, {1.2f, {4, 12, 0}}, {2.4f, {0, -10, 0}}});
    Swing(c, kArmR, kShoulder, Held(kCarryR, 2.4f));
    Swing(c, kArmL, kShoulder, Held(kCarryL, 2.4f));
    return c.Build();
}

// One cycle holds two steps: the legs run half a cycle apart, and the body rises at each quarter
// and three-quarter point, when the legs are spread widest. With length 0.9 and bob 0.03, the
// peaks fall at 0.225 s and 0.675 s. The gun repeats the body's bob to stay level with the hands.
ClipPtr Gait(float length, float legs, float lean, float bob) {
    ClipBuilder c(length, true);
    Swing(c, kLegR, kHip, Stride(length, legs, 0));
    Swing(c, kLegL, kHip, Stride(length, legs, 0.5f));
    float h = length / 2, q = length / 4;
    c.Move(kBody, {{0, {}}, {q, {0, bob, 0}}, {h, {}}, {h + q, {0, bob, 0}}, {length, {}}});
    c.Rotate(kBody, Held({lean, 0, 0}, length));
    Swing(c, kArmR, kShoulder, {{0, kCarryR}, {h, kCarryR + Vector3{-8, 0, 0}}, {length, kCarryR}});
    Swing(c, kArmL, kShoulder, {{0, kCarryL}, {h, kCarryL + Vector3{-8, 0, 0}}, {length, kCarryL}});
    c.Move(kGun, {{0, {}}, {q, {0, bob, 0}}, {h, {}}, {h + q, {0, bob, 0}}, {length, {}}});
    return c.Build();
}

// Starts at a 6 degree lean, between the walk's 3 and the run's 12, and straightens up with the
// arms already in the carrying pose.
ClipPtr Stop() {
    ClipBuilder c(0.3f, false);
    Swing(c, kArmR, kShoulder, Held(kCarryR, 0.3f));
    Swing(c, kArmL, kShoulder, Held(kCarryL, 0.3f));
    c.Rotate(kBody, {{0, {6, 0, 0}}, {0.3f, {}}});
    return c.Build();
}

// Ends in the arm pose from which the shot, the reload and the blow start and to which they
// return; the head's final 6 degrees are what the shot holds.
ClipPtr Aim() {
    ClipBuilder c(0.3f, false);
    Swing(c, kArmR, kShoulder, {{0, kCarryR}, {0.3f, kAimR}});
    Swing(c, kArmL, kShoulder, {{0, kCarryL}, {0.3f, kAimL}});
    Swing(c, kHead, kNeck, {{0, {}}, {0.3f, {6, 0, 0}}});
    return c.Build();
}

// The gun and arms kick within 0.05 s and take the remaining 0.25 s to settle, which makes the
// recoil sharp and the recovery soft.
ClipPtr Shot() {
    ClipBuilder c(0.3f, false);
    Swing(c, kArmR, kShoulder, {{0, kAimR}, {0.05f, kAimR + Vector3{-12, 0, 0}}, {0.3f, kAimR}});
    Swing(c, kArmL, kShoulder, {{0, kAimL}, {0.05f, kAimL + Vector3{-10, 0, 0}}, {0.3f, kAimL}});
    c.Move(kGun, {{0, {}}, {0.05f, {0, 0.02f, -0.07f}}, {0.3f, {}}});
    c.Rotate(kBody, {{0, {}}, {0.06f, {-3, 0, 0}}, {0.3f, {}}});
    Swing(c, kHead, kNeck, Held({6, 0, 0}, 0.3f));
    return c.Build();
}

// From 0.3 to 0.9 s the gun, the right arm and the bowed head stay still while the left arm alone
// keeps working, with an extra key at 0.6 s.
ClipPtr Reload() {
    ClipBuilder c(1.2f, false);
    Swing(c, kArmR, kShoulder,
          {{0, kAimR}, {0.3f, {-45, 0, 0}}, {0.9f, {-45, 0, 0}}, {1.2f, kAimR}});
    Swing(c, kArmL, kShoulder,
          {{0, kAimL},
           {0.3f, {-20, 10, 0}},
           {0.6f, {-55, 35, 0}},
           {0.9f, {-40, 30, 0}},
           {1.2f, kAimL}});
    c.Move(kGun, {{0, {}}, {0.3f, {0, -0.18f, -0.08f}}, {0.9f, {0, -0.18f, -0.08f}}, {1.2f, {}}});
    Swing(c, kHead, kNeck, {{0, {}}, {0.3f, {25, 0, 0}}, {0.9f, {25, 0, 0}}, {1.2f, {6, 0, 0}}});
    return c.Build();
}

ClipPtr Blow() {
    // A jab with the gun: step in, the gun goes forward, back to the aim.
    ClipBuilder c(0.6f, false);
    c.Move(kBody, {{0, {}}, {0.25f, {0, 0, 0.22f}}, {0.6f, {}}});
    c.Rotate(kBody, {{0, {}}, {0.25f, {14, 0, 0}}, {0.6f, {}}});
    // The gun first draws back 0.1 at 0.12 s, then reaches 0.3 forward at 0.25 s, the moment the
    // body's step, the arms and the right leg peak too.
    c.Move(kGun, {{0, {}}, {0.12f, {0, 0.05f, -0.1f}}, {0.25f, {0, 0, 0.3f}}, {0.6f, {}}});
    Swing(c, kArmR, kShoulder, {{0, kAimR}, {0.25f, {-95, 0, 0}}, {0.6f, kAimR}});
    Swing(c, kArmL, kShoulder, {{0, kAimL}, {0.25f, {-95, 20, 0}}, {0.6f, kAimL}});
    Swing(c, kLegR, kHip, {{0, {}}, {0.25f, {-30, 0, 0}}, {0.6f, {}}});
    return c.Build();
}

// Lying on the back: the figure turned about its feet.
constexpr Vector3 kLying{-88, 0, 6};

// The body tips to -88 degrees by 0.9 s, rebounds to -80 at 1.05 s and settles again. The last
// keys of the body, arms, right leg and gun are the first keys of GetUp, so keep both sides equal.
ClipPtr Fall() {
    ClipBuilder c(1.2f, false);
    c.Rotate(kBody,
             {{0, {}}, {0.25f, {-12, 0, 0}}, {0.9f, kLying}, {1.05f, {-80, 0, 6}}, {1.2f, kLying}});
    c.Move(kBody, {{0, {}}, {0.9f, {0, 0.12f, 0}}, {1.2f, {0, 0.1f, 0}}});
    Swing(c, kArmR, kShoulder, {{0, kCarryR}, {0.6f, {-120, 0, 20}}, {1.2f, {-170, 0, 30}}});
    Swing(c, kArmL, kShoulder, {{0, kCarryL}, {0.6f, {-120, 0, -20}}, {1.2f, {-170, 0, -30}}});
    Swing(c, kHead, kNeck, {{0, {}}, {1.2f, {-15, 0, 25}}});
    Swing(c, kLegR, kHip, {{0, {}}, {1.2f, {-25, 0, 0}}});
    c.Move(kGun, {{0, {}}, {1.2f, {0, -1.0f, -0.6f}}});
    return c.Build();
}

// Takes over from the end of Fall. The legs fold to -80 and -70 degrees at 0.7 s while the body
// sinks, then it leans 12 degrees forward at 1.2 s to rise over the feet, ending upright in the
// carrying pose.
ClipPtr GetUp() {
    ClipBuilder c(1.5f, false);
    c.Rotate(kBody, {{0, kLying}, {0.7f, {-45, 0, 0}}, {1.2f, {12, 0, 0}}, {1.5f, {}}});
    c.Move(kBody,
           {{0, {0, 0.1f, 0}}, {0.7f, {0, -0.2f, -0.2f}}, {1.2f, {0, -0.25f, 0}}, {1.5f, {}}});
    Swing(c, kLegR, kHip, {{0, {-25, 0, 0}}, {0.7f, {-80, 0, 0}}, {1.5f, {}}});
    Swing(c, kLegL, kHip, {{0, {}}, {0.7f, {-70, 0, 0}}, {1.5f, {}}});
    Swing(c, kArmR, kShoulder, {{0, {-170, 0, 30}}, {0.7f, {-10, 0, 20}}, {1.5f, kCarryR}});
    Swing(c, kArmL, kShoulder, {{0, {-170, 0, -30}}, {0.7f, {-10, 0, -20}}, {1.5f, kCarryL}});
    c.Move(kGun, {{0, {0, -1.0f, -0.6f}}, {0.7f, {0, -0.5f, 0}}, {1.5f, {}}});
    return c.Build();
}

}  // namespace

void AddMateMotions(AnimationPlayer& anim) {
    // Built once on the first call; later calls register the same clips for their own player, so
    // these must not depend on the figure passed in.
    static const ClipPtr wait = Wait(), walk = Gait(0.9f, 26, 3, 0.03f),
                         run = Gait(0.55f, 44, 12, 0.06f), stop = Stop(), aim = Aim(),
                         shot = Shot(), reload = Reload(), blow = Blow(), fall = Fall(),
                         getUp = GetUp();
    // Both weapon families share the same clips and differ only in the state name's prefix.
    for (const char* family : {"Pistol_", "Avtomat_"}) {
        std::string f = family;
        anim.AddMotion(f + "wait", wait);
        anim.AddMotion(f + "run_go", walk);
        anim.AddMotion(f + "run_go_02", run);
        anim.AddMotion(f + "run_off", stop, f + "wait");
        anim.AddMotion(f + "ready_on", aim);
        anim.AddMotion(f + "ready_fire", shot);
        anim.AddMotion(f + "ready_reload", reload);
    }
    anim.AddMotion("Avtomat_ready_Fither", blow);
    anim.AddMotion("DIE_2", fall);
    anim.AddMotion("WAKE_UP", getUp);
    anim.blendOnPlay = 0.15f;
}

// The turn starts and ends at the rest direction. With amplitude 30 and period 4, it is at +30
// degrees after 1 s, back at 0 after 2 s, at -30 after 3 s and at 0 again after 4 s.
void AddScanMotion(ClipPlayer& clips, float amplitude, float period) {
    float q = period / 4;
    clips.AddMotion("Search", ClipBuilder(period, true)
                                  .Rotate("", {{0, {}},
                                               {q, {0, amplitude, 0}},
                                               {2 * q, {}},
                                               {3 * q, {0, -amplitude, 0}},
                                               {period, {}}})
                                  .Build());
}

}  // namespace drav::content
