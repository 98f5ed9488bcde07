#include "content/level/story_props.h"

#include "content/level/level_map.h"
#include "content/level/level_places.h"
#include "content/level/scenery.h"
#include "content/meshes/mesh_noise.h"
#include "content/meshes/prop_meshes.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <cmath>

namespace drav::content::level {

namespace {

constexpr float kTrackPiece = 4;  // metres of prints in one piece

// A point `along` metres down the way's leg `leg`, `across` metres to its right.
Vector2 OnLeg(std::size_t leg, float along, float across) {
    const auto& route = RouteThroughLevel();
    Vector2 a = route[leg], b = route[leg + 1];
    Vector2 dir = (b - a).normalized();
    Vector2 right{dir.y, -dir.x};
    return a + dir * along + right * across;
}

float LegYaw(std::size_t leg) {
    const auto& route = RouteThroughLevel();
    return YawTowards(route[leg], route[leg + 1]);
}

float LegLength(std::size_t leg) {
    const auto& route = RouteThroughLevel();
    return Vector2::Distance(route[leg], route[leg + 1]);
}

// Boot prints the whole length of a leg a little to the right of its middle, with gaps
// where the wind has filled them in.
void BootTrail(std::vector<StoryPropSpot>& out, std::size_t leg, float across) {
    float length = LegLength(leg);
    int piece = 0;
    for (float d = 6; d + kTrackPiece < length - 6; d += kTrackPiece, ++piece) {
        Vector2 at = OnLeg(leg, d, across);
        if (meshes::Noise3({at.x * 0.03f, 0, at.y * 0.03f}, 71) < -0.45f) continue;
        out.push_back({StoryProp::BootTracks, at, LegYaw(leg)});
    }
}

// A creature's tracks crossing a leg from its left to its right, `reach` metres each side.
void ClawCrossing(std::vector<StoryPropSpot>& out, std::size_t leg, float along, float reach,
                  float slant) {
    float yaw = LegYaw(leg) + 90 + slant;
    Vector2 dir{std::sin(yaw * Mathf::Deg2Rad), std::cos(yaw * Mathf::Deg2Rad)};
    Vector2 centre = OnLeg(leg, along, 0);
    for (float d = -reach; d < reach; d += kTrackPiece)
        out.push_back({StoryProp::ClawTracks, centre + dir * d, yaw});
}

}  // namespace

const std::vector<StoryPropSpot>& StoryPropSpots() {
    static const std::vector<StoryPropSpot> spots = [] {
        std::vector<StoryPropSpot> out;
        // The lost team walked from the camp past the generators, and later from the
        // village down to the post.
        for (std::size_t leg = 0; leg < 4; ++leg) BootTrail(out, leg, 1.4f);
        for (std::size_t leg : {11u, 12u}) BootTrail(out, leg, -1.3f);
        // Something crossed their way, more than once.
        ClawCrossing(out, 2, 60, 20, 25);
        ClawCrossing(out, 4, 90, 24, -30);
        ClawCrossing(out, 8, 150, 20, 15);
        ClawCrossing(out, 11, 300, 24, -20);
        ClawCrossing(out, 12, 250, 20, 35);
        // Where it caught up with them.
        out.push_back({StoryProp::Gear, OnLeg(4, 96, 4.5f), LegYaw(4) + 130});
        out.push_back({StoryProp::Gear, OnLeg(11, 306, -5), LegYaw(11) - 60});
        out.push_back({StoryProp::Gear, OnLeg(12, 258, 4.5f), LegYaw(12) + 20});
        // Their supplies, left where they were set down, and the fires they sat at.
        const Vector2 camp{kPlayerStart.x, kPlayerStart.z};
        out.push_back({StoryProp::Crates, camp + Vector2{4, -20}, 80});
        out.push_back({StoryProp::Crates, OnLeg(5, 25, -7), LegYaw(5) + 90});
        out.push_back({StoryProp::Crates, OnLeg(7, 40, 8), LegYaw(7) - 80});
        out.push_back({StoryProp::Crates, OnLeg(12, LegLength(12) - 40, 8), LegYaw(12)});
        out.push_back({StoryProp::Campfire, camp + Vector2{-8, 8}, 0});
        out.push_back({StoryProp::Campfire, OnLeg(11, LegLength(11) - 30, 9), 40});
        out.push_back({StoryProp::Campfire, OnLeg(7, 60, -9), 110});
        return out;
    }();
    return spots;
}

void PlaceStoryProps(const Scenery& s) {
    for (const StoryPropSpot& spot : StoryPropSpots()) {
        meshes::MeshPtr mesh;
        const char* name = "";
        switch (spot.kind) {
            case StoryProp::BootTracks:
                mesh = meshes::BootTracksMesh(), name = "Boot_Tracks";
                break;
            case StoryProp::ClawTracks:
                mesh = meshes::ClawTracksMesh(), name = "Claw_Tracks";
                break;
            case StoryProp::Gear:
                mesh = meshes::AbandonedGearMesh(), name = "Dropped_Gear";
                break;
            case StoryProp::Crates:
                mesh = meshes::SupplyCratesMesh(), name = "Supply_Crates";
                break;
            case StoryProp::Campfire:
                mesh = meshes::CampfireMesh(), name = "Cold_Fire";
                break;
        }
        GameObject& prop = s.Site(name, spot.at, spot.yaw);
        bool track = spot.kind == StoryProp::BootTracks || spot.kind == StoryProp::ClawTracks;
        if (track || spot.kind == StoryProp::Gear) {
            // Prints follow the slope under them, a hair above the snow.
            float yaw = spot.yaw * Mathf::Deg2Rad;
            Vector2 fwd{std::sin(yaw), std::cos(yaw)}, right{fwd.y, -fwd.x};
            Vector2 end = spot.at + fwd * kTrackPiece;
            float rise = s.ground.At(end.x, end.y) - s.ground.At(spot.at.x, spot.at.y);
            Vector2 l = spot.at + fwd * 2 - right * 0.6f, r = spot.at + fwd * 2 + right * 0.6f;
            float tilt = s.ground.At(r.x, r.y) - s.ground.At(l.x, l.y);
            prop.transform().SetEulerAngles({-std::atan2(rise, kTrackPiece) * Mathf::Rad2Deg,
                                             spot.yaw, std::atan2(tilt, 1.2f) * Mathf::Rad2Deg});
            prop.transform().Translate({0, 0.04f, 0}, true);
        }
        auto& look = prop.AddComponent<MeshRenderer>();
        look.SetMesh(std::move(mesh));
        look.castShadows = !track;
    }
}

}  // namespace drav::content::level
