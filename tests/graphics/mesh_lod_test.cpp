#include "platform/graphics/mesh_lod.h"
#include "platform/graphics/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace drav {
namespace {

std::shared_ptr<const MeshData> Keep(const MeshBuilder& b) {
    return std::make_shared<const MeshData>(b.Build());
}

// A trail of flat, round prints 0.4 m apart, alternately dark and light, as the snow shows
// them: a mesh of many small separate parts that a simplifier likes to fold away.
std::shared_ptr<const MeshData> Prints(int count) {
    auto m = std::make_shared<MeshData>();
    constexpr int kRim = 6;
    for (int i = 0; i < count; ++i) {
        const Color shade = i % 2 ? Color{0.6f, 0.65f, 0.7f, 0} : Color{0.8f, 0.85f, 0.9f, 0};
        const Vector3 centre{0, 0, 0.4f * static_cast<float>(i)};
        const auto first = static_cast<std::uint32_t>(m->positions.size());
        for (int k = -1; k < kRim; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / kRim;
            m->positions.push_back(
                k < 0 ? centre : centre + Vector3{0.1f * std::cos(a), 0, 0.14f * std::sin(a)});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({});
            m->colors.push_back(shade);
        }
        for (std::uint32_t k = 0; k < kRim; ++k) {
            const std::uint32_t a = first + 1 + k, b = first + 1 + (k + 1) % kRim;
            // Clockwise seen from above: the cross product of the edges points up.
            if (Vector3::Cross(m->positions[b] - m->positions[first],
                               m->positions[a] - m->positions[first])
                    .y > 0)
                m->indices.insert(m->indices.end(), {first, b, a});
            else
                m->indices.insert(m->indices.end(), {first, a, b});
        }
    }
    m->UpdateBounds();
    return m;
}

// A round, smooth body with a flat-shaded box on it in another colour.
std::shared_ptr<const MeshData> Figure() {
    MeshBuilder b;
    b.Paint({0.3f, 0.4f, 0.2f, 0}).Ellipsoid({0, 1, 0}, {0.4f, 0.8f, 0.3f}, 12, 16);
    b.Paint({0.2f, 0.2f, 0.2f, 0}).Box({0, 1.2f, 0.35f}, {0.3f, 0.4f, 0.1f});
    return Keep(b);
}

// The prints of `form` (the parts of the trail some triangle still covers), by centre.
std::set<int> PrintsLeft(const MeshData& form) {
    std::set<int> left;
    for (std::uint32_t i : form.indices)
        left.insert(static_cast<int>(std::lround(form.positions[i].z / 0.4f)));
    return left;
}

TEST(MeshLod, FormsGetCoarserAndSayHowFarTheyStray) {
    for (const auto& mesh : {Prints(20), Figure()}) {
        MeshLodChain chain = BuildMeshLodChain(mesh);
        ASSERT_FALSE(chain.views.empty());
        EXPECT_EQ(chain.views[0].mesh, mesh);
        EXPECT_EQ(chain.views[0].error, 0);
        ASSERT_GE(chain.views.size(), 2u) << "nothing simpler was made";
        for (std::size_t i = 1; i < chain.views.size(); ++i) {
            const MeshData& form = *chain.views[i].mesh;
            EXPECT_LE(form.triangleCount() * 10, chain.views[i - 1].mesh->triangleCount() * 7);
            EXPECT_GT(chain.views[i].error, 0);
            // Placed and culled as the full mesh.
            EXPECT_EQ(form.bounds.min, mesh->bounds.min);
            EXPECT_EQ(form.bounds.max, mesh->bounds.max);
            // Every corner is one of the full mesh's, with its normal and colour: the
            // form is shaded and painted as the mesh is.
            ASSERT_EQ(form.colors.size(), form.vertexCount());
            for (std::size_t v = 0; v < form.vertexCount(); ++v) {
                bool found = false;
                for (std::size_t w = 0; w < mesh->vertexCount() && !found; ++w)
                    found = mesh->positions[w] == form.positions[v] &&
                            mesh->normals[w] == form.normals[v] &&
                            mesh->colors[w] == form.colors[v];
                EXPECT_TRUE(found) << "form " << i << " corner " << v;
            }
        }
        EXPECT_LE(chain.shadow.mesh->triangleCount(), mesh->triangleCount());
        EXPECT_LE(chain.shadow.error, 0.08f);  // about a texel of the sun's map
    }
}

TEST(MeshLod, AFormThatDropsAPrintStraysAtLeastToTheNextOne) {
    const auto trail = Prints(20);
    MeshLodChain chain = BuildMeshLodChain(trail);
    for (const MeshLod& form : chain.views) {
        if (PrintsLeft(*form.mesh).size() == 20) continue;
        // A missing print is noticed from its middle: the nearest print of its shade is two
        // steps away.
        EXPECT_GE(form.error, 0.6f) << form.mesh->triangleCount() << " triangles";
    }
}

TEST(MeshLod, TheCoarsestFormWithinTheAllowanceIsDrawn) {
    MeshLodChain chain = BuildMeshLodChain(Figure());
    ASSERT_GE(chain.views.size(), 3u);
    const float first = chain.views[1].error, last = chain.views.back().error;
    struct Case {
        float scale, allowed;
        const MeshLod* expected;
    };
    for (const Case& c : {
             Case{1, 0, &chain.views.front()},              // nothing may stray
             Case{1, first * 0.99f, &chain.views.front()},  // not even the first form
             Case{1, last, &chain.views.back()},
             Case{0.5f, last * 0.5f, &chain.views.back()},  // half as large on screen
             Case{2, last, nullptr},                        // twice as large: not the last
         }) {
        const MeshLod& got = chain.ViewFor(c.scale, c.allowed);
        EXPECT_LE(got.error * c.scale, std::max(c.allowed, 0.0f));
        if (c.expected)
            EXPECT_EQ(&got, c.expected) << c.scale << " " << c.allowed;
        else
            EXPECT_NE(&got, &chain.views.back());
    }
}

}  // namespace
}  // namespace drav
