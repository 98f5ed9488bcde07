/*
 * Lets a physics test build a small world in a few lines and advance it by hand. GoogleTest
 * constructs a new fixture object per test, so scene objects do not carry over from one test to
 * the next. Tests place shapes with the helpers, then either query at once or step time with
 * Frame.
 */
#pragma once

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {

/// A fresh engine with an empty scene, and helpers to put colliders into it.
class PhysicsFixture : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene() { return engine.scene(); }
    PhysicsWorld& world() { return engine.Service<PhysicsWorld>(); }

    // The position is the box's centre, so a box at z = 10 with depth 2 has its near face at 9.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject& g = scene().CreateObject(name);
        g.layer = layer;
        g.transform().SetPosition(position);
        g.AddComponent<BoxCollider>().size = size;
        return g;
    }
    GameObject& Sphere(const std::string& name, Vector3 position, float radius) {
        GameObject& g = scene().CreateObject(name);
        g.transform().SetPosition(position);
        g.AddComponent<SphereCollider>().radius = radius;
        return g;
    }
    /// A flat floor, 200 m square, top face at y = 0.
    GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }
    // Sixty steps make one simulated second.
    void Frame(int n = 1) { engine.Run(n, 1.0f / 60.0f); }
};

}  // namespace drav::test
