#include "content/meshes/building_meshes.h"
#include "content/meshes/house_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace drav::content::meshes {
namespace {

struct WallCase {
    const char* name;
    WallStyle style;
    Vector3 size;
    std::size_t maxTriangles;
};

const WallCase kWalls[] = {
    {"brick", WallStyle::Brick, {8, 3.2f, 6}, 6000},
    {"timber", WallStyle::Timber, {9, 3.4f, 6.5f}, 3000},
    {"render", WallStyle::Render, {6, 2.8f, 6}, 2500},
    {"canvas", WallStyle::Canvas, {6, 2.2f, 8}, 2000},
};

class HouseWalls : public ::testing::TestWithParam<WallCase> {};

// Each kind of wall stands on its foot and fills the box it is built for, so its collider
// is what is seen: no face falls short of the box and nothing but the snow drifted at the
// foot (and a tent's guy ropes) reaches far past it; within its triangle budget, and the
// same mesh for the same house.
TEST_P(HouseWalls, FillTheirBoxWithinBudget) {
    const WallCase& c = GetParam();
    const Color paint{0.7f, 0.5f, 0.4f};
    MeshPtr mesh = HouseWallsMesh(c.size, paint, c.style);
    const MeshData& m = *mesh;
    EXPECT_LE(m.triangleCount(), c.maxTriangles);
    EXPECT_EQ(m.colors.size(), m.vertexCount());
    const float reach = c.style == WallStyle::Canvas ? 1.6f : 0.65f;
    EXPECT_NEAR(m.bounds.min.y, 0, 0.05f);
    EXPECT_GE(m.bounds.max.y, c.size.y - 0.05f);
    EXPECT_LE(m.bounds.max.y, c.size.y + 0.2f);
    for (int axis : {0, 2}) {
        float half = (axis == 0 ? c.size.x : c.size.z) / 2;
        float lo = axis == 0 ? m.bounds.min.x : m.bounds.min.z;
        float hi = axis == 0 ? m.bounds.max.x : m.bounds.max.z;
        EXPECT_LE(lo, -half) << "axis " << axis;
        EXPECT_GE(hi, half) << "axis " << axis;
        EXPECT_GE(lo, -half - reach) << "axis " << axis;
        EXPECT_LE(hi, half + reach) << "axis " << axis;
    }
    EXPECT_EQ(HouseWallsMesh(c.size, paint, c.style).get(), mesh.get()) << "built once";
    EXPECT_NE(HouseWallsMesh(c.size + Vector3{1, 0, 0}, paint, c.style).get(), mesh.get());
}

INSTANTIATE_TEST_SUITE_P(Styles, HouseWalls, ::testing::ValuesIn(kWalls),
                         [](const auto& c) { return std::string(c.param.name); });

// The gate's and the watchtower's parts are the size of the boxes they dress: the leaf
// of the gate's leaf box, the pillar of its pillar, the tower's frame round its legs.
TEST(CampAndGateMeshes, AreTheSizeOfTheirColliders) {
    auto extent = [](const MeshData& m) { return m.bounds.max - m.bounds.min; };
    for (float hinge : {-1.0f, 1.0f}) {
        Vector3 leaf = extent(*GateLeafMesh(hinge));
        EXPECT_NEAR(leaf.x, 3.9f, 0.15f);
        EXPECT_NEAR(leaf.y, 3.2f + 0.3f, 0.15f) << "the spikes and the snow over the frame";
        EXPECT_LE(leaf.z, 0.25f);
        const MeshData& pillar = *GatePillarMesh(hinge);
        EXPECT_NEAR(pillar.bounds.min.y, 0, 0.01f);
        EXPECT_GE(pillar.bounds.max.y, 4.0f);
        // The hinge plates are on the side toward the gate's middle.
        EXPECT_GT(hinge > 0 ? pillar.bounds.max.x : -pillar.bounds.min.x, 0.5f);
    }
    EXPECT_NE(GateLeafMesh(1).get(), GateLeafMesh(-1).get());
    const MeshData& frame = *WatchtowerFrameMesh();
    EXPECT_LE(frame.bounds.min.x, -1.75f);
    EXPECT_GE(frame.bounds.max.x, 1.75f);
    EXPECT_NEAR(frame.bounds.min.y, 0, 0.11f);
    Vector3 rail = extent(*WatchtowerRailMesh());
    EXPECT_NEAR(rail.x, 4.3f, 0.2f);
    EXPECT_NEAR(rail.z, 4.3f, 0.2f);
    Vector3 roof = extent(*WatchtowerRoofMesh());
    EXPECT_GT(roof.x, 4.6f);
    EXPECT_GT(roof.z, 4.6f);
}

// The gate's sign stands in for itself from afar with the same board, its face in the tone
// its chevrons and yellow blend into: the mean colour of what faces the road, weighed by
// area, is the stand-in's.
TEST(CampAndGateMeshes, TheSignsStandInIsTheBoardInItsBlendedTone) {
    // The colour seen head-on, averaged over the face inside the frame: at each point the
    // nearest triangle that faces −Z and covers it.
    auto front = [](const MeshData& m) {
        Color sum{0, 0, 0, 0};
        int seen = 0;
        for (float x = -1.4f; x <= 1.4f; x += 0.01f)
            for (float y = -0.14f; y <= 0.14f; y += 0.02f) {
                float nearest = 1e9f;
                Color colour;
                for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            c = m.positions[m.indices[t + 2]];
                    if (Vector3::Cross(b - a, c - a).z > -1e-6f) continue;  // not toward −Z
                    auto side = [&](Vector3 p, Vector3 q) {
                        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
                    };
                    float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
                    bool inside =
                        (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                    float z = (a.z + b.z + c.z) / 3;
                    if (inside && z < nearest) {
                        nearest = z;
                        colour = m.colors[m.indices[t]];
                    }
                }
                if (nearest > 1e8f) continue;
                sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b, 0};
                ++seen;
            }
        return Color{sum.r / seen, sum.g / seen, sum.b / seen, 0};
    };
    const MeshData& near = *GateSignMesh();
    const MeshData& far = *GateSignFarMesh();
    for (int axis = 0; axis < 3; ++axis) {
        auto get = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        EXPECT_NEAR(get(far.bounds.min), get(near.bounds.min), 0.02f) << axis;
        EXPECT_NEAR(get(far.bounds.max), get(near.bounds.max), 0.02f) << axis;
    }
    EXPECT_LT(far.triangleCount(), near.triangleCount());
    Color n = front(near), f = front(far);
    EXPECT_NEAR(n.r, f.r, 0.06f);
    EXPECT_NEAR(n.g, f.g, 0.06f);
    EXPECT_NEAR(n.b, f.b, 0.06f);
}

}  // namespace
}  // namespace drav::content::meshes
