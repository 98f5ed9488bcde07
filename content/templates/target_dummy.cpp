/*
 * Builds a shooting-range figure from tagged parts, each with its own collider, hit receiver and
 * visible piece. Registration stores the builder under the template's name. The builder creates
 * the root first, then the model with its animation states, then the parts beneath the model, and
 * last the health and behaviour components on the root. Receivers, health and behaviour are all
 * handed the same model, so whatever they do to the figure concerns one object.
 */
#include "content/templates/target_dummy.h"

#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "content/templates/target_dummy_behaviour.h"
#include "platform/anim/animation_player.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"

#include <string>

namespace drav {
namespace {

constexpr float kFlinchTime = 0.4f;
constexpr float kDeathTime = 1.2f;

constexpr Color kStraw{0.78f, 0.66f, 0.42f};

// One shootable part tagged "monster", with its receiver and its visible piece (`shape`
// of `extent`), which a severing hides; the caller gives the part its collider.
GameObject& AddPart(Scene& scene, GameObject& model, GameObject& root, const char* name, Vector3 at,
                    MeshKind shape, Vector3 extent) {
    GameObject& part = scene.CreateObject(name, &model);
    part.tag = "monster";
    part.transform().SetLocalPosition(at);
    GameObject& piece = scene.CreateObject(std::string(name) + "_piece", &part);
    // The scale goes on the child piece and not on the part, so the collider added to the part
    // keeps its size in unscaled units.
    piece.transform().SetLocalScale(extent);
    piece.AddComponent<MeshRenderer>(shape, kStraw).texture = "wood";
    ShotAim& receiver = part.AddComponent<ShotAim>();
    receiver.Monster = root;
    receiver.MonsterModel = model;
    receiver.PartModel = piece;
    return part;
}

void AddBoxPart(Scene& scene, GameObject& model, GameObject& root, const char* name, Vector3 at,
                Vector3 size) {
    AddPart(scene, model, root, name, at, MeshKind::Box, size).AddComponent<BoxCollider>().size =
        size;
}

GameObject& BuildTargetDummy(Scene& scene) {
    GameObject& root = scene.CreateObject(std::string(kTargetDummy));
    root.tag = "monster";

    GameObject& model = scene.CreateObject("monster_v3", &root);
    auto& anim = model.AddComponent<AnimationPlayer>();
    anim.AddState("Idle");
    // These names must match the states that `TargetDummyBehaviour` plays for the hit zones; each
    // runs once for 0.4 s and leads back to "Idle".
    for (const char* pain : {"N_pain_01", "N_pain_02", "N_pain_03", "N_pain_04"})
        anim.AddState(pain, {.length = kFlinchTime, .loop = false, .next = "Idle"});
    // With no next state, death does not lead back to "Idle" as the flinches do.
    anim.AddState("N_DIE", {.length = kDeathTime, .loop = false, .next = {}});
    anim.defaultState = "Idle";

    // A figure 1.8 high standing on the root, facing +Z; its right is +X.
    constexpr float kHeadRadius = 0.14f;
    // The piece is scaled by the diameter, 0.28, while the collider takes the radius, 0.14; the
    // head thus spans 1.54 to 1.82 in height.
    AddPart(scene, model, root, "Bone.063_end", {0, 1.68f, 0}, MeshKind::Sphere,
            Vector3::one() * (2 * kHeadRadius))
        .AddComponent<SphereCollider>()
        .radius = kHeadRadius;
    // The three trunk boxes stack without gap or overlap: legs 0 to 0.88, hips 0.88 to 1.08, spine
    // 1.08 to 1.52. Changing one height means moving its neighbours.
    AddBoxPart(scene, model, root, "Pozvonok", {0, 1.3f, 0}, {0.46f, 0.44f, 0.26f});
    AddBoxPart(scene, model, root, "Bone.001", {0, 0.98f, 0}, {0.4f, 0.2f, 0.24f});
    AddBoxPart(scene, model, root, "Bone.038", {0, 0.44f, 0}, {0.4f, 0.88f, 0.2f});
    // The arms start at 0.25 from the middle, just clear of the spine box, whose half width is
    // 0.23, so the two zones do not overlap.
    AddBoxPart(scene, model, root, "ruka_02", {0.33f, 1.26f, 0}, {0.16f, 0.6f, 0.16f});
    AddBoxPart(scene, model, root, "Bone.031", {-0.33f, 1.26f, 0}, {0.16f, 0.6f, 0.16f});

    GameObject& blip = scene.CreateObject("RadarPoint", &root);
    blip.transform().SetLocalPosition({0, 2.2f, 0});

    auto& health = root.AddComponent<HeathController>();
    health.MonsterModel = model;
    health.RadarPoint = blip;
    health.AmmoBox = {"AmmoBox"};
    health.CoinsBox = {"CoinsBox"};

    auto& behaviour = root.AddComponent<TargetDummyBehaviour>();
    behaviour.model = model;
    return root;
}

}  // namespace

void RegisterTargetDummy(TemplateLibrary& library) {
    library.Register(std::string(kTargetDummy), BuildTargetDummy);
}

}  // namespace drav
