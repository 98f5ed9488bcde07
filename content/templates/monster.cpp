#include "content/templates/monster.h"

#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "content/meshes/character_meshes.h"
#include "content/missions/radar_pings.h"
#include "content/motions/monster_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/templates/pickups.h"
#include "monsters/monster.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_attack_online.h"
#include "monsters/monster_online.h"
#include "monsters/shagi_monster.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/net/net_transform.h"
#include "platform/net/net_view.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"

#include <string>
#include <vector>

namespace drav {
namespace {

constexpr Color kSkin{0.5f, 0.54f, 0.47f};  // grey-green, frost-bitten
constexpr Color kFlesh{0.45f, 0.2f, 0.2f};  // open wounds, the mouth
constexpr Color kClaw{0.2f, 0.18f, 0.16f};
constexpr Color kEyes{1.0f, 0.15f, 0.1f};
constexpr Color kRags{0.3f, 0.28f, 0.25f};
constexpr float kOnlineEyeTilt = 1;  // degrees down

// One visible shape under `parent`: the creature's generated part of that name, in the
// frame of the primitive `kind` it stands in for.
GameObject& Shape(Scene& scene, GameObject& parent, const char* name, MeshKind kind, Color colour,
                  Vector3 at, Vector3 size, Vector3 euler = {}) {
    GameObject& g = scene.CreateObject(name, &parent);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalEulerAngles(euler);
    g.transform().SetLocalScale(size);
    auto& look = g.AddComponent<MeshRenderer>(kind, colour);
    if (const content::meshes::MeshPtr* part = content::meshes::CreaturePart(name))
        look.SetMesh(*part);
    return g;
}

// A hit zone tagged "monster" with its receiver and the (empty) holder of its visible
// piece, which a severing hides; the caller gives it a collider and fills the piece.
struct Zone {
    GameObject& part;
    GameObject& piece;
};

Zone AddZone(Scene& scene, GameObject& model, GameObject& root, const char* name, Vector3 at) {
    GameObject& part = scene.CreateObject(name, &model);
    part.tag = "monster";
    part.transform().SetLocalPosition(at);
    GameObject& piece = scene.CreateObject(std::string(name) + "_piece", &part);
    ShotAim& receiver = part.AddComponent<ShotAim>();
    receiver.Monster = root;
    receiver.MonsterModel = model;
    receiver.PartModel = piece;
    return {part, piece};
}

void AddBox(GameObject& part, Vector3 size) { part.AddComponent<BoxCollider>().size = size; }

// The body: a hunched figure facing +Z, its right on +X, the head forward of the hips.
void BuildBody(Scene& scene, GameObject& model, GameObject& root) {
    constexpr float kHeadRadius = 0.17f;
    Zone head = AddZone(scene, model, root, "Bone.063_end", {0, 1.72f, 0.16f});
    head.part.AddComponent<SphereCollider>().radius = kHeadRadius;
    // Trigger volumes pair only with moving colliders: the head is the monster's.
    auto& headBody = head.part.AddComponent<Rigidbody>();
    headBody.isKinematic = true;
    headBody.useGravity = false;
    headBody.triggersOnly = true;
    Shape(scene, head.piece, "Skull", MeshKind::Sphere, kSkin, {0, 0.02f, 0},
          {0.32f, 0.36f, 0.34f});
    Shape(scene, head.piece, "Jaw", MeshKind::Box, kFlesh, {0, -0.13f, 0.08f}, {0.2f, 0.08f, 0.16f},
          {20, 0, 0});
    Shape(scene, head.piece, "EyeR", MeshKind::Sphere, kEyes, {0.07f, 0.05f, 0.15f},
          Vector3::one() * 0.05f);
    Shape(scene, head.piece, "EyeL", MeshKind::Sphere, kEyes, {-0.07f, 0.05f, 0.15f},
          Vector3::one() * 0.05f);

    Zone spine = AddZone(scene, model, root, "Pozvonok", {0, 1.32f, 0.06f});
    AddBox(spine.part, {0.5f, 0.48f, 0.3f});
    Shape(scene, spine.piece, "Chest", MeshKind::Box, kSkin, {}, {0.5f, 0.48f, 0.3f}, {18, 0, 0});
    Shape(scene, spine.piece, "Wound", MeshKind::Box, kFlesh, {0.08f, 0.04f, 0.14f},
          {0.16f, 0.2f, 0.04f}, {18, 0, 0});
    Shape(scene, spine.piece, "Hump", MeshKind::Sphere, kSkin, {0, 0.16f, -0.1f},
          {0.42f, 0.3f, 0.3f});

    Zone hips = AddZone(scene, model, root, "Bone.001", {0, 0.98f, 0});
    AddBox(hips.part, {0.42f, 0.22f, 0.26f});
    Shape(scene, hips.piece, "Rags", MeshKind::Box, kRags, {}, {0.44f, 0.24f, 0.28f});

    Zone legs = AddZone(scene, model, root, "Bone.038", {0, 0.45f, 0});
    AddBox(legs.part, {0.42f, 0.9f, 0.22f});
    for (float side : {1.0f, -1.0f}) {
        Shape(scene, legs.piece, side > 0 ? "LegR" : "LegL", MeshKind::Capsule, kSkin,
              {0.11f * side, 0.02f, 0}, {0.16f, 0.44f, 0.16f}, {-8, 0, 0});
        Shape(scene, legs.piece, side > 0 ? "FootR" : "FootL", MeshKind::Box, kClaw,
              {0.11f * side, -0.42f, 0.07f}, {0.14f, 0.06f, 0.26f});
    }

    for (float side : {1.0f, -1.0f}) {
        // Long arms hanging forward to the knees, claws at the end.
        Zone arm = AddZone(scene, model, root, side > 0 ? "ruka_02" : "Bone.031",
                           {0.34f * side, 1.18f, 0.14f});
        AddBox(arm.part, {0.16f, 0.74f, 0.16f});
        Shape(scene, arm.piece, "Arm", MeshKind::Capsule, kSkin, {}, {0.13f, 0.37f, 0.13f},
              {-15, 0, 0});
        Shape(scene, arm.piece, "Claws", MeshKind::Box, kClaw, {0, -0.4f, 0.1f},
              {0.12f, 0.14f, 0.08f}, {-30, 0, 0});
    }
}

GameObject& BuildMonster(Scene& scene, bool online) {
    GameObject& root =
        scene.CreateObject(std::string(online ? kMonsterOnlineTemplate : kMonsterTemplate));
    root.tag = "monster";
    if (online) root.AddComponent<NetView>();

    GameObject& model = scene.CreateObject("monster_v3", &root);
    auto& anim = model.AddComponent<AnimationPlayer>();
    content::AddMonsterMotions(anim);
    BuildBody(scene, model, root);
    // The eye sits on the root, not the moving model: a stagger must not aim it at the snow.
    GameObject& eye = scene.CreateObject("GLAZA", &root);
    eye.transform().SetLocalPosition({0, 1.74f, 0.4f});  // in front of the face, clear of it
    // The online monster looks for the players themselves, who stand lower than its eye
    // (a player's capsule ends at 1.66 m): its eye looks a degree down, so that its ray
    // meets a standing player from about 5 m to where it meets the ground, 70 to 100 m off.
    if (online) eye.transform().SetLocalEulerAngles({kOnlineEyeTilt, 0, 0});
    GameObject& blip = scene.CreateObject("RadarPoint", &root);
    blip.transform().SetLocalPosition({0, 2.3f, 0});
    // A red dot on the radar's own view while the monster lives (its death removes it).
    blip.layer = content::kRadarLayer;
    blip.transform().SetLocalScale({5, 0.4f, 5});
    auto& dot = blip.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.95f, 0.12f, 0.08f});
    dot.castShadows = false;
    dot.receiveShadows = false;

    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.radius = 0.4f;
    agent.height = 1.9f;
    agent.acceleration = 20;
    agent.angularSpeed = 360;

