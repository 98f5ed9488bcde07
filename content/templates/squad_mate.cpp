#include "content/templates/squad_mate.h"

#include "combat/weapon.h"
#include "content/meshes/character_meshes.h"
#include "content/meshes/weapon_meshes.h"
#include "content/motions/mate_motions.h"
#include "content/motions/world_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_synth.h"
#include "content/templates/revive_point.h"
#include "core/ui_control.h"
#include "inventory/show_description.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/text_mesh.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"

#include <array>
#include <cctype>
#include <string>

namespace drav::content {
namespace {

struct MateLook {
    std::string_view name;
    int te;          // which chatter the bubble shows
    int reviveCode;  // the hub's interaction code that gets this mate up
    bool pistolet;   // Sam carries the pistol, the others rifles
    Color jacket;
};

constexpr float kReviveReach = 1.5f;  // radius of the revive marker's trigger

constexpr Color kTrousers{0.22f, 0.24f, 0.2f};
constexpr Color kSkin{0.86f, 0.7f, 0.58f};
constexpr Color kGun{0.12f, 0.12f, 0.13f};
constexpr Color kReviveMark{0.85f, 0.12f, 0.1f};

constexpr float kShotLength = 0.35f;  // one shot animation of the rifles
constexpr float kPistolShot = 0.5f;
// A fighting mate turns 12 degrees past the monster, so the muzzle turns 12 degrees back;
// it also tilts down by the rise of the weapon's rays (0.5 in 5) so that a shot leaves level.
constexpr float kMuzzleYaw = -12;
constexpr float kMuzzlePitch = 5.71f;

// The six formation points around the anchor, in its space: a loose crescent behind it.
constexpr std::array<Vector3, 6> kFormation{Vector3{0, 0, 0},     Vector3{-4, 0, -2},
                                            Vector3{4, 0, -2},    Vector3{-2.5f, 0, -5},
                                            Vector3{2.5f, 0, -5}, Vector3{0, 0, -7}};

// A part of the figure: the soldier's generated part of that name in winter gear, in the
// frame of the box it stands in for; the carried gun as a real rifle or pistol.
GameObject& Piece(Scene& scene, GameObject& parent, const char* name, MeshKind mesh, Color colour,
                  Vector3 at, Vector3 size) {
    GameObject& g = scene.CreateObject(name, &parent);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalScale(size);
    auto& look = g.AddComponent<MeshRenderer>(mesh, colour);
    if (meshes::SoldierPiece part = meshes::SoldierPart(name); part.mesh) {
        look.SetMesh(*part.mesh);
        if (!part.tinted) look.color = Color::white();
    } else if (std::string_view(name) == "GunModel") {
        bool pistol = size.z < 0.4f;
        look.SetMesh(pistol ? meshes::PistolFrameMesh(meshes::PistolKind::Beretta)
                            : meshes::LongGunMesh(meshes::LongGunKind::M4A1));
        look.color = Color::white();
        g.transform().SetLocalPosition(at + Vector3{0, 0, pistol ? 0.0f : -0.1f});
        g.transform().SetLocalScale(Vector3::one());
    }
    return g;
}

GameObject& BuildMate(Scene& scene, const MateLook& look) {
    GameObject& root = scene.CreateObject(std::string(look.name));
    root.tag = "AIFriends";
    auto& body = root.AddComponent<CharacterController>();
    body.center = {0, 0.9f, 0};
    body.radius = 0.35f;
    body.height = 1.8f;
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.radius = 0.4f;
    agent.height = 1.8f;
    agent.speed = 4;
    auto& anim = root.AddComponent<AnimationPlayer>();
    content::AddMateMotions(anim);
    auto& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;

    // The figure: legs, jacket, arms and head, and colliders for the monsters' eyes, which
    // look from above a mate's head height.
    GameObject& model = scene.CreateObject("Model", &root);
    for (float side : {1.0f, -1.0f})
        Piece(scene, model, side > 0 ? "LegR" : "LegL", MeshKind::Box, kTrousers,
              {0.09f * side, 0.45f, 0}, {0.17f, 0.9f, 0.22f});
    Piece(scene, model, "Jacket", MeshKind::Box, look.jacket, {0, 1.2f, 0}, {0.46f, 0.6f, 0.28f});
    Piece(scene, model, "ArmR", MeshKind::Box, look.jacket, {0.3f, 1.2f, 0.1f},
          {0.13f, 0.55f, 0.13f});
    Piece(scene, model, "ArmL", MeshKind::Box, look.jacket, {-0.3f, 1.2f, 0.1f},
          {0.13f, 0.55f, 0.13f});
    Piece(scene, model, "HeadModel", MeshKind::Sphere, kSkin, {0, 1.66f, 0},
          Vector3::one() * 0.26f);
    GameObject& torso = scene.CreateObject("Body", &root);
    torso.tag = "AIFriends";
    torso.transform().SetLocalPosition({0, 0.95f, 0});
    torso.AddComponent<BoxCollider>().size = {0.5f, 1.9f, 0.32f};
    GameObject& head = scene.CreateObject("Head", &root);
    head.tag = "AIFriends";
    head.transform().SetLocalPosition({0, 1.66f, 0});
    head.AddComponent<SphereCollider>().radius = 0.14f;

    // The scanning pivot swings the eye point, ahead of the body, left and right.
    GameObject& pivot = scene.CreateObject("Search_box", &root);
    pivot.transform().SetLocalPosition({0, 1.2f, 0});  // chest height: the middle of a monster
    auto& scan = pivot.AddComponent<ClipPlayer>();
    content::AddScanMotion(scan, 50, 6);
    scan.clip = "Search";
    scan.playAutomatically = true;
    GameObject& eye = scene.CreateObject("GLAZA", &pivot);
    eye.transform().SetLocalPosition({0, 0, 0.45f});

    GameObject& gunObj = scene.CreateObject("Weapon", &root);
    gunObj.transform().SetLocalPosition({0.12f, 1.25f, 0.3f});
    Piece(scene, gunObj, "GunModel", MeshKind::Box, kGun, {0, 0, 0.15f},
          look.pistolet ? Vector3{0.05f, 0.12f, 0.22f} : Vector3{0.07f, 0.14f, 0.7f});
    GameObject& muzzle = scene.CreateObject("ShootPoint", &gunObj);
    muzzle.transform().SetLocalPosition({-0.12f, 0.05f, 0.5f});
    muzzle.transform().SetLocalRotation(Quaternion::Euler(kMuzzlePitch, kMuzzleYaw, 0));
    auto& flash = muzzle.AddComponent<ParticleSystem>();
    flash.playOnAwake = false;
    flash.rateOverTime = 0;
    flash.burstCount = 2;
    flash.startLifetime = 0.07f;
    flash.startSpeed = 0.6f;
    flash.startSize = 0.3f;
    flash.startColor = {1.0f, 0.8f, 0.35f};
    flash.look = ParticleLook::Flash;
    flash.additive = true;
    auto& gun = gunObj.AddComponent<Weapon>();
    gun.AIAim = true;
    gun.fireRate = 0;  // the mate's own shot animation sets the cadence
    gun.pistolet = look.pistolet;
    gun.min_damage = look.pistolet ? 8 : 10;
    gun.max_damage = look.pistolet ? 18 : 22;
    gun.bulletsPerMag = look.pistolet ? 15 : 30;
    gun.bulletsLeft = look.pistolet ? 150 : 270;
    gun.shootPoint = muzzle;
    gun.muzzleFlash = flash;
    gun.hitParticles = {"Blood"};
    gun.HitParticlesLand = {"Dust"};
    gun.hitParticlesHead = {"HeadPiece"};
    gun.hitParticlesHandR = {"HandR"};
    gun.hitParticlesHandL = {"HandL"};
    GameObject* slide = nullptr;
    if (look.pistolet) {
        slide = &Piece(scene, gunObj, "berreta_top", MeshKind::Box, kGun, {0, 0.07f, 0.15f},
                       {0.05f, 0.03f, 0.22f});
        auto& clips = slide->AddComponent<ClipPlayer>();
        content::AddSlideMotions(clips, 0.1f, 1.2f);
    }

    GameObject& down = scene.CreateObject("DIE", &root);
    down.transform().SetLocalPosition({0, 0.05f, 0});
    Piece(scene, down, "MarkA", MeshKind::Box, kReviveMark, {0, 0, 0}, {1.2f, 0.04f, 0.25f});
    Piece(scene, down, "MarkB", MeshKind::Box, kReviveMark, {0, 0, 0}, {0.25f, 0.04f, 1.2f});
    auto& reach = down.AddComponent<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = kReviveReach;
    down.AddComponent<RevivePoint>().code = look.reviveCode;
    down.SetActive(false);

    GameObject& bubble = scene.CreateObject("Dialog", &root);
    // Each mate's bubble floats at a height of its own, so that the lines of mates walking
    // side by side stack up instead of running through one another.
    bubble.transform().SetLocalPosition({0, 2.3f + 0.45f * static_cast<float>(look.te - 1), 0});
    auto& label = bubble.AddComponent<TextMesh>();
    label.text = "-" + std::string(look.name) + "-";
    for (char& c : label.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    label.characterSize = 0.003f;  // about 0.1 m a line: a name tag, not a banner
    label.fontSize = 32;
    label.anchor = TextAnchor::LowerCenter;
    label.alignment = TextMesh::Alignment::Center;
    bubble.AddComponent<ShowDescription>().te = look.te;

    auto& mate = root.AddComponent<AIMain>();
    mate.agent = agent;
    mate.GLAZA = eye;
    mate.pistolet = look.pistolet;
    mate.n1 = 0;
    mate.n2 = 0;
    mate.n3 = 1;
    mate.speed_fire = look.pistolet ? kPistolShot : kShotLength;
    mate.weapon = gunObj;
    mate.berreta_top = slide;
    mate.DIE = down;
    mate.DIE_BOX = down;  // getting up by itself also clears the revive marker
    mate.Dialog = bubble;
    SoundBank& sounds = Engine::Current().Service<SoundBank>();
    mate.Sounds = {sounds.Get(ShotSoundName(look.pistolet ? 0 : 2)), sounds.Get("reload")};
    mate.use_sound_fire = 0;
    mate.SoundEffects = voice;
    mate.Search_box = pivot;
    mate.speed_walk = look.pistolet ? 3.5f : 4;
    return root;
}

GameObject& BuildAnchor(Scene& scene) {
    GameObject& root = scene.CreateObject(std::string(kSquadAnchor));
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.radius = 0.2f;
    agent.speed = 10;
    agent.acceleration = 30;  // keeps up with a sprinting player
    for (std::size_t i = 0; i < kFormation.size(); ++i) {
        GameObject& point = scene.CreateObject("AIPos_" + std::to_string(i), &root);
        point.transform().SetLocalPosition(kFormation[i]);
    }
    auto& anchor = root.AddComponent<AIPos>();
    anchor.agent = agent;
    // Six metres east of the player: behind it on the way through the level, which runs
    // west, and behind the follow camera too, so the squad is not in front of the view.
    anchor.pos_X = 6;
    anchor.pos_Z = 0;
    return root;
}

AIMain* MateIn(Scene& scene, std::string_view name) {
    GameObject* g = scene.Find(name);
    return g ? g->GetComponent<AIMain>() : nullptr;
}

}  // namespace

void RegisterSquadTemplates(TemplateLibrary& library) {
    static constexpr MateLook kLooks[] = {
        {kChris, 1, 99, false, {0.25f, 0.33f, 0.5f}},
        {kFred, 2, 98, false, {0.45f, 0.36f, 0.2f}},
        {kSam, 3, 97, true, {0.5f, 0.22f, 0.26f}},
    };
    for (const MateLook& look : kLooks)
        library.Register(std::string(look.name),
                         [&look](Scene& s) -> GameObject& { return BuildMate(s, look); });
    library.Register(std::string(kSquadAnchor), BuildAnchor);
}

void LinkSquad(Scene& scene) {
    GameObject* anchorObj = scene.Find(kSquadAnchor);
    if (anchorObj)
        if (auto* anchor = anchorObj->GetComponent<AIPos>()) anchor->player = scene.Find("Player");
    GameObject* hubObj = scene.Find("UI");
    UIControl* hub = hubObj ? hubObj->GetComponent<UIControl>() : nullptr;
    for (std::string_view name : {kChris, kFred, kSam}) {
        AIMain* mate = MateIn(scene, name);
        if (!mate) continue;
        if (anchorObj) {
            Transform& a = anchorObj->transform();
            Ref<GameObject>* points[] = {&mate->AIPos_0, &mate->AIPos_1, &mate->AIPos_2,
                                         &mate->AIPos_3, &mate->AIPos_4, &mate->AIPos_5};
            for (int i = 0; i < 6; ++i)
                if (Transform* p = a.Find("AIPos_" + std::to_string(i)))
                    *points[i] = &p->gameObject();
            mate->player = anchorObj;
        }
        mate->UI = hubObj;
        if (!hub) continue;
        Ref<GameObject>& slot = name == kChris ? hub->Chris : name == kFred ? hub->Fred : hub->Sam;
        if (!slot) slot = &mate->gameObject();
    }
}

}  // namespace drav::content
