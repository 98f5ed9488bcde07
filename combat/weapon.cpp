#include "combat/weapon.h"

#include "combat/shot_aim.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "platform/math/random_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace drav {
namespace {

// The shotgun's four pellets, in the muzzle's frame, after the main ray.
constexpr std::array<Vector3, 4> kPellets{Vector3{-0.5f, 0, 3}, Vector3{0.5f, 0, 3},
                                          Vector3{-0.2f, 0.2f, 3}, Vector3{0.2f, 0.2f, 3}};

constexpr float kAimTime = 0.7f;         // crosshair timer after every Fire call
constexpr float kJustFiredUntil = 0.5f;  // the just-fired (or hit) picture shows above this
constexpr int kHoldsBelow = 81;          // zone roll 0..80: the part holds; 81..99: it comes off
constexpr int kBlowBonus = 45;           // close-combat blow, on top of the roll
constexpr int kHoldBonus = 15;           // head or arm hit that holds
constexpr int kSeverBonus = 50;          // head or arm hit that severs

constexpr float kBloodLifetime = 1;
constexpr float kDustLifetime = 2;
constexpr float kPieceLifetime = 10;

constexpr std::string_view kBodyParts[] = {"Bone.001", "Bone.063_end", "Pozvonok", "Head_main_end",
                                           "Bone.038", "ruka_02",      "Bone.031"};

bool IsBodyPart(std::string_view name) {
    return std::find(std::begin(kBodyParts), std::end(kBodyParts), name) != std::end(kBodyParts);
}

// The rotation that turns the up axis onto `normal`.
Quaternion UpAlong(Vector3 normal) {
    Vector3 n = normal.normalized();
    float cosine = Vector3::Dot(Vector3::up(), n);
    if (n == Vector3::zero() || cosine > 0.99999f) return Quaternion::identity();
    if (cosine < -0.99999f) return Quaternion::AngleAxis(180, Vector3::right());
    return Quaternion::AngleAxis(Vector3::Angle(Vector3::up(), n),
                                 Vector3::Cross(Vector3::up(), n));
}

// Entry `index` of a crosshair picture list; an empty picture when the list is short.
Sprite Picture(const std::vector<Sprite>& pictures, std::size_t index) {
    if (index < pictures.size()) return pictures[index];
    Log::WarnOnce("weapon-crosshair",
                  "a crosshair picture list is shorter than its entries in use");
    return {};
}

}  // namespace

void Weapon::Start() {
    anim = gameObject().GetComponent<AnimationPlayer>();
    _soundSource = gameObject().GetComponent<AudioSource>();
    currentBullets = bulletsPerMag;
    originalPosition = transform().localPosition();
}

void Weapon::Update() {
    if (AIAim) return;
    float dt = Time::deltaTime();
    if (aim_timer > 0) aim_timer -= dt;
    if (aim_timer > kJustFiredUntil) {
        aim_now = aim_see ? Picture(aim_hit, 2) : Picture(aim, 2);
    } else {
        aim_see = false;
        aim_now = Picture(aim, 1);
    }
    GameObject* crosshair = aim_target.get();
    if (auto* image = crosshair ? crosshair->GetComponent<Image>() : nullptr)
        image->sprite = aim_now;
    else
        ReportNullRef("Weapon.aim_target");
    // The timer stops at the first frame it reaches the rate, not capped at the rate.
    if (fireTimer < fireRate) fireTimer += dt;
}

void Weapon::Fire(bool fight) {
    aim_timer = kAimTime;
    if (fireTimer < fireRate || currentBullets < 1 || isReloading) return;
    RandomSource& random = Engine::Current().random();
    float r1 = random.Range(-0.2f, 0.2f);
    float r2 = random.Range(0.4f, 0.6f);
    CastRay({r1, r2, 5}, fight);
    if (Shotgun)
        for (Vector3 pellet : kPellets) CastRay(pellet, fight);
    if (ParticleSystem* flash = muzzleFlash.get())
        flash->Play();
    else
        ReportNullRef("Weapon.muzzleFlash");
    fireTimer = 0;
    currentBullets -= 1;  // one round per shot, pellets included
}

void Weapon::CastRay(Vector3 localDirection, bool fight) {
    GameObject* muzzle = shootPoint.get();
    if (!muzzle) {
        ReportNullRef("Weapon.shootPoint");
        return;
    }
    const Transform& t = muzzle->transform();
    RaycastHit hit;
    if (Physics::Raycast(t.position(), t.rotation() * localDirection, hit)) hitTarget(hit, fight);
}

int Weapon::DamageRoll() const { return Engine::Current().random().Range(min_damage, max_damage); }

void Weapon::MarkHit() {
    if (!AIAim) aim_see = true;
}

