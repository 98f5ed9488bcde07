#include "content/menu/menu_figures.h"

#include "content/meshes/character_meshes.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <string>

namespace drav::content::menu {

namespace {

constexpr Color kTrousers{0.36f, 0.38f, 0.3f};
constexpr Color kSkin{0.5f, 0.54f, 0.47f};
constexpr Color kFlesh{0.45f, 0.2f, 0.2f};
constexpr Color kClaw{0.2f, 0.18f, 0.16f};
constexpr Color kEyes{1.0f, 0.15f, 0.1f};
constexpr Color kRags{0.3f, 0.28f, 0.25f};

// One part of a figure: `mesh` in the unit frame of the primitive it stands for, at `at`
// with `size`, turned by `euler`.
void Part(Scene& scene, GameObject& holder, const char* name, const meshes::MeshPtr& mesh,
          Color colour, Vector3 at, Vector3 size, Vector3 euler = {}) {
    GameObject& g = scene.CreateObject(name, &holder);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalEulerAngles(euler);
    g.transform().SetLocalScale(size);
    auto& look = g.AddComponent<MeshRenderer>();
    look.SetMesh(mesh);
    look.color = colour;
}

void Creature(Scene& scene, GameObject& holder, const char* name, Color colour, Vector3 at,
              Vector3 size, Vector3 euler = {}) {
    if (const meshes::MeshPtr* mesh = meshes::CreaturePart(name))
        Part(scene, holder, name, *mesh, colour, at, size, euler);
}

}  // namespace

void AddSoldierFigure(Scene& scene, GameObject& holder, Color jacket, bool aiming) {
    auto soldier = [&](const char* name, Color tint, Vector3 at, Vector3 size, Vector3 euler = {}) {
        meshes::SoldierPiece piece = meshes::SoldierPart(name);
        if (piece.mesh)
            Part(scene, holder, name, *piece.mesh, piece.tinted ? tint : Color::white(), at, size,
                 euler);
    };
    // The squad's figure, part for part: legs, jacket, arms and the head in its helmet.
    for (float side : {1.0f, -1.0f})
        soldier(side > 0 ? "LegR" : "LegL", kTrousers, {0.09f * side, 0.45f, 0},
                {0.17f, 0.9f, 0.22f});
    soldier("Jacket", jacket, {0, 1.2f, 0}, {0.46f, 0.6f, 0.28f});
    if (aiming)  // from the shoulder straight ahead, the glove at the front
        soldier("ArmR", jacket, {0.24f, 1.42f, 0.32f}, {0.13f, 0.55f, 0.13f}, {-90, 0, 0});
    else
        soldier("ArmR", jacket, {0.3f, 1.2f, 0.1f}, {0.13f, 0.55f, 0.13f});
    soldier("ArmL", jacket, {-0.3f, 1.2f, 0.1f}, {0.13f, 0.55f, 0.13f});
    soldier("HeadModel", Color::white(), {0, 1.66f, 0}, Vector3::one() * 0.26f);
}

void AddCreatureFigure(Scene& scene, GameObject& holder) {
    // The creature's parts on the joints its motions turn, named and placed as the
    // monster's hit zones carry them: head forward of the hips, the back bowed under a
    // hump, arms hanging to the knees. Each joint holds its part in a "_piece" node.
    auto joint = [&](const char* name, Vector3 at) -> GameObject& {
        GameObject& zone = scene.CreateObject(name, &holder);
        zone.transform().SetLocalPosition(at);
        return scene.CreateObject(std::string(name) + "_piece", &zone);
    };
    GameObject& head = joint("Bone.063_end", {0, 1.72f, 0.16f});
    Creature(scene, head, "Skull", kSkin, {0, 0.02f, 0}, {0.32f, 0.36f, 0.34f});
    Creature(scene, head, "Jaw", kFlesh, {0, -0.13f, 0.08f}, {0.2f, 0.08f, 0.16f}, {20, 0, 0});
    for (float side : {1.0f, -1.0f})
        Creature(scene, head, side > 0 ? "EyeR" : "EyeL", kEyes, {0.07f * side, 0.05f, 0.15f},
                 Vector3::one() * 0.05f);
    GameObject& spine = joint("Pozvonok", {0, 1.32f, 0.06f});
    Creature(scene, spine, "Chest", kSkin, {}, {0.5f, 0.48f, 0.3f}, {18, 0, 0});
    Creature(scene, spine, "Wound", kFlesh, {0.08f, 0.04f, 0.14f}, {0.16f, 0.2f, 0.04f},
             {18, 0, 0});
    Creature(scene, spine, "Hump", kSkin, {0, 0.16f, -0.1f}, {0.42f, 0.3f, 0.3f});
    GameObject& hips = joint("Bone.001", {0, 0.98f, 0});
    Creature(scene, hips, "Rags", kRags, {}, {0.44f, 0.24f, 0.28f});
    GameObject& legs = joint("Bone.038", {0, 0.45f, 0});
    for (float side : {1.0f, -1.0f}) {
        Creature(scene, legs, side > 0 ? "LegR" : "LegL", kSkin, {0.11f * side, 0.02f, 0},
                 {0.16f, 0.44f, 0.16f}, {-8, 0, 0});
        Creature(scene, legs, side > 0 ? "FootR" : "FootL", kClaw, {0.11f * side, -0.42f, 0.07f},
                 {0.14f, 0.06f, 0.26f});
    }
    for (float side : {1.0f, -1.0f}) {
        GameObject& arm = joint(side > 0 ? "ruka_02" : "Bone.031", {0.34f * side, 1.18f, 0.14f});
        Creature(scene, arm, "Arm", kSkin, {}, {0.13f, 0.37f, 0.13f}, {-15, 0, 0});
        Creature(scene, arm, "Claws", kClaw, {0, -0.4f, 0.1f}, {0.12f, 0.14f, 0.08f}, {-30, 0, 0});
    }
}

}  // namespace drav::content::menu
