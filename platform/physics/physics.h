#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

#include <vector>

namespace drav {

class Collider;

/// Queries and settings of the running engine's physics world. Queries see the current
/// state: objects moved, hidden or destroyed earlier in the frame are where they are now.
/// Layer masks have one bit per object layer (0..31).
namespace Physics {

/// Every layer but layer 1: what rays hit unless told otherwise.
inline constexpr int DefaultRaycastLayers = ~(1 << 1);
inline constexpr int AllLayers = ~0;

/// Nearest hit along the ray from `origin` in `direction` (any length but zero), up to
/// `maxDistance` included; infinite when not given. A zero or non-finite direction or a
/// non-finite origin is refused with a diagnostic line and hits nothing.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// The same without the hit record.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider along the ray, each once (its nearest hit), nearest first.
std::vector<RaycastHit> RaycastAll(
    Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
    int layerMask = DefaultRaycastLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// True when something lies on the segment from `start` to `end`; the nearest hit in `hit`.
bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Nearest hit of a sphere of `radius` swept from `origin` along `direction`.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider overlapping the sphere, in no particular order.
std::vector<Collider*> OverlapSphere(
    Vector3 center, float radius, int layerMask = AllLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// World gravity, (0, −9.81, 0) unless changed.
Vector3 gravity();
void SetGravity(Vector3 g);
/// Whether queries with `UseGlobal` report triggers; false unless changed.
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

}  // namespace Physics
}  // namespace drav
