#include "content/level/scenery.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/scene.h"

#include <cmath>

namespace drav::content::level {

using namespace palette;

float YawTowards(Vector2 from, Vector2 to) {
    return std::atan2(to.x - from.x, to.y - from.y) * Mathf::Rad2Deg;
}

GameObject& Scenery::Site(std::string name, Vector2 at, float yaw, float sink) const {
    GameObject& o = scene.CreateObject(std::move(name));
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

GameObject& Scenery::House(std::string name, Vector2 at, float yaw, Vector3 size,
                           Look walls) const {
    GameObject& h = Site(std::move(name), at, yaw, 0.3f);
    Solid("Walls", h, walls, {0, size.y / 2, 0}, size);
    // Two roof slabs meeting at the ridge, 2.2 m above the walls.
    float half = size.x / 2 + 0.4f;
    float slab = std::sqrt(half * half + 2.2f * 2.2f);
    float tilt = std::atan2(2.2f, half) * Mathf::Rad2Deg;
    Look roof{MeshKind::Box, kSnow, "snow"};
    for (float side : {-1.0f, 1.0f})
        Piece("Roof", h, roof, {side * half / 2, size.y + 1.1f, 0}, {slab, 0.25f, size.z + 0.8f},
              {0, 0, -side * tilt});
    Piece("Door", h, {MeshKind::Box, kOldWood, "wood"}, {0, 1.05f, -size.z / 2 - 0.05f},
          {1.1f, 2.1f, 0.12f});
    for (float side : {-1.0f, 1.0f})
        Piece("Window", h, {MeshKind::Box, kWindow},
              {side * size.x * 0.3f, size.y * 0.6f, -size.z / 2 - 0.05f}, {1.0f, 0.9f, 0.1f});
    return h;
}

GameObject& Scenery::Shed(std::string name, Vector2 at, float yaw, Vector3 size) const {
    GameObject& s = Site(std::move(name), at, yaw, 0.1f);
    Look metal{MeshKind::Box, kMetal, "metal"};
    Solid("Floor", s, {MeshKind::Box, kDarkConcrete, "concrete"}, {0, 0.05f, 0},
          {size.x + 2, 0.3f, size.z + 2});
    Solid("Back", s, metal, {0, size.y / 2, size.z / 2}, {size.x, size.y, 0.2f});
    for (float side : {-1.0f, 1.0f})
        Solid("Side", s, metal, {side * size.x / 2, size.y / 2, 0}, {0.2f, size.y, size.z});
    Piece("Roof", s, {MeshKind::Box, kSnow, "snow"}, {0, size.y + 0.15f, 0},
          {size.x + 0.8f, 0.3f, size.z + 0.8f}, {-6, 0, 0});
    return s;
}

GameObject& Scenery::Fir(Vector2 at, float height) const {
    GameObject& tree = Site("Tree", at, 0, 0.2f);
    GameObject& trunk = Piece("Trunk", tree, {MeshKind::Cylinder, kBark, "bark"},
                              {0, height * 0.3f, 0}, {0.4f, height * 0.3f, 0.4f});
    auto& body = trunk.AddComponent<CapsuleCollider>();
    body.radius = 0.5f;
    body.height = 2;
    // Two tiers of needles, wide below and narrow on top, with snow on the top one.
    Piece("Crown", tree, {MeshKind::Capsule, kPine}, {0, height * 0.5f, 0},
          {height * 0.5f, height * 0.24f, height * 0.5f});
    Piece("Crown", tree, {MeshKind::Capsule, kPine}, {0, height * 0.8f, 0},
          {height * 0.3f, height * 0.18f, height * 0.3f});
    Piece("Snowcap", tree, {MeshKind::Sphere, kSnow, "snow"}, {0, height * 0.97f, 0},
          {height * 0.16f, height * 0.1f, height * 0.16f});
    return tree;
}

GameObject& Scenery::Boulder(Vector2 at, float size, float yaw) const {
    GameObject& rock = Site("Rock", at, yaw, size * 0.3f);
    GameObject& stone = Piece("Stone", rock, {MeshKind::Sphere, kRock, "concrete"},
                              {0, size * 0.35f, 0}, {size * 1.3f, size * 0.8f, size});
    stone.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    Piece("Snow", rock, {MeshKind::Sphere, kSnow, "snow"}, {0, size * 0.62f, 0},
          {size * 1.0f, size * 0.35f, size * 0.8f});
    return rock;
}

GameObject& Scenery::Signpost(Vector2 at, float yaw) const {
    GameObject& sign = Site("Signpost", at, yaw);
    Solid("Post", sign, {MeshKind::Box, kOldWood, "wood"}, {0, 1.1f, 0}, {0.15f, 2.2f, 0.15f});
    Piece("Board", sign, {MeshKind::Box, kWood, "wood"}, {0, 1.9f, -0.1f}, {1.4f, 0.5f, 0.06f});
    return sign;
}

}  // namespace drav::content::level
