#include "content/motions/hands_motions.h"

#include "content/motions/clip_shapes.h"
#include "core/interaction_actions.h"
#include "core/weapon_actions.h"
#include "platform/anim/animation_player.h"

#include <set>
#include <string>

namespace drav::content {

namespace {

constexpr const char* kHands = "Hands";

// A posture of the hands as an offset from the lowered rest pose.
struct Posture {
    Vector3 at;
    Vector3 turn;
    Posture Plus(Vector3 move, Vector3 angles) const { return {at + move, turn + angles}; }
};

// Keys `postures` at their times on the hands.
ClipPtr Keyed(float length, bool loop, std::vector<std::pair<float, Posture>> postures) {
    std::vector<Keyframe<Vector3>> moves, turns;
    for (const auto& [t, p] : postures) {
        moves.push_back({t, p.at});
        turns.push_back({t, p.turn});
    }
    return ClipBuilder(length, loop).Move(kHands, moves).Rotate(kHands, turns).Build();
}

// A loop that bobs the hands about `p`: `up` metres up and down twice a cycle and `side`
// metres left and right once.
ClipPtr Bob(const Posture& p, float length, float up, float side) {
    float q = length / 4;
    return Keyed(length, true,
                 {{0, p},
                  {q, p.Plus({side, up, 0}, {})},
                  {2 * q, p},
                  {3 * q, p.Plus({-side, up, 0}, {})},
                  {length, p}});
}

struct Kick {
    float length;  // seconds
    float back;    // metres toward the eye
    float lift;    // degrees the muzzle climbs
};
constexpr Kick kKicks[4] = {
    {0.16f, 0.05f, 9}, {0.18f, 0.05f, 8}, {0.1f, 0.035f, 5}, {0.35f, 0.1f, 18}};

}  // namespace

void AddHandsMotions(AnimationPlayer& anim, const HandsLayout& layout) {
    using hub::HandAction;
    using hub::HandState;
    const Posture low{{}, {layout.loweredTilt, layout.inward, 0}};
    const Posture up{layout.raised - layout.lowered, {0, layout.inward, 0}};
    const Posture sprint = low.Plus({0.04f, -0.05f, -0.03f}, {12, -20, 12});

    for (int kind = 0; kind < 4; ++kind) {
        anim.AddMotion(std::string(HandState(HandAction::Raise, kind)),
                       Keyed(0.3f, false, {{0, low}, {0.3f, up}}));
        anim.AddEvent(std::string(HandState(HandAction::Raise, kind)), 0.28f, "AimDownSights");
        anim.AddMotion(std::string(HandState(HandAction::Lower, kind)),
                       Keyed(0.3f, false, {{0, up}, {0.3f, low}}));
        const Kick& k = kKicks[kind];
        anim.AddMotion(std::string(HandState(HandAction::Shot, kind)),
                       Keyed(k.length, false,
                             {{0, up},
                              {k.length * 0.25f, up.Plus({0, 0.01f, -k.back}, {-k.lift, 0, 0})},
                              {k.length, up}}));
        anim.AddEvent(std::string(HandState(HandAction::Shot, kind)), k.length * 0.25f,
                      "PlayShootSound");
        Posture dip = up.Plus({0.02f, -0.16f, -0.04f}, {35, 0, kind == 3 ? -25.0f : 15.0f});
        anim.AddMotion(std::string(HandState(HandAction::Reload, kind)),
                       Keyed(1.2f, false, {{0, up}, {0.3f, dip}, {0.85f, dip}, {1.2f, up}}));
        anim.AddEvent(std::string(HandState(HandAction::Reload, kind)), 0.2f, "DoReload");
        anim.AddMotion(std::string(HandState(HandAction::Sprint, kind)),
                       Bob(sprint, 0.42f, 0.025f, 0.02f));
        anim.AddMotion(std::string(hub::WaitState(kind)), Bob(low, 3, 0.006f, 0));
    }
    // The level start's idle states (the automatic's serves every kind but the pistol).
    anim.AddMotion("Pistol_wait", Bob(low, 3, 0.006f, 0));
    anim.AddMotion("Avtomat_wait", Bob(low, 3, 0.006f, 0));
    // Walking with the weapon lowered, and stopping.
    for (const char* walk :
         {"Pistol_run_on", "Pistol_two_run_Go_On", "Avtomat_run_on", "Shotgun_run_on_01"})
        anim.AddMotion(walk, Bob(low, 0.7f, 0.012f, 0.008f));
    for (const char* stop :
         {"Pistol_run_off", "Pistol_two_run_Go_Off", "Avtomat_run_off", "Shotgun_run_off"})
        anim.AddMotion(stop, Keyed(0.3f, false, {{0, low.Plus({0, 0.012f, 0}, {})}, {0.3f, low}}));

    // Every switch: the weapon in hand goes down out of view and the next comes up.
    const Posture away = low.Plus({0.05f, -0.32f, -0.05f}, {50, -10, 0});
    std::set<std::string> switches;
    for (int kind = 0; kind < 4; ++kind)
        for (int mask = 0; mask < 16; ++mask) {
            bool owned[4] = {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
            if (const hub::SwitchStep* s = hub::NextSwitch(kind, owned))
                switches.insert(std::string(s->state));
        }
    for (const std::string& s : switches)
        anim.AddMotion(s, Keyed(0.7f, false, {{0, low}, {0.35f, away}, {0.7f, low}}));

    // A blow from a monster jolts the raised hands aside.
    const Posture jolt = up.Plus({0.06f, -0.1f, -0.05f}, {20, 10, 18});
    for (const char* pain : {"Pistol_pain", "Avtomat_pain"})
        anim.AddMotion(pain, Keyed(0.45f, false, {{0, up}, {0.08f, jolt}, {0.45f, up}}));
    // Repairing a generator: the hands work low in front.
    const Posture work = low.Plus({-0.08f, -0.04f, 0.12f}, {20, 10, 0});
    for (const char* gen : {"Pistol_gen_on", "Avtomat_gen_on"})
        anim.AddMotion(
            gen,
            Keyed(1, true,
                  {{0, work}, {0.5f, work.Plus({0.03f, 0.02f, 0.04f}, {-8, 0, 6})}, {1, work}}));
    // The grab: the hands push the monster off, then the golden pistol comes up and fires.
    const Posture fend = up.Plus({-0.12f, -0.02f, -0.12f}, {-25, 20, 30});
    anim.AddMotion("Attention_On", Keyed(0.36f, true,
                                         {{0, fend},
                                          {0.12f, fend.Plus({0.03f, 0.03f, 0.02f}, {5, 0, -8})},
                                          {0.24f, fend.Plus({-0.02f, -0.02f, 0}, {-4, 0, 6})},
                                          {0.36f, fend}}));
    anim.AddMotion("Attention_Fire", Keyed(1.4f, false,
                                           {{0, fend},
                                            {0.5f, up.Plus({-0.1f, 0, 0.08f}, {})},
                                            {1.2f, up.Plus({-0.1f, 0, 0.08f}, {})},
                                            {1.25f, up.Plus({-0.1f, 0.02f, 0.02f}, {-20, 0, 0})},
                                            {1.4f, up.Plus({-0.1f, 0, 0.08f}, {})}}));
    // Death: the hands drop out of the view.
    anim.AddMotion("DIE",
                   Keyed(1, false, {{0, low}, {1, low.Plus({0.1f, -0.7f, -0.2f}, {70, 0, 30})}}));
    anim.blendOnPlay = 0.08f;
}

void AddWeaponReloadMotion(AnimationPlayer& anim, bool longGun) {
    constexpr float kLength = 1.0f;
    if (!longGun) {
        anim.AddState("Reload", {.length = kLength, .loop = false, .next = {}});
        return;
    }
    anim.AddMotion(
        "Reload",
        ClipBuilder(kLength, false)
            .Rotate("Receiver", {{0, {}}, {0.25f, {-6, 0, 32}}, {0.7f, {-6, 0, 32}}, {kLength, {}}})
            .Move(
                "Receiver",
                {{0, {}}, {0.25f, {0.01f, -0.015f, 0}}, {0.7f, {0.01f, -0.015f, 0}}, {kLength, {}}})
            .Build());
}

}  // namespace drav::content
