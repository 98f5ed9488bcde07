#pragma once

#include "content/level/level_terrain.h"
#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

#include <memory>
#include <string>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// Colours of the map's materials.
namespace palette {
inline constexpr Color kSnow{0.93f, 0.95f, 1.0f};
inline constexpr Color kConcrete{0.62f, 0.63f, 0.64f};
inline constexpr Color kDarkConcrete{0.42f, 0.43f, 0.45f};
inline constexpr Color kWood{0.48f, 0.34f, 0.22f};
inline constexpr Color kOldWood{0.36f, 0.29f, 0.23f};
inline constexpr Color kMetal{0.55f, 0.57f, 0.6f};
inline constexpr Color kRust{0.55f, 0.33f, 0.2f};
inline constexpr Color kOlive{0.33f, 0.38f, 0.25f};
inline constexpr Color kWarning{0.88f, 0.7f, 0.12f};
inline constexpr Color kRed{0.7f, 0.16f, 0.13f};
inline constexpr Color kWindow{0.95f, 0.8f, 0.45f};
inline constexpr Color kWater{0.16f, 0.3f, 0.38f};
inline constexpr Color kBark{0.4f, 0.3f, 0.22f};
inline constexpr Color kPine{0.18f, 0.33f, 0.25f};
inline constexpr Color kRock{0.5f, 0.51f, 0.55f};
inline constexpr Color kBlack{0.12f, 0.12f, 0.13f};
}  // namespace palette

/// The yaw in degrees of the way from `from` to `to` on the map (0 is north, +Z).
float YawTowards(Vector2 from, Vector2 to);

/// What a piece of scenery looks like: a primitive of a colour, optionally textured.
struct Look {
    MeshKind mesh = MeshKind::Box;
    Color color = Color::white();
    const char* texture = "";
};

/// Small builders for the map's low-poly scenery, so that one wall, post or roof is one
/// line. Positions of top-level pieces are on the ground unless said otherwise; pieces
/// under a parent take local positions.
struct Scenery {
    Scene& scene;
    const LevelGround& ground;

    /// An empty object standing on the ground at (x, z), turned by `yaw` degrees.
    GameObject& Site(std::string name, Vector2 at, float yaw = 0, float sink = 0) const;
    /// A drawn piece under `parent` at a local position, scale and rotation.
    GameObject& Piece(std::string name, GameObject& parent, Look look, Vector3 at, Vector3 scale,
                      Vector3 euler = {}) const;
    /// The same with a box collider of the piece's size: the player and shots stop at it.
    GameObject& Solid(std::string name, GameObject& parent, Look look, Vector3 at, Vector3 scale,
                      Vector3 euler = {}) const;
    /// An undrawn box the player and shots stop at, the size of `scale`: the collider of a
    /// modelled building whose drawn form is finer than its box.
    GameObject& Block(std::string name, GameObject& parent, Vector3 at, Vector3 scale,
                      Vector3 euler = {}) const;
    /// A generated model under `parent` at a local position, turn and scale.
    GameObject& Model(std::string name, GameObject& parent, std::shared_ptr<const MeshData> mesh,
                      Vector3 at = {}, Vector3 euler = {}, Vector3 scale = Vector3::one()) const;
    /// A house: walls built of what `walls.texture` names ("brick", "concrete" render,
    /// "canvas" on poles, else logs) in `walls.color`, stopping the player at their box; a
    /// gabled snowy roof, a door and two lit windows on its front (local −Z).
    GameObject& House(std::string name, Vector2 at, float yaw, Vector3 size, Look walls) const;
    /// A shed open at the front: three solid walls of corrugated metal and a lean-to roof.
    GameObject& Shed(std::string name, Vector2 at, float yaw, Vector3 size) const;
    /// A fir tree of `height` with a solid trunk; the trunk is cut out of the navigation
    /// mesh when `pathObstacle` (the trees near the way, where monsters and the squad walk:
    /// the thousands deep in the forest would only make the mesh heavy).
    GameObject& Fir(Vector2 at, float height, bool pathObstacle = true) const;
    /// A snowy boulder of about `size` metres, sunk into the ground.
    GameObject& Boulder(Vector2 at, float size, float yaw) const;
    /// A warm lamp on a pole under `parent`, lighting `range` metres around it.
    GameObject& Lamp(std::string name, GameObject& parent, Vector3 at, float range) const;
    /// A wooden post with a sign board facing `yaw`.
    GameObject& Signpost(Vector2 at, float yaw) const;
};

}  // namespace drav::content::level
