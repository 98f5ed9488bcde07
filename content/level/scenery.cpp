/*
 * Turns short calls into scene objects for the map's props and buildings. `Site` makes a root at
 * the sampled ground height, and `Piece`, `Block` and `Model` hang children under a parent in its
 * local space. The larger builders combine these, often keeping the drawn shape and the collider
 * on separate children so that each has its own size. The scene and the ground are held by
 * reference, so both must outlive the `Scenery` that uses them.
 */
#include "content/level/scenery.h"

#include "content/meshes/building_meshes.h"
#include "content/meshes/house_meshes.h"
#include "content/meshes/scenery_meshes.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/scene.h"

#include <cmath>
#include <string_view>

namespace drav::content::level {

using namespace palette;

// The east difference goes first into atan2, so that zero lies along +Z and the angle grows toward
// +X: from (0, 0) to (5, 0) gives 90, and to (0, -5) gives 180.
float YawTowards(Vector2 from, Vector2 to) {
    return std::atan2(to.x - from.x, to.y - from.y) * Mathf::Rad2Deg;
}

GameObject& Scenery::Site(std::string name, Vector2 at, float yaw, float sink) const {
    GameObject& o = scene.CreateObject(std::move(name));
    // The map's `at.y` is world Z. The negative lift buries the origin, so a child at local height
    // 0 starts `sink` metres under the ground sampled at this one point.
    o.transform().SetPosition(ground.On(at.x, at.y, -sink));
    o.transform().SetEulerAngles({0, yaw, 0});
    return o;
}

GameObject& Scenery::Piece(std::string name, GameObject& parent, Look look, Vector3 at,
                           Vector3 scale, Vector3 euler) const {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>(look.mesh, look.color);
    r.texture = look.texture;
    return o;
}

GameObject& Scenery::Solid(std::string name, GameObject& parent, Look look, Vector3 at,
                           Vector3 scale, Vector3 euler) const {
    GameObject& o = Piece(std::move(name), parent, look, at, scale, euler);
    o.AddComponent<BoxCollider>();  // the unit box, scaled with the piece
    return o;
}

GameObject& Scenery::Block(std::string name, GameObject& parent, Vector3 at, Vector3 scale,
                           Vector3 euler) const {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<BoxCollider>();
    return o;
}

// Turn comes before scale here, while `Piece`, `Solid` and `Block` take scale first; both are
// Vector3, so swapped arguments still compile.
GameObject& Scenery::Model(std::string name, GameObject& parent,
                           std::shared_ptr<const MeshData> mesh, Vector3 at, Vector3 euler,
                           Vector3 scale) const {
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>().SetMesh(std::move(mesh));
    return o;
}

GameObject& Scenery::House(std::string name, Vector2 at, float yaw, Vector3 size,
                           Look walls) const {
    // The sink leaves 0.3 m of wall below the sampled height to cover ground that falls away under
    // a corner; walls 3 m high therefore end 2.7 m above it.
    GameObject& h = Site(std::move(name), at, yaw, 0.3f);
    Block("Walls", h, {0, size.y / 2, 0}, size);
    // The walls' material picks how they are built: brick, render over brick, canvas on
    // poles, or logs.
    std::string_view kind = walls.texture;
    // Only the texture and colour of `walls` are read, its mesh is ignored, and a texture name not
    // listed here gives timber.
    meshes::WallStyle style = kind == "brick"      ? meshes::WallStyle::Brick
                              : kind == "concrete" ? meshes::WallStyle::Render
                              : kind == "canvas"   ? meshes::WallStyle::Canvas
                                                   : meshes::WallStyle::Timber;
    Model("Shell", h, meshes::HouseWallsMesh(size, walls.color, style));
    // A gabled roof of snow (of canvas over a tent) 2.2 m above the walls, and the front with its
    // door and windows.
    GameObject& roof = scene.CreateObject("Roof", &h);
    roof.transform().SetLocalPosition({0, size.y, 0});
    roof.transform().SetLocalScale({size.x, 2.2f, size.z});
    roof.AddComponent<MeshRenderer>().SetMesh(
        style == meshes::WallStyle::Canvas ? meshes::TentRoofMesh() : meshes::GableRoofMesh());
    GameObject& front = scene.CreateObject("Door", &h);
    front.transform().SetLocalPosition({0, 0, -size.z / 2});
    auto& face = front.AddComponent<MeshRenderer>();
    face.SetMesh(meshes::HouseFrontMesh());
    face.castShadows = false;
    GameObject& panes = scene.CreateObject("Glass", &front);
    auto& glass = panes.AddComponent<MeshRenderer>();
    glass.SetMesh(meshes::HouseWindowGlassMesh());
    glass.color = Color{0.6f, 0.72f, 0.85f, 0.35f};  // see-through over the lit room
    glass.castShadows = false;
    return h;
}

GameObject& Scenery::Shed(std::string name, Vector2 at, float yaw, Vector3 size) const {
    GameObject& s = Site(std::move(name), at, yaw, 0.1f);
    // Centred 0.05 m up and 0.3 m thick, the floor tops out at 0.2 m, which is 0.1 m above the
    // ground after the sink. It reaches 1 m past the walls on each side.
    Block("Floor", s, {0, 0.05f, 0}, {size.x + 2, 0.3f, size.z + 2});
    Block("Back", s, {0, size.y / 2, size.z / 2}, {size.x, size.y, 0.2f});
    for (float side : {-1.0f, 1.0f})
        Block("Side", s, {side * size.x / 2, size.y / 2, 0}, {0.2f, size.y, size.z});
    // The model is built for the usual 7 by 5 m shed and stretched to other sizes.
    Model("Shell", s, meshes::GeneratorShedMesh(), {}, {}, {size.x / 7, size.y / 3.4f, size.z / 5});
    return s;
}

GameObject& Scenery::Fir(Vector2 at, float height, bool pathObstacle) const {
    // The turn is worked out from the position, so a tree stands the same way on each load: at
    // (10, 20) it is 590 modulo 360, or 230 degrees.
    GameObject& tree = Site("Tree", at, std::fmod(at.x * 37.0f + at.y * 11.0f, 360.0f), 0.2f);
    tree.transform().SetLocalScale(Vector3::one() * height);
    tree.AddComponent<MeshRenderer>().SetMesh(meshes::PineMesh(), meshes::PineImpostorMesh());
    GameObject& trunk = scene.CreateObject("Trunk", &tree);
    // The trunk's numbers are fractions of the tree's height, as the parent is scaled by it: 0.3
    // is 3.6 m up a 12 m tree.
    trunk.transform().SetLocalPosition({0, 0.3f, 0});
    auto& body = trunk.AddComponent<CapsuleCollider>();  // 0.3 m wide at a 12 m tree's foot
    body.radius = 0.025f;
    body.height = 0.6f;
    body.navMeshStatic = pathObstacle;
    return tree;
}

GameObject& Scenery::Boulder(Vector2 at, float size, float yaw) const {
    GameObject& rock = Site("Rock", at, yaw, size * 0.3f);
    GameObject& stone = scene.CreateObject("Stone", &rock);
    // The lift undoes the sink and adds 0.05 of the size: a 2 m boulder is sunk 0.6 m and raised
    // 0.7 m, so the stone's origin lies 0.1 m above the ground.
    stone.transform().SetLocalPosition({0, size * 0.35f, 0});
    stone.transform().SetLocalScale({size * 1.3f, size * 0.8f, size});
    stone.AddComponent<MeshRenderer>().SetMesh(meshes::RockMesh());
    stone.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    return rock;
}

GameObject& Scenery::Lamp(std::string name, GameObject& parent, Vector3 at, float range) const {
    GameObject& lamp = scene.CreateObject(std::move(name), &parent);
    lamp.transform().SetLocalPosition(at);
    auto& post = lamp.AddComponent<MeshRenderer>();
    post.SetMesh(meshes::LanternMesh());
    post.castShadows = false;
    GameObject& glow = scene.CreateObject("Light", &lamp);
    glow.transform().SetLocalPosition({0, 1.75f, 0});
    auto& light = glow.AddComponent<Light>(LightType::Point);
    light.color = {1.0f, 0.62f, 0.3f};
    light.intensity = 1.6f;
    light.range = range;
    return lamp;
}

GameObject& Scenery::Signpost(Vector2 at, float yaw) const {
    GameObject& sign = Site("Signpost", at, yaw);
    Solid("Post", sign, {MeshKind::Box, kOldWood, "wood"}, {0, 1.1f, 0}, {0.15f, 2.2f, 0.15f});
    // Only the post has a collider. The board's back, at -0.07, lies just inside the post's front
    // face at -0.075, so no gap shows between them.
    Piece("Board", sign, {MeshKind::Box, kWood, "wood"}, {0, 1.9f, -0.1f}, {1.4f, 0.5f, 0.06f});
    return sign;
}

}  // namespace drav::content::level
