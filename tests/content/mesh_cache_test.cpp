#include "content/meshes/mesh_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace drav::content::meshes {
namespace {

// Each key's model is built once however many loading threads ask for it at the same
// moment, every asker gets that one model, and another key gets its own.
TEST(MeshCache, BuildsEachKeyOnceAcrossThreads) {
    MeshCache<int> cache;
    std::atomic<int> built{0};
    auto build = [&] {
        ++built;
        return std::make_shared<const MeshData>();
    };
    constexpr int kThreads = 8;
    std::vector<std::shared_ptr<const MeshData>> got(kThreads * 2);
    std::vector<std::thread> askers;
    for (int t = 0; t < kThreads; ++t)
        askers.emplace_back([&, t] {
            got[static_cast<std::size_t>(t * 2)] = cache.Get(1, build);
            got[static_cast<std::size_t>(t * 2 + 1)] = cache.Get(2, build);
        });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(built, 2);
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_TRUE(got[i]);
        EXPECT_EQ(got[i], got[i % 2]) << i;
    }
    EXPECT_NE(got[0], got[1]);
}

}  // namespace
}  // namespace drav::content::meshes
