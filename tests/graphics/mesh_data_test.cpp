#include "platform/graphics/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav {
namespace {

struct PrimitiveCase {
    const char* name;
    MeshKind kind;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, IsWellFormedAndFacesOutward) {
    MeshData m = BuildPrimitiveMesh(GetParam().kind);
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    for (Vector3 n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
        // Outward: the face normal agrees with the vertex normal and, for these shapes
        // centred on the origin, points away from the centre.
        EXPECT_GT(Vector3::Dot(face, m.normals[m.indices[t]]), 0) << "triangle " << t / 3;
        if (GetParam().kind != MeshKind::Plane) {
            EXPECT_GT(Vector3::Dot(face, a + b + c), 0) << "triangle " << t / 3;
        }
    }
    Bounds expected = PrimitiveBounds(GetParam().kind);
    for (float d : {m.bounds.min.x - expected.min.x, m.bounds.min.y - expected.min.y,
                    m.bounds.max.x - expected.max.x, m.bounds.max.z - expected.max.z})
        EXPECT_NEAR(d, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{"Box", MeshKind::Box},
                                           PrimitiveCase{"Cylinder", MeshKind::Cylinder},
                                           PrimitiveCase{"Capsule", MeshKind::Capsule},
                                           PrimitiveCase{"Sphere", MeshKind::Sphere},
                                           PrimitiveCase{"Plane", MeshKind::Plane}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrimitiveMesh, SphereAndCapsuleKeepTheirRadius) {
    for (Vector3 p : BuildPrimitiveMesh(MeshKind::Sphere).positions) EXPECT_NEAR(p.magnitude(), 0.5f, 1e-4f);
    for (Vector3 p : BuildPrimitiveMesh(MeshKind::Capsule).positions) {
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
    f.heights.pop_back();
    EXPECT_FALSE(f.isValid());
    EXPECT_EQ(f.SampleHeight(5, 5), 0);
    EXPECT_EQ(BuildHeightFieldMesh(f).vertexCount(), 0u);
}

TEST(HeightField, MeshFollowsTheSamplesAndCoarsensWithStep) {
    HeightField f = HeightField::Flat(9, 5, {80, 0, 40});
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

}  // namespace
}  // namespace drav