namespace {

// Copies an effect template at the hit point, its up axis along the surface normal, and
// removes it after `lifetime` seconds.
void SpawnAtHit(Scene& scene, const TemplateRef& effect, const RaycastHit& hit, float lifetime) {
    GameObject* copy = Engine::Current().templates().Instantiate(scene, effect.name, hit.point,
                                                                 UpAlong(hit.normal));
    if (copy) scene.Destroy(*copy, lifetime);
}

}  // namespace

void Weapon::hitTarget(const RaycastHit& hit, bool fight) {
    Scene& scene = gameObject().scene();
    std::string name = hit.name();
    if (name == "Terrain_Land") {
        SpawnAtHit(scene, HitParticlesLand, hit, kDustLifetime);
        return;
    }
    if (!IsBodyPart(name)) return;

    SpawnAtHit(scene, hitParticles, hit, kBloodLifetime);
    GameObject* part = hit.gameObject();
    ShotAim* receiver = part ? part->GetComponent<ShotAim>() : nullptr;
    if (fight) {
        // A blow lands like a head hit first; the part's own rule follows on top.
        int d = DamageRoll();
        if (receiver) {
            receiver->ShotHead(0);
            receiver->Shot(static_cast<float>(d + kBlowBonus));
        }
    }

    if (name == "Bone.063_end" || name == "Head_main_end") {
        SeverableHit(hit, &ShotAim::ShotHead, hitParticlesHead, nullptr);
    } else if (name == "ruka_02") {
        SeverableHit(hit, &ShotAim::ShotRuka2, hitParticlesHandR, " POPAL W RUKU");
    } else if (name == "Bone.031") {
        SeverableHit(hit, &ShotAim::ShotRuka1, hitParticlesHandL, " POPAL W RUKU");
    } else if (name == "Bone.038") {
        MarkHit();
        Log::Info(" POPAL W NOGU");
        if (!receiver) {
            Log::Info(" NOT SCRIPT AIM!");
            return;
        }
        receiver->ShotNog();
        receiver->Shot(static_cast<float>(DamageRoll()));
    } else if (receiver) {  // the body: no receiver, no effect and no line
        MarkHit();
        receiver->Shot(static_cast<float>(DamageRoll()));
    }
}

void Weapon::SeverableHit(const RaycastHit& hit, void (ShotAim::*react)(int),
                          const TemplateRef& piece, const char* diagnostic) {
    MarkHit();
    if (diagnostic) Log::Info(diagnostic);
    GameObject* part = hit.gameObject();
    ShotAim* receiver = part ? part->GetComponent<ShotAim>() : nullptr;
    if (!receiver) {
        Log::Info(" NOT SCRIPT AIM!");
        return;
    }
    RandomSource& random = Engine::Current().random();
    if (random.Range(0, 100) < kHoldsBelow) {
        (receiver->*react)(0);
        receiver->Shot(static_cast<float>(DamageRoll() + kHoldBonus));
        return;
    }
    (receiver->*react)(1);
    Scene& scene = gameObject().scene();
    SpawnAtHit(scene, piece, hit, kPieceLifetime);
    // The part leaves at the end of the frame; until then rays no longer see it.
    if (Collider* collider = hit.collider.get()) scene.Destroy(*collider);
    scene.Destroy(*receiver);
    receiver->Shot(static_cast<float>(DamageRoll() + kSeverBonus));
}

void Weapon::Reload() {
    if (bulletsLeft <= 0) return;
    int moved = std::min(bulletsLeft, bulletsPerMag - currentBullets);
    bulletsLeft -= moved;
    currentBullets += moved;
}

void Weapon::AddAmmo(int take, int ammo) {
    // Pickup codes: 1 pistol, 3 automatic, 4 shotgun (2 is accepted too).
    if (take >= 1 && take <= 4) bulletsLeft += ammo;
}

void Weapon::AimDownSights() {
    // The secondary fire button is the pointer's right button.
    bool aiming = Input::GetMouseButton(1) && !isReloading;
    Vector3 target = aiming ? aimPosition : originalPosition;
    transform().SetLocalPosition(
        Vector3::Lerp(transform().localPosition(), target, Time::deltaTime() * aodSpeed));
    isAiming = aiming;
}

void Weapon::DoReload() {
    if (isReloading) return;
    if (AnimationPlayer* player = anim.get())
        player->CrossFade("Reload", 0.01f);
    else
        ReportNullRef("Weapon.anim");
}

void Weapon::PlayShootSound() {
    if (AudioSource* source = _soundSource.get())
        source->PlayOneShot(shootSound);
    else
        ReportNullRef("Weapon._soundSource");
}

void Weapon::UpdateAmmoText() {}

}  // namespace drav
