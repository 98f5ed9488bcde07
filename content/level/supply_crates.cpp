/*
 * Works out where ammunition boxes stand from the route and the generator sheds, then places one
 * on the ground at each spot. The sheds' pairs come first, then single boxes along the way, then
 * the groups at the route's last two places. Boxes are numbered in that order, so changing it
 * renames them.
 */
#include "content/level/supply_crates.h"

#include "combat/add_ammo.h"
#include "content/level/level_map.h"
#include "content/level/level_places.h"
#include "content/level/level_terrain.h"
#include "content/templates/pickups.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template_library.h"

#include <cmath>
#include <string>

namespace drav::content::level {

namespace {

constexpr float kAtShedDoor = 12;   // metres out of a shed's door, toward the way in
constexpr float kBeforePlace = 10;  // metres before a place of the route, on its approach
constexpr float kApart = 1.2f;      // metres between crates that stand together

Vector2 Toward(Vector2 from, Vector2 to, float metres) {
    return from + (to - from).normalized() * metres;
}

}  // namespace

std::vector<Vector2> SupplyCrateSpots() {
    const std::vector<Vector2>& route = RouteThroughLevel();
    std::vector<Vector2> spots;
    auto together = [&spots](Vector2 at, Vector2 facing, int count) {
        const Vector2 along = (facing - at).normalized();
        const Vector2 side{along.y, -along.x};
        // The offsets are centred on the spot, across the line to `facing`: two crates stand at
        // -0.6 and +0.6 m, three at -1.2, 0 and +1.2 m.
        for (int i = 0; i < count; ++i)
            spots.push_back(at + side * (kApart * (static_cast<float>(i) -
                                                   0.5f * static_cast<float>(count - 1))));
    };
    // The sheds open toward the place before them on the route.
    for (std::size_t i = 0; i < kGenerators.size(); ++i) {
        // Route place `i` is the one before shed `i`, so the generators and the route must keep
        // the same order.
        const Vector2 shed = kGenerators[i], before = route[i];
        together(Toward(shed, before, kAtShedDoor), before, 2);
    }
    const float bridgeX = RiverX(kBridgeZ);
    // The post and the pad must stay the route's last two places; with fewer than two, these
    // unsigned indices would wrap.
    const std::size_t post = route.size() - 2, pad = route.size() - 1;
    for (std::size_t i = kGenerators.size() + 1; i < post; ++i) {
        // Both tests must hold, so a place level with the bridge in Z but farther off along X
        // still gets its crate.
        if (std::fabs(route[i].y - kBridgeZ) < 1 &&
            std::fabs(route[i].x - bridgeX) < kBridgeHalfLength + 20)
            continue;  // a bridge end: its approach is the deck
        spots.push_back(Toward(route[i], route[i - 1], kBeforePlace));
    }
    together(Toward(route[post], route[post - 1], kBeforePlace), route[post - 1], 2);
    together(Toward(route[pad], route[post], kBeforePlace), route[post], 3);
    return spots;
}

std::vector<GameObject*> BuildSupplyCrates(Scene& scene, const LevelGround& ground,
                                           GameObject& player, GameObject& ui) {
    std::vector<GameObject*> crates;
    const TemplateLibrary& templates = Engine::Current().templates();
    int n = 0;
    for (Vector2 at : SupplyCrateSpots()) {
        GameObject* crate =
            templates.Instantiate(scene, kAmmoBox, ground.On(at.x, at.y), Quaternion::identity());
        // A box that could not be made is skipped before `n` grows, so the names stay consecutive
        // and the result can be shorter than the list of spots.
        if (!crate) continue;
        crate->name = "Ammo_Supply_" + std::to_string(++n);
        if (auto* box = crate->GetComponent<AddAmmo>()) {
            box->NoDestroy = true;
            box->Player = &player;
            box->UIControl = &ui;
        }
        crates.push_back(crate);
    }
    return crates;
}

}  // namespace drav::content::level
