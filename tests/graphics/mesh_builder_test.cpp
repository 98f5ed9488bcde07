/*
 * Builds solids and cards with MeshBuilder and checks the finished MeshData triangle by triangle.
 * The first suite runs one body over a table of closed shapes, where each row holds a function
 * that adds the shape to an already painted builder and a point inside it to measure outward from.
 * The second test carries one builder through two builds: it remembers the vertex count, adds a
 * box, then displaces and recolours from that count on.
 */
#include "platform/graphics/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace drav {
namespace {

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vector3 centre;  // every face of these closed convex shapes points away from it
    // Left as {} where no extent is given; its minimum and maximum are then equal and the bounds
    // check is skipped.
    Bounds bounds;
};

const Quaternion kTilt = Quaternion::Euler(30, 40, 0);

const ShapeCase kShapes[] = {
    {"box",
     [](MeshBuilder& b) {
         b.Box({1, 2, 3}, {2, 4, 6});
     },
     {1, 2, 3},
     {{0, 0, 0}, {2, 4, 6}}},
    {"turned box",
     [](MeshBuilder& b) {
         b.Box({0, 0, 0}, {1, 1, 1}, kTilt);
     },
     {},
     {}},
    {"cylinder",
     [](MeshBuilder& b) {
         b.Frustum({0, -1, 0}, 1, 1, 2, 16);
     },
     {},
     {{-1, -1, -1}, {1, 1, 1}}},
    {"cone",
     [](MeshBuilder& b) {
         b.Frustum({0, 0, 0}, 1, 0, 3, 7, false);
     },
     {0, 1, 0},
     {}},
    {"lying frustum",
     [](MeshBuilder& b) {
         // The quarter turn about X lays the axis along Z, so the shape runs from z = -1 to 1
         // around the origin.
         b.Frustum({0, 0, -1}, 0.5f, 0.3f, 2, 9, true, Quaternion::Euler(90, 0, 0));
     },
     {},
     {}},
    {"ellipsoid",
     [](MeshBuilder& b) {
         b.Ellipsoid({0, 0, 0}, {2, 1, 0.5f}, 6, 12);
     },
     {},
     {{-2, -1, -0.5f}, {2, 1, 0.5f}}},
    {"loft",
     [](MeshBuilder& b) {
         b.Loft({{{0, 0, 0}, 0.3f, 0.2f}, {{0, 1, 0}, 0.5f, 0.4f}, {{0, 2, 0}, 0.2f, 0.2f}}, 8);
     },
     {0, 1, 0},
     {}},
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every shape comes out facing outward whatever order its corners were made in, with a
// colour and unit normal per vertex, and the bounds that culling relies on.
TEST_P(MeshBuilderShapes, FacesOutwardWithColoursAndBounds) {
    MeshBuilder b;
    b.Paint(Color{0.2f, 0.4f, 0.6f}, 0.5f);
    GetParam().build(b);
    MeshData m = b.Build();
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.colors.size(), m.vertexCount());
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    for (const Color& c : m.colors) EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    for (Vector3 n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], p = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(p - a, c - a);
        if (face.magnitude() < 1e-9f) continue;  // the poles of an ellipsoid
        // Points from the inner reference point to the middle of the triangle. On a convex solid
        // an outward face has a positive dot product with it.
        Vector3 mid = (a + p + c) * (1.0f / 3) - GetParam().centre;
        EXPECT_GT(Vector3::Dot(face, mid), 0) << GetParam().name << " triangle " << t / 3;
    }
    const Bounds& want = GetParam().bounds;
    if (want.min != want.max) {
        EXPECT_NEAR(m.bounds.min.x, want.min.x, 1e-4f);
        EXPECT_NEAR(m.bounds.max.y, want.max.y, 1e-4f);
        EXPECT_NEAR(m.bounds.max.z, want.max.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilderShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) {
                             // GoogleTest allows no spaces in parameter names, so "turned box"
                             // becomes "turned_box".
                             std::string n = shape.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// A two-sided card shows a face to each side; displacing renormals from the new faces;
// recolouring touches only what was added since the mark.
TEST(MeshBuilder, CardsDisplacementAndRecolouring) {
    MeshBuilder b;
    b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, true);
    MeshData card = b.Build();
    ASSERT_EQ(card.triangleCount(), 4u);
    int towardMinusZ = 0, towardPlusZ = 0;
    for (std::size_t t = 0; t < card.indices.size(); t += 3) {
        Vector3 a = card.positions[card.indices[t]], p = card.positions[card.indices[t + 1]],
                c = card.positions[card.indices[t + 2]];
        (Vector3::Cross(p - a, c - a).z > 0 ? towardPlusZ : towardMinusZ)++;
    }
    EXPECT_EQ(towardPlusZ, 2);
    EXPECT_EQ(towardMinusZ, 2);

    // Build leaves the builder's contents in place, so this is the card's vertex count and the
    // index of the box's first vertex.
    std::size_t mark = b.vertexCount();
    b.Paint(Color{1, 0, 0}).Box({0, 0, 5}, {1, 1, 1});
    // The box spans y from -0.5 to 0.5. Tripled, it reaches 1.5, above the card's top at 1, so the
    // maximum checked below comes from the displaced box.
    b.Displace(mark, [](Vector3 p, Vector3) { return Vector3{p.x, p.y * 3, p.z}; });
    b.Recolour(mark, [](Vector3, Vector3, Color) { return Color{0, 1, 0}; });
    MeshData m = b.Build();
    EXPECT_NEAR(m.bounds.max.y, 1.5f, 1e-4f);
    // Vertex 0 belongs to the card, which was added before any Paint call and so has the default
    // colour.
    EXPECT_EQ(m.colors[0], (Color{1, 1, 1, 0}));
    EXPECT_EQ(m.colors[mark], (Color{0, 1, 0}));
    for (std::size_t i = mark; i < m.vertexCount(); ++i)
        EXPECT_NEAR(m.normals[i].magnitude(), 1, 1e-4f);
}

}  // namespace
}  // namespace drav
