#pragma once

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace drav::test {

/// A fresh directory for cache files, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("drav-nav-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// Builders of small navigation scenes.
inline GameObject& StaticBox(Scene& s, const std::string& name, Vector3 at, Vector3 size) {
    GameObject& g = s.CreateObject(name);
    g.transform().SetPosition(at);
    g.AddComponent<BoxCollider>().size = size;
    return g;
}

/// A 60 m floor (top at y = 0) with a 20 m wall across the middle, from x −10 to 10.
inline void WalledYard(Scene& s, float wallX = 0) {
    StaticBox(s, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    StaticBox(s, "Wall", {wallX, 1, 0}, {20, 2, 1});
}

/// An engine whose navigation cache lives in a temporary directory.
class NavFixture : public ::testing::Test {
  protected:
    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene& scene() { return engine->scene(); }
    NavMeshService& nav() {
        NavMeshService& n = engine->Service<NavMeshService>();
        n.cacheDirectory = dir.path;
        return n;
    }
    NavMeshAgent& Agent(const std::string& name, Vector3 at) {
        nav();
        GameObject& g = scene().CreateObject(name);
        g.transform().SetPosition(at);
        return g.AddComponent<NavMeshAgent>();
    }
    void Frame(int n = 1) { engine->Run(n, 1.0f / 30.0f); }
};

}  // namespace drav::test