    auto& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;

    const content::SoundBank& bank = Engine::Current().Service<content::SoundBank>();
    auto wire = [&](auto& behaviour) {
        behaviour.agent = agent;
        behaviour.GLAZA = eye;
        behaviour.MonsterM = model;
        behaviour.SourceAudio = voice;
        for (int round = 0; round < 2; ++round)  // the three growls, twice: six to draw from
            for (const char* growl : {"growl_1", "growl_2", "growl_3"})
                behaviour.Sounds.push_back(bank.Get(growl));
    };
    if (online) {
        wire(root.AddComponent<MonsterOnline>());
        root.AddComponent<MonsterAttackOnline>();
    } else {
        wire(root.AddComponent<Monster>());
        root.AddComponent<MonsterAttack>();
    }

    auto& health = root.AddComponent<HeathController>();
    health.MonsterModel = model;
    health.RadarPoint = blip;
    health.AmmoBox = {std::string(online ? kAmmoBoxOnline : kAmmoBox)};
    health.CoinsBox = {std::string(online ? kCoinsBoxOnline : kCoinsBox)};
    std::vector<Ref<Component>> zones;
    if (online) {
        health.Online = true;
        // The hits and their damage go to every peer; each body part's flag streams from
        // the monster's owner, like the root's.
        std::vector<GameObject*> pending{&root};
        while (!pending.empty()) {
            GameObject* o = pending.back();
            pending.pop_back();
            if (auto* zone = o->GetComponent<ShotAim>()) {
                zone->online = true;
                zones.push_back(zone);
            }
            for (int i = o->transform().childCount() - 1; i >= 0; --i)
                pending.push_back(&o->transform().GetChild(i)->gameObject());
        }
    }

