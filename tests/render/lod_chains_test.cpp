#include "platform/render/lod_chains.h"
#include "platform/graphics/mesh_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace drav::render {
namespace {

std::shared_ptr<const MeshData> Ball(int segments) {
    MeshBuilder b;
    b.Paint({0.5f, 0.5f, 0.5f, 0}).Ellipsoid({0, 0, 0}, {1, 1, 1}, segments / 2, segments);
    return std::make_shared<const MeshData>(b.Build());
}

// Made aside or at once, a mesh gets the same forms; made aside, it is drawn in full until
// they are ready, and a forgotten mesh is made again when it comes back.
TEST(LodChains, FormsMadeAsideMatchThoseMadeAtOnce) {
    const auto ball = Ball(24);
    LodChains atOnce, aside(true);
    const MeshLodChain* direct = atOnce.Find(ball, 1);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(aside.Find(ball, 1), nullptr);
    const MeshLodChain* later = nullptr;
    for (int frame = 2; !later && frame < 20000; ++frame) {  // a few seconds at most
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        later = aside.Find(ball, frame);
    }
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->views.size(), direct->views.size());
    for (std::size_t i = 0; i < direct->views.size(); ++i) {
        EXPECT_EQ(later->views[i].error, direct->views[i].error);
        EXPECT_EQ(later->views[i].mesh->indices, direct->views[i].mesh->indices);
    }
    EXPECT_EQ(later->shadow.mesh->indices, direct->shadow.mesh->indices);
    const std::size_t forms = direct->views.size();
    atOnce.Forget(2);
    const MeshLodChain* again = atOnce.Find(ball, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->views.size(), forms);
}

}  // namespace
}  // namespace drav::render
