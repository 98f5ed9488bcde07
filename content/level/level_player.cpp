#include "content/level/level_player.h"

#include "combat/weapon.h"
#include "combat/weapon_events.h"
#include "content/level/near_camera_hide.h"
#include "content/level/scenery.h"
#include "content/meshes/character_meshes.h"
#include "content/meshes/weapon_meshes.h"
#include "content/missions/radar_pings.h"
#include "content/motions/hands_motions.h"
#include "content/motions/monster_motions.h"
#include "content/motions/world_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_synth.h"
#include "content/templates/hit_effects.h"
#include "content/templates/muzzle_glow.h"
#include "monsters/shagi.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "player/move_controller.h"
#include "player/move_controller_online.h"
#include "player/player_camera_controller.h"
#include "player/sky_player.h"
#include "player/view_controller.h"
#include "player/view_controller_online.h"
#include "player/weapon_sway.h"

#include <cmath>
#include <string>

namespace drav::content::level {

using namespace palette;

namespace {

// The player's placement is its capsule's centre; the eye is 0.75 above it.
constexpr float kEyeHeight = 0.75f;
// The auto-aim turns the body 7 degrees past the monster; the camera sits as far the
// other way, so the monster ends up in the middle of the view.
constexpr float kAimTurn = 7;
// Shots leave 1 in 10 upward of the muzzle's forward; the shoot point leans down as much.
const float kShotLean = std::atan(0.5f / 5.0f) * Mathf::Rad2Deg;

const Color kGlove{0.42f, 0.36f, 0.27f};
const Color kSleeve{0.3f, 0.34f, 0.26f};
const Color kGunBlack{0.24f, 0.24f, 0.26f};
const Color kGunSteel{0.55f, 0.56f, 0.58f};
const Color kGold{0.95f, 0.75f, 0.25f};

void SetLayer(GameObject& o, int layer) {
    o.layer = layer;
    for (int i = 0; i < o.transform().childCount(); ++i)
        SetLayer(o.transform().GetChild(i)->gameObject(), layer);
}

// A drawn generated model under `parent`.
GameObject& Model(const Scenery& s, const char* name, GameObject& parent,
                  const meshes::MeshPtr& mesh, Vector3 at, float scale = 1,
                  Color tint = Color::white()) {
    GameObject& o = s.scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(Vector3::one() * scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.color = tint;
    r.castShadows = false;  // in hand: the body's shadow stands for it
    return o;
}

// The pieces of one model, sized by the model's scale.
struct GunMaker {
    const Scenery& s;

    GameObject& Hand(GameObject& gun, Vector3 at) const {
        return Model(s, "Glove", gun, meshes::GloveMesh(), at);
    }
    GameObject& Muzzle(GameObject& gun, Vector3 at) const {
        GameObject& m = s.scene.CreateObject("Muzzle", &gun);
        m.transform().SetLocalPosition(at);
        auto& flash = m.AddComponent<ParticleSystem>();
        flash.playOnAwake = false;
        flash.rateOverTime = 0;
        flash.burstCount = 3;  // a few stars over one another, each turned its own way
        flash.startLifetime = 0.07f;
        flash.startSpeed = 0.6f;
        flash.startSize = 0.16f;
        flash.startColor = {1.0f, 0.8f, 0.35f};
        flash.look = ParticleLook::Flash;
        flash.additive = true;
        flash.sizeOverLife = 1.6f;
        GameObject& fire = Model(s, "Flash", m, meshes::MuzzleFlashMesh(), {});
        fire.AddComponent<MuzzleGlow>().weapon = Ref<Weapon>(gun.GetComponent<Weapon>());
        return m;
    }
    // A pistol: frame and grip, and a slide that carries the slide clips.
    GameObject& Pistol(GameObject& gun, meshes::PistolKind kind, float scale, Color tint) const {
        Model(s, "Frame", gun, meshes::PistolFrameMesh(kind), {}, scale, tint);
        GameObject& top = Model(s, "Slide", gun, meshes::PistolSlideMesh(kind),
                                Vector3{0, 0.027f, 0.03f} * scale, scale, tint);
        auto& clips = top.AddComponent<ClipPlayer>();
        AddSlideMotions(clips, 0.12f, 0.8f);
        Hand(gun, Vector3{0, -0.06f, -0.03f} * scale);
        float half = meshes::PistolSlideMesh(kind)->bounds.max.z;
        Muzzle(gun, Vector3{0, 0.027f, 0.03f + half + 0.01f} * scale);
        return top;
    }
    // A long gun, its two hands and its muzzle.
    void Long(GameObject& gun, meshes::LongGunKind kind) const {
        Model(s, "Receiver", gun, meshes::LongGunMesh(kind), {});
        Hand(gun, {0, -0.06f, -0.05f});
        Hand(gun, {-0.02f, -0.04f, 0.26f});
        Muzzle(gun, meshes::LongGunMuzzle(kind));
    }
};

// Pistols by slot: how large each family's model is, so that the shop's pistols look
// apart in hand (the pairs as their single pistol).
constexpr float kPistolScale[12] = {1.0f, 1.1f, 1.0f, 1.3f, 1.0f, 1.0f,
                                    1.1f, 1.1f, 1.0f, 1.0f, 1.3f, 1.3f};

// The long gun of a slot that has no slide: the sub-machine guns and the rifles.
meshes::LongGunKind LongKindOfSlot(int slot) {
    using K = meshes::LongGunKind;
    constexpr K kKinds[] = {K::MP5K, K::MP5K, K::M4A1, K::P90,       K::ACWR,
                            K::MP44, K::AK47, K::G36C, K::Remington, K::M1014};
    int i = slot - 12;  // the slots of the shop after the pistols' pairs
    return i >= 0 && i < 10 ? kKinds[i] : K::M4A1;
}

// The in-hand models of every slot under `hands`, the pistols' slides into their lists.
void BuildHandModels(const Scenery& s, GameObject& hands, PlayerRig& rig) {
    GunMaker make{s};
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        bool leftHand = false;
        int number = WeaponOfSlot(slot, &leftHand);
        const ShopWeaponEntry& entry = *CatalogueEntry(number);
        const WeaponStats& stats = StatsOf(number);
        bool pair = entry.slots[1] >= 0;
        GameObject& gun = s.scene.CreateObject(std::string(SlotModelName(slot)), &hands);
        gun.transform().SetLocalPosition({pair ? (leftHand ? -0.2f : 0.2f) : 0.0f, 0, 0});

        auto& weapon = gun.AddComponent<Weapon>();
        weapon.AIAim = false;
        weapon.fireRate = 0.05f;  // the hub's interval of the kind sets the cadence
        weapon.min_damage = stats.minDamage;
        weapon.max_damage = stats.maxDamage;
        weapon.bulletsPerMag = stats.magazine;
        weapon.bulletsLeft = pair ? stats.ammo / 2 : stats.ammo;
        weapon.Shotgun = entry.list == ShopList::Shotguns;
        weapon.pistolet = entry.list == ShopList::Pistols;
        weapon.shootPoint = rig.shootPoint;
        weapon.hitParticles = {std::string(kBloodBurst)};
        weapon.HitParticlesLand = {std::string(kSnowDust)};
        weapon.hitParticlesHead = {std::string(kHeadPiece)};
        weapon.hitParticlesHandR = {std::string(kRightArmPiece)};
        weapon.hitParticlesHandL = {std::string(kLeftArmPiece)};
        weapon.aim = {Sprite(), Sprite("aim_rest"), Sprite("aim_fired")};
        weapon.aim_hit = {Sprite(), Sprite(), Sprite("aim_hit")};
        // The hub plays the report of every shot; the model's own sound is its action and
        // the spent case, sent by the shot's kick.
        weapon.shootSound = Engine::Current().Service<SoundBank>().Get("shell_case");
        gun.AddComponent<AudioSource>().volume = 0.6f;
        weapon.aimPosition = gun.transform().localPosition() + Vector3{0, 0.01f, -0.03f};
        auto& sway = gun.AddComponent<WeaponSway>();
        sway.amount = 0.004f;
        sway.maxAmount = 0.03f;
        sway.smootAmount = 6;

        if (entry.slideParts != SlideParts::None) {
            GameObject& slide = make.Pistol(gun, static_cast<meshes::PistolKind>(entry.slideIndex),
                                            kPistolScale[slot < 12 ? slot : 0], Color::white());
            auto i = static_cast<std::size_t>(entry.slideIndex);
            if (!pair)
                rig.hands.T_R[i] = &slide;
            else if (leftHand)
                rig.hands.T_L[i] = &slide;
            else
                rig.hands.T_R2[i] = &slide;
        } else {
            make.Long(gun, LongKindOfSlot(slot));
        }
        AddWeaponReloadMotion(gun.AddComponent<AnimationPlayer>(),
                              entry.slideParts == SlideParts::None);
        weapon.muzzleFlash =
            gun.transform().Find("Muzzle")->gameObject().GetComponent<ParticleSystem>();
        gun.SetActive(false);  // a loadout shows the models in hand
        rig.hands.slots[static_cast<std::size_t>(slot)] = &gun;
    }
}

// The soldier seen from the follow camera, in the squad's winter gear: trousers and
// boots, the quilted parka with its chest rig and backpack, the sleeves, the head in its
// helmet.
void BuildBody(const Scenery& s, GameObject& player) {
    GameObject& body = s.scene.CreateObject("Body", &player);
    body.transform().SetLocalPosition({0, -kPlayerStandHeight, 0});
    auto dressed = [&](const char* name, const char* part, Vector3 at, Vector3 size,
                       Vector3 euler = {}, Color tint = Color::white()) {
        GameObject& o = s.Piece(name, body, {}, at, size, euler);
        auto& look = *o.GetComponent<MeshRenderer>();
        look.SetMesh(*meshes::SoldierPart(part).mesh);
        look.color = tint;
    };
    for (float x : {-0.12f, 0.12f}) dressed("Leg", "LegR", {x, 0.5f, 0}, {0.17f, 1.0f, 0.22f});
    dressed("Torso", "Jacket", {0, 1.16f, 0}, {0.46f, 0.6f, 0.28f}, {}, kOlive);
    // The arms hang at the sides and the torso stays under the eye, so that the camera at
    // the eye sees none of the body.
    for (float x : {-0.3f, 0.3f})
        dressed("Arm", "ArmR", {x, 1.12f, -0.02f}, {0.13f, 0.55f, 0.13f}, {-10, 0, 0}, kOlive);
    dressed("Head", "HeadModel", {0, 1.64f, 0}, {0.26f, 0.26f, 0.26f});
    SetLayer(body, kPlayerBodyLayer);
    // Measured from the head: a camera at the eye hides the whole body.
    body.AddComponent<HideNearCamera>().centre = {0, 1.64f, 0};
}

// The monster that grabs the player, shown right in front of the camera during a grab.
GameObject& BuildGrabber(const Scenery& s, GameObject& camera) {
    GameObject& shown = s.scene.CreateObject("Dysplay_monster01", &camera);
    shown.transform().SetLocalPosition({0, -0.35f, 0.75f});
    shown.transform().SetLocalEulerAngles({0, 180, 0});
    GameObject& model = s.scene.CreateObject("monster_v3", &shown);
    auto& anim = model.AddComponent<AnimationPlayer>();
    AddGrabberMotions(anim);
    anim.defaultState = "Attention";
    Look skin{MeshKind::Sphere, {0.42f, 0.46f, 0.38f}};
    s.Piece("Head", model, skin, {0, 0.35f, 0}, {0.32f, 0.36f, 0.3f});
    for (float x : {-0.07f, 0.07f})
        s.Piece("Eye", model, {MeshKind::Sphere, {0.9f, 0.85f, 0.3f}}, {x, 0.4f, -0.14f},
                {0.05f, 0.03f, 0.03f});
    s.Piece("Jaw", model, {MeshKind::Box, {0.3f, 0.08f, 0.08f}}, {0, 0.22f, -0.1f},
            {0.16f, 0.06f, 0.08f});
    for (float x : {-0.3f, 0.3f})
        s.Piece(x > 0 ? "ClawL" : "ClawR", model, skin, {x, 0.1f, -0.25f}, {0.1f, 0.35f, 0.1f},
                {60, 0, x * 60});
    s.Piece("Chest", model, skin, {0, -0.15f, 0.1f}, {0.55f, 0.5f, 0.35f});
    shown.SetActive(false);
    return shown;
}

// The golden pistol that ends a grab; its shot needs no interval.
GameObject& BuildGoldPistol(const Scenery& s, GameObject& hands, GameObject& shootPoint) {
    GameObject& gun = s.scene.CreateObject("Gold_pistol", &hands);
    auto& weapon = gun.AddComponent<Weapon>();
    GunMaker{s}.Pistol(gun, meshes::PistolKind::M1911, 1.1f, kGold);
    weapon.fireRate = 0;
    weapon.shootPoint = &shootPoint;
    weapon.min_damage = 100;
    weapon.max_damage = 101;
    weapon.muzzleFlash =
        gun.transform().Find("Muzzle")->gameObject().GetComponent<ParticleSystem>();
    // Its one shot at the monster holding the player bleeds and breaks it like any other,
    // and ejects its case.
    weapon.hitParticles = {std::string(kBloodBurst)};
    weapon.HitParticlesLand = {std::string(kSnowDust)};
    weapon.hitParticlesHead = {std::string(kHeadPiece)};
    weapon.hitParticlesHandR = {std::string(kRightArmPiece)};
    weapon.hitParticlesHandL = {std::string(kLeftArmPiece)};
    weapon.shootSound = Engine::Current().Service<SoundBank>().Get("shell_case");
    gun.AddComponent<AudioSource>().volume = 0.6f;
    gun.SetActive(false);
    return gun;
}

// Snow falling around the player, and a deck of clouds kept above it.
void BuildWeather(const Scenery& s, PlayerRig& rig) {
    GameObject& snow = s.scene.CreateObject("Snow", rig.player);
    snow.transform().SetLocalPosition({0, 14, 6});
    snow.transform().SetLocalEulerAngles({90, 0, 0});
    auto& flakes = snow.AddComponent<ParticleSystem>();
    flakes.loop = true;
    flakes.duration = 5;
    flakes.rateOverTime = 160;
    flakes.startLifetime = 7;
    flakes.startSpeed = 2.2f;
    flakes.startSize = 0.1f;
    flakes.look = ParticleLook::Snowflake;
    flakes.gravityModifier = 0.02f;
    flakes.maxParticles = 1500;
    rig.snow = &snow;

    GameObject& sky = s.scene.CreateObject("Sky");
    sky.transform().SetPosition(
        {(kMapMin + kMapMax) / 2, kPlayerStart.y + 30, (kMapMin + kMapMax) / 2});
    for (int i = 0; i < 60; ++i) {
        float a = static_cast<float>(i) * 137.5f * Mathf::Deg2Rad;
        float r = 2300 * std::sqrt(static_cast<float>(i) / 60.0f);
        auto& cloud =
            s.Piece("Cloud", sky, {},
                    {std::cos(a) * r, 150 + static_cast<float>(i % 5) * 12, std::sin(a) * r},
                    {220, 26, 160}, {0, static_cast<float>(i) * 31, 0});
        auto& deck = *cloud.GetComponent<MeshRenderer>();
        deck.SetMesh(meshes::CloudMesh());
        deck.castShadows = false;
    }
    sky.AddComponent<SkyPlayer>().Player = rig.player;
    rig.sky = &sky;
}

}  // namespace

PlayerRig BuildPlayerRig(Scene& scene, const LevelGround& ground, bool online) {
    Scenery s{scene, ground};
    PlayerRig rig;
    GameObject& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.layer = kPlayerLayer;
    player.transform().SetPosition(kPlayerStart);
    player.transform().SetEulerAngles({0, kPlayerStartYaw, 0});
    rig.player = &player;

    auto& capsule = player.AddComponent<CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 2 * kPlayerStandHeight;
    capsule.stepOffset = 0.4f;
    auto& hands = player.AddComponent<AnimationPlayer>();
    MoveController& move = online ? player.AddComponent<MoveController_Online>()
                                  : player.AddComponent<MoveController>();
    move.moveSpeed = 8;
    move.gravity = 0.15f;  // metres per frame: enough to keep to the ground going downhill
    // Footsteps: snow outside, metal, and wood on the bridge; the zone and bridge volumes
    // say which ground the player is on.
    auto& steps = player.AddComponent<shagi>();
    const SoundBank& bank = Engine::Current().Service<SoundBank>();
    steps.controller = &capsule;
    steps.Snow = {bank.Get(FootstepSoundName("snow"))};
    steps.Shagi = steps.Snow;
    steps.Metal = {bank.Get(FootstepSoundName("metal"))};
    steps.MostWater = {bank.Get(FootstepSoundName("wood"))};
    steps.snow = true;
    auto& feet = player.AddComponent<AudioSource>();
    feet.playOnAwake = false;
    feet.volume = 0.5f;
    steps.fonMusic = &feet;
    // The night forest around the player, on a child of its own so that the menu's music
    // switch turns it off without silencing the footsteps.
    auto& forest = scene.CreateObject("SoundForest", &player).AddComponent<AudioSource>();
    forest.clip = bank.Get("forest_ambience");
    forest.loop = true;
    forest.volume = 0.45f;
    ViewController& view = online ? player.AddComponent<ViewController_Online>()
                                  : player.AddComponent<ViewController>();
    view.spot = kPlayerStartYaw;  // the committed yaw starts where the player faces
    BuildBody(s, player);

    // The follow camera orbits a point above the right shoulder from behind; raised, the
    // camera glides to the eye.
    rig.followTarget = &scene.CreateObject("Camera_Target", &player);
    rig.followTarget->transform().SetLocalPosition({0.45f, kEyeHeight + 0.3f, 0});
    rig.target = &scene.CreateObject("Target", &player);
    rig.target->transform().SetLocalPosition({0.02f, kEyeHeight, 0.05f});
    rig.targetBack = &scene.CreateObject("Target_back", &player);
    Vector3 behind = Quaternion::Euler(0, -kAimTurn, 0) * Vector3{0, 0, -3.4f};
    rig.targetBack->transform().SetLocalPosition(rig.followTarget->transform().localPosition() +
                                                 behind);

    // The view sits at "Player/Camera/Main Camera", where the chatter bubbles look for it.
    GameObject& camMount = scene.CreateObject("Camera", &player);
    GameObject& cam = scene.CreateObject("Main Camera", &camMount);
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition(rig.targetBack->transform().localPosition());
    cam.transform().SetLocalEulerAngles({0, -kAimTurn, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 62;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 420;
    camera.cullingMask = ~(1u << kRadarLayer);  // the radar's markers are for the radar alone
    auto& follow = cam.AddComponent<PlayerCameraController>();
    follow.cam = &camera;
    follow.target = rig.followTarget;
    follow.obstacles = 1 << 0;
    follow.noPlayer = camera.cullingMask & ~(1u << kPlayerBodyLayer);
    rig.camera = &cam;

    rig.shootPoint = &scene.CreateObject("ShootPoint", &cam);
    rig.shootPoint->transform().SetLocalEulerAngles({kShotLean, 0, 0});
    // Five auto-aim rays from the view: one straight ahead at eye height, four fanned
    // left and right at chest height, where a monster's body is widest.
    const float fan[] = {0, -1.5f, 1.5f, -3.5f, 3.5f};
    for (std::size_t n = 0; n < rig.seeTargets.size(); ++n) {
        GameObject& origin = scene.CreateObject("see_target" + std::to_string(n + 1), &cam);
        origin.transform().SetLocalPosition({0, n == 0 ? 0.0f : -0.4f, 0});
        rig.seeTargets[n] = &origin;
        rig.tester.push_back(Quaternion::Euler(0, fan[n], 0) * Vector3::forward());
    }

    GameObject& torch = scene.CreateObject("Flashlight", &cam);
    torch.transform().SetLocalPosition({0.25f, -0.2f, 0});
    auto& beam = torch.AddComponent<Light>(LightType::Spot);
    beam.color = {1.0f, 0.93f, 0.78f};
    beam.intensity = 0.8f;
    beam.range = 35;
    beam.spotAngle = 40;
    torch.SetActive(false);
    rig.flashlight = &torch;

    // The hands hold the weapons on the right in front of the eye, low while lowered.
    // Their states' motion keys the node "Hands" from this lowered rest pose.
    HandsLayout layout{.raised = {0.16f, kEyeHeight - 0.19f, 0.55f},
                       .lowered = {0.22f, kEyeHeight - 0.45f, 0.42f},
                       .loweredTilt = 30,
                       .inward = -8};
    GameObject& held = scene.CreateObject("Hands", &player);
    held.transform().SetLocalPosition(layout.lowered);
    AddHandsMotions(hands, layout);
    player.AddComponent<WeaponEvents>();  // the hands' events reach the weapon in hand
    BuildHandModels(s, held, rig);
    rig.goldPistol = &BuildGoldPistol(s, held, *rig.shootPoint);
    SetLayer(held, kPlayerLayer);
    rig.grabber = &BuildGrabber(s, cam);
    SetLayer(*rig.grabber, kPlayerLayer);

    BuildWeather(s, rig);
    return rig;
}

}  // namespace drav::content::level