    auto& steps = root.AddComponent<shagi_monster>();
    steps.fonMusic = voice;
    steps.Metal = {bank.Get("step_metal")};
    steps.Snow = {bank.Get("step_snow")};
    // The copies on the other peers follow the owner's position: their own agents plan,
    // but do not move them. Streamed last, after the flags of the root and of the parts.
    if (online) {
        auto& pose = root.AddComponent<NetTransform>();
        NetView& view = *root.GetComponent<NetView>();
        view.ObservedComponents = {root.GetComponent<MonsterOnline>(),
                                   root.GetComponent<MonsterAttackOnline>(), &health};
        view.ObservedComponents.insert(view.ObservedComponents.end(), zones.begin(), zones.end());
        view.ObservedComponents.push_back(&pose);
    }
    return root;
}

}  // namespace

void DressAsBoss(GameObject& monster) {
    Transform* model = monster.transform().Find("monster_v3");
    if (!model) return;
    model->SetLocalScale(model->localScale() * 1.5f);
    // Blackened skin, eyes burning yellow.
    std::vector<Transform*> open{model};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        MeshRenderer* r = t->gameObject().GetComponent<MeshRenderer>();
        if (!r) continue;
        const std::string& name = t->gameObject().name;
        if (name == "EyeR" || name == "EyeL")
            r->color = {1.0f, 0.95f, 0.45f};
        else
            r->color = {r->color.r * 0.55f, r->color.g * 0.47f, r->color.b * 0.47f, r->color.a};
    }
    Scene& scene = monster.scene();
    if (Transform* skull = model->Find("Bone.063_end/Bone.063_end_piece"))
        for (float side : {1.0f, -1.0f})
            Shape(scene, skull->gameObject(), "Horn", MeshKind::Custom, kClaw,
                  {0.1f * side, 0.14f, -0.02f}, Vector3::one(), {-20, 0, -25 * side})
                .GetComponent<MeshRenderer>()
                ->SetMesh(content::meshes::HornMesh());
    if (Transform* back = model->Find("Pozvonok/Pozvonok_piece"))
        for (int i = 0; i < 3; ++i)
            Shape(scene, back->gameObject(), "Spur", MeshKind::Custom, kClaw,
                  {0, 0.3f - 0.12f * static_cast<float>(i), -0.2f}, Vector3::one() * 0.6f,
                  {-60, 0, 0})
                .GetComponent<MeshRenderer>()
                ->SetMesh(content::meshes::HornMesh());
}

// The boss: the offline monster grown to three times its size, with its larger numbers.
static GameObject& BuildBoss(Scene& scene) {
    constexpr float kScale = 3;
    GameObject& root = BuildMonster(scene, false);
    root.name = std::string(kBossTemplate);
    // Twice the size here, and half again with the boss's look.
    if (Transform* model = root.transform().Find("monster_v3"))
        model->SetLocalScale(Vector3::one() * (kScale / 1.5f));
    DressAsBoss(root);
    if (Transform* blip = root.transform().Find("RadarPoint"))
        blip->SetLocalPosition({0, 2.3f * kScale, 0});
    auto& agent = *root.GetComponent<NavMeshAgent>();
    agent.radius = 0.4f * kScale;
    agent.height = 1.9f * kScale;
    auto& behaviour = *root.GetComponent<Monster>();
    behaviour.reach = 8;
    behaviour.grabs = false;
    auto& blows = *root.GetComponent<MonsterAttack>();
    blows.leastHurt = 10;
    blows.mostHurt = 40;
    root.GetComponent<HeathController>()->health = 800;
    return root;
}

void RegisterMonsterTemplates(TemplateLibrary& library) {
    library.Register(std::string(kBossTemplate),
                     [](Scene& s) -> GameObject& { return BuildBoss(s); });
    library.Register(std::string(kMonsterTemplate),
                     [](Scene& s) -> GameObject& { return BuildMonster(s, false); });
    library.Register(std::string(kMonsterOnlineTemplate),
                     [](Scene& s) -> GameObject& { return BuildMonster(s, true); });
}

}  // namespace drav
