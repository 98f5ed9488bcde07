#include "content/level/level_map.h"
#include "content/level/level_terrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav::content::level {
namespace {

// The ground the map is sampled into: built once, it is the same for every case.
const LevelGround& Ground() {
    static const LevelGround ground;
    return ground;
}

// The start in the camp and the checkpoint stand on the ground as the game puts the player there.
TEST(LevelPlaces, ThePlayersPlacementsStandOnTheGround) {
    struct Case {
        const char* what;
        Vector3 placement;
    } cases[] = {{"start in the camp", kPlayerStart}, {"checkpoint", kCheckpoint}};
    for (const Case& c : cases) {
        float ground = Ground().At(c.placement.x, c.placement.z);
        EXPECT_NEAR(c.placement.y - kPlayerStandHeight, ground, 0.05f) << c.what;
    }
}

// Every place a builder puts something on is level, and no place lies in the river.
TEST(LevelPlaces, PlacesAreLevelAndDry) {
    for (const FlatGround& f : FlatPlaces()) {
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f}) {
                Vector2 at = f.centre + Vector2{dx, dz} * f.radius;
                EXPECT_GT(Ground().NormalAt(at.x, at.y).y, 0.995f)
                    << f.centre.x << ", " << f.centre.y;
            }
        EXPECT_GT(Ground().At(f.centre.x, f.centre.y), kWaterLevel + 0.3f)
            << f.centre.x << ", " << f.centre.y;
    }
}

// The river runs below its banks, deep enough to drown in under the bridge, and the
// bridge's ends meet the ground without a step the player cannot climb.
TEST(LevelPlaces, TheBridgeCrossesTheRiver) {
    float middle = RiverX(kBridgeZ);
    EXPECT_LT(Ground().At(middle, kBridgeZ), kWaterLevel - 3);
    for (float side : {-1.0f, 1.0f}) {
        float end = middle + side * (kBridgeHalfLength + 4);
        EXPECT_NEAR(Ground().At(end, kBridgeZ), kBridgeDeckHeight, 0.35f) << side;
    }
}

// The opening shot's stands look over the map from above, not from inside a hill, and
// the way through the level stays on the map.
TEST(LevelPlaces, TheOpeningShotStandsAboveTheHills) {
    for (Vector3 stand : {kIntroStand1, kIntroStand2})
        EXPECT_GT(stand.y - Ground().At(stand.x, stand.z), 25);
    for (Vector2 p : RouteThroughLevel()) {
        EXPECT_GT(p.x, kMapMin);
        EXPECT_LT(p.x, kMapMax);
        EXPECT_GT(p.y, kMapMin);
        EXPECT_LT(p.y, kMapMax);
    }
}

}  // namespace
}  // namespace drav::content::level
