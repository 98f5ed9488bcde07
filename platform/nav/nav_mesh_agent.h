#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav {

class NavMeshService;

/// Walks its object over the scene's navigation mesh on the engine's crowd: give it a
/// destination and each frame (after LateUpdate) it steers round obstacles and other
/// agents and writes its position (and, with `updateRotation`, its heading) to the object.
/// The agent is placed at its object's position on the mesh when first needed; moving the
/// object elsewhere by hand warps it there, keeping its destination. Removed from the crowd
/// with its component (disabled, hidden or destroyed).
class NavMeshAgent : public Component {
  public:
    ~NavMeshAgent() override;

    float speed = 3.5f;           ///< top speed, m/s; 0 stands still at once
    float acceleration = 8.0f;    ///< m/s²
    float angularSpeed = 120.0f;  ///< degrees per second, turning towards the motion
    float stoppingDistance = 0;   ///< stops this far from the destination
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;      ///< keeps the path but stands still
    bool updatePosition = true;  ///< writes the position to the transform
    bool updateRotation = true;  ///< turns the transform towards the motion

    /// Asks for a path to the nearest point of the mesh near `target` (within 2 m across and
    /// twice the agent's height up or down). False, with a diagnostic line, when the target
    /// is not finite or not near the mesh, or when the agent is not on the mesh. Called every
    /// frame with a target on the move, it slides the path's end rather than replanning.
    bool SetDestination(Vector3 target);
    /// The destination on the mesh (the agent's position when it has none).
    Vector3 destination() const;
    /// Moves the agent to the mesh point nearest `position` at once; clears its path.
    bool Warp(Vector3 position);
    /// Forgets the destination.
    void ResetPath();

    /// Distance along the path to the destination; 0 without a path.
    float remainingDistance() const;
    /// Current velocity in world space.
    Vector3 velocity() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    /// The agent's position on the mesh.
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshService;
    NavMeshService* service_ = nullptr;
    int slot_ = -1;  // crowd agent index, -1 while not placed
    bool wantsPlacement_ = false;
    Vector3 destination_;
    Vector3 planned_;      // destination of the last full path request
    int plannedWith_ = 0;  // tiles in the mesh then: with more since, a path is planned anew
    bool hasDestination_ = false;
    Vector3 lastWritten_;  // position written to the transform by the last update
    bool warnedPlace_ = false, warnedDestination_ = false;  // one line per run of refusals
};

}  // namespace drav
