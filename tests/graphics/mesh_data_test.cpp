/*
 * Checks the triangle meshes made for primitive shapes and for height fields, along with the
 * sampling of height fields. Primitives are tested for winding, unit normals and agreement with
 * PrimitiveBounds, at full and at low detail. Height fields start from Flat, get a few samples
 * raised or lowered, and are then sampled directly or meshed at some step; the expected counts,
 * heights and errors follow from which samples that step keeps.
 */
#include "platform/graphics/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav {
namespace {

struct PrimitiveCase {
    const char* name;
    MeshKind kind;
    MeshDetail detail = MeshDetail::Full;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, IsWellFormedAndFacesOutward) {
    MeshData m = BuildPrimitiveMesh(GetParam().kind, GetParam().detail);
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    for (Vector3 n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    // Ends the test on a bad index, because the loop below uses the indices to read positions and
    // normals.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
        // Outward: the face normal agrees with the vertex normal and, for these shapes
        // centred on the origin, points away from the centre.
        EXPECT_GT(Vector3::Dot(face, m.normals[m.indices[t]]), 0) << "triangle " << t / 3;
        // In a flat sheet through the origin the sum of three corners lies in the sheet itself, so
        // the dot product would be 0 whichever way it faces.
        if (GetParam().kind != MeshKind::Plane) {
            EXPECT_GT(Vector3::Dot(face, a + b + c), 0) << "triangle " << t / 3;
        }
    }
    // Culling trusts PrimitiveBounds: it must hold the mesh, and be exact for full detail.
    Bounds expected = PrimitiveBounds(GetParam().kind);
    // Slack on each side: positive while the mesh stays inside the promised box, negative where it
    // pokes out. PrimitiveBounds takes no detail level, so a low form is held against the same box
    // and may fall short of it but not reach past it.
    const float lo[3] = {m.bounds.min.x - expected.min.x, m.bounds.min.y - expected.min.y,
                         m.bounds.min.z - expected.min.z};
    const float hi[3] = {expected.max.x - m.bounds.max.x, expected.max.y - m.bounds.max.y,
                         expected.max.z - m.bounds.max.z};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(lo[i], -1e-4f);
        EXPECT_GE(hi[i], -1e-4f);
        if (GetParam().detail == MeshDetail::Full) {
            EXPECT_NEAR(lo[i], 0, 1e-4f);
            EXPECT_NEAR(hi[i], 0, 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshTest,
    ::testing::Values(PrimitiveCase{"Box", MeshKind::Box},
                      PrimitiveCase{"Cylinder", MeshKind::Cylinder},
                      PrimitiveCase{"Capsule", MeshKind::Capsule},
                      PrimitiveCase{"Sphere", MeshKind::Sphere},
                      PrimitiveCase{"Plane", MeshKind::Plane},
                      PrimitiveCase{"LowCylinder", MeshKind::Cylinder, MeshDetail::Low},
                      PrimitiveCase{"LowCapsule", MeshKind::Capsule, MeshDetail::Low},
                      PrimitiveCase{"LowSphere", MeshKind::Sphere, MeshDetail::Low}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PrimitiveMesh, LowDetailIsCheaper) {
    for (MeshKind k : {MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Sphere})
        EXPECT_LE(BuildPrimitiveMesh(k, MeshDetail::Low).triangleCount() * 2,
                  BuildPrimitiveMesh(k, MeshDetail::Full).triangleCount());
}

TEST(PrimitiveMesh, SphereAndCapsuleKeepTheirRadius) {
    for (Vector3 p : BuildPrimitiveMesh(MeshKind::Sphere).positions)
        EXPECT_NEAR(p.magnitude(), 0.5f, 1e-4f);
    for (Vector3 p : BuildPrimitiveMesh(MeshKind::Capsule).positions) {
        // Height of the nearest point on the capsule's inner axis, which runs from y = -0.5 to
        // 0.5. For a vertex at y = 1 it is 0.5, leaving a distance of 0.5; beside the axis it is
        // the vertex's own height, so only the sideways distance counts.
        float axisY = std::fabs(p.y) > 0.5f ? (p.y > 0 ? 0.5f : -0.5f) : p.y;
        EXPECT_NEAR((p - Vector3{0, axisY, 0}).magnitude(), 0.5f, 1e-4f);
    }
}

HeightField Ramp() {
    // 3 × 3 samples over 10 × 10 m rising 1 m per sample towards +X.
    HeightField f = HeightField::Flat(3, 3, {10, 0, 10});
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) f.At(x, z) = static_cast<float>(x);
    return f;
}

TEST(HeightField, SamplesBilinearlyAndClampsAtTheEdge) {
    HeightField f = Ramp();
    // Samples stand 5 m apart, so x = 2.5 is halfway between heights 0 and 1 and gives 0.5.
    // Outside the field, x = -3 and x = 14 take the edge heights 0 and 2.
    struct {
        float x, z, h;
    } cases[] = {{0, 0, 0}, {5, 5, 1}, {2.5f, 7, 0.5f}, {10, 10, 2}, {-3, 4, 0}, {14, 4, 2}};
    for (auto c : cases) EXPECT_NEAR(f.SampleHeight(c.x, c.z), c.h, 1e-5f) << c.x << "," << c.z;
    Vector3 n = f.SampleNormal(5, 5);
    EXPECT_LT(n.x, 0);  // the slope rises towards +X, so the normal leans back to −X
    EXPECT_NEAR(n.z, 0, 1e-5f);
    EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
}

TEST(HeightField, InvalidFieldsSampleFlatAndBuildNothing) {
    HeightField f = Ramp();
    // Leaves 8 heights for 3 × 3 samples. The whole ramp gives 1 at (5, 5), so the 0 expected
    // below can't be mistaken for a normal reading.
    f.heights.pop_back();
    EXPECT_FALSE(f.isValid());
    EXPECT_EQ(f.SampleHeight(5, 5), 0);
    EXPECT_EQ(BuildHeightFieldMesh(f).vertexCount(), 0u);
}

TEST(HeightField, MeshFollowsTheSamplesAndCoarsensWithStep) {
    HeightField f = HeightField::Flat(9, 5, {80, 0, 40});
    // Column 4 and row 2 are both even, so a step of 2 keeps this sample and the coarse mesh still
    // peaks at 3.
    f.At(4, 2) = 3;
    MeshData full = BuildHeightFieldMesh(f, 1);
    EXPECT_EQ(full.vertexCount(), 45u);
    EXPECT_EQ(full.triangleCount(), 8u * 4u * 2u);
    EXPECT_NEAR(full.bounds.max.y, 3, 1e-5f);
    EXPECT_NEAR(full.bounds.max.x, 80, 1e-4f);
    for (std::size_t t = 0; t < full.indices.size(); t += 3) {
        Vector3 a = full.positions[full.indices[t]];
        Vector3 face = Vector3::Cross(full.positions[full.indices[t + 1]] - a,
                                      full.positions[full.indices[t + 2]] - a);
        EXPECT_GT(face.y, 0);  // terrain faces up
    }
    MeshData coarse = BuildHeightFieldMesh(f, 2);
    EXPECT_EQ(coarse.vertexCount(), 5u * 3u);  // edges are kept: 0,2,4,6,8 × 0,2,4
    EXPECT_NEAR(coarse.bounds.max.y, 3, 1e-5f);
}

// A coarser step strays by the bumps it steps over, and next to a bump it keeps by the
// slope it spreads; the skirt hangs its depth below every edge sample, facing out of the
// tile, and the surface is unchanged.
TEST(HeightField, CoarserStepsSayHowFarTheyStrayAndSkirtsHangFromTheEdges) {
    HeightField f = HeightField::Flat(9, 5, {80, 0, 40});
    struct Case {
        int x, z;
        float bump;
        int step;
        float error;
    };
    // A bump on a skipped sample is missed by its full height: (3, 1) at step 2 gives 3, and a dip
    // of -2 gives 2. A kept bump errs at its neighbours, which are really 0: at step 2 the one
    // halfway down the slope reads 1.5, and at step 4 a bump of 2 still reads 1.5 a quarter of the
    // way down.
    for (const Case& c : {Case{4, 2, 3, 1, 0}, Case{4, 2, 3, 2, 1.5f}, Case{3, 1, 3, 2, 3},
                          Case{3, 2, -2, 2, 2}, Case{4, 2, 3, 4, 3}, Case{4, 4, 2, 4, 1.5f}}) {
        HeightField g = f;
        g.At(c.x, c.z) = c.bump;
        EXPECT_NEAR(HeightFieldStepError(g, c.step), c.error, 1e-5f)
            << c.x << "," << c.z << " step " << c.step;
    }
    // Both indices are odd, so step 2 passes over this bump and the surface lies flat at 0. The
    // lowest point is then the skirt's, at -1.5.
    f.At(3, 1) = 3;
    const MeshData bare = BuildHeightFieldMesh(f, 2), skirted = BuildHeightFieldMesh(f, 2, 1.5f);
    // Step 2 leaves 5 × 3 samples. Each edge has its own row of hanging vertices, so the four tile
    // corners count twice, making 16. An edge of n corners has n - 1 gaps with two triangles each,
    // hence (16 - 4) × 2 = 24 more triangles.
    const std::size_t edgeCorners = 2 * 5 + 2 * 3;
    ASSERT_EQ(skirted.vertexCount(), bare.vertexCount() + edgeCorners);
    EXPECT_EQ(skirted.triangleCount(), bare.triangleCount() + 2 * (edgeCorners - 4));
    // The surface's indices come first and unchanged, which lets the last loop start at the
    // skirt's first triangle.
    for (std::size_t i = 0; i < bare.indices.size(); ++i)
        EXPECT_EQ(skirted.indices[i], bare.indices[i]);
    EXPECT_NEAR(skirted.bounds.min.y, -1.5f, 1e-5f);
    const Vector3 middle{40, 0, 20};
    for (std::size_t t = bare.indices.size(); t < skirted.indices.size(); t += 3) {
        Vector3 a = skirted.positions[skirted.indices[t]];
        Vector3 face = Vector3::Cross(skirted.positions[skirted.indices[t + 1]] - a,
                                      skirted.positions[skirted.indices[t + 2]] - a);
        Vector3 out = a - middle;
        // Height is dropped so that only the sideways direction away from the tile's middle
        // counts.
        out.y = 0;
        EXPECT_GT(Vector3::Dot(face, out), 0) << "skirt triangle " << t / 3 << " faces in";
        EXPECT_NEAR(face.y, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace drav
