#include "content/meshes/camp_meshes.h"
#include "content/meshes/house_meshes.h"
#include "content/meshes/scenery_meshes.h"
#include "content/meshes/weapon_meshes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace drav::content::meshes {
namespace {

struct ModelCase {
    const char* name;
    const MeshPtr& (*mesh)();
    std::size_t maxTriangles;  // what a phone can afford for as many copies as the map has
    Vector3 minSize, maxSize;  // the bounds' extent the map's placement assumes
};

const ModelCase kModels[] = {
    {"pine", PineMesh, 1200, {0.6f, 0.95f, 0.6f}, {1.0f, 1.05f, 1.0f}},
    {"pine_far", PineImpostorMesh, 80, {0.6f, 0.9f, 0.6f}, {1.0f, 1.05f, 1.0f}},
    {"rock", RockMesh, 400, {0.8f, 0.5f, 0.8f}, {1.4f, 1.4f, 1.4f}},
    {"roof", GableRoofMesh, 200, {1.0f, 1.0f, 1.0f}, {1.3f, 1.4f, 1.3f}},
    {"front", HouseFrontMesh, 600, {5.0f, 2.0f, 0.3f}, {6.5f, 2.5f, 1.0f}},
    {"cloud", CloudMesh, 400, {0.8f, 0.2f, 0.8f}, {1.4f, 1.2f, 1.4f}},
    {"lantern", LanternMesh, 200, {0.2f, 1.8f, 0.2f}, {0.4f, 2.1f, 0.4f}},
    {"helicopter", HelicopterBodyMesh, 1500, {2.5f, 3.0f, 10.0f}, {3.2f, 4.5f, 12.0f}},
    {"main_rotor", MainRotorMesh, 200, {11.0f, 11.0f, 0.3f}, {12.0f, 12.0f, 0.5f}},
    {"tail_rotor", TailRotorMesh, 100, {0.15f, 2.0f, 0.15f}, {0.4f, 2.3f, 0.4f}},
    {"generator", GeneratorMesh, 400, {1.5f, 1.2f, 0.9f}, {1.8f, 1.7f, 1.2f}},
    {"glove", GloveMesh, 1200, {0.05f, 0.1f, 0.1f}, {0.4f, 0.4f, 0.4f}},
    {"flash", MuzzleFlashMesh, 80, {0.05f, 0.05f, 0.1f}, {0.4f, 0.4f, 0.4f}},
    {"sandbags", SandbagWallMesh, 900, {1.75f, 0.55f, 0.75f}, {1.9f, 0.7f, 0.85f}},
    {"key_post", KeyPostMesh, 250, {0.55f, 1.8f, 0.2f}, {0.65f, 1.95f, 0.35f}},
    {"key", KeyMesh, 160, {0.1f, 0.15f, 0.01f}, {0.2f, 0.25f, 0.05f}},
    {"telephone", FieldTelephoneMesh, 500, {0.5f, 0.55f, 0.35f}, {0.7f, 0.65f, 2.0f}},
    {"fuel_drum", FuelDrumMesh, 450, {0.58f, 0.88f, 0.58f}, {0.64f, 0.96f, 0.64f}},
    {"school", SchoolMesh, 3500, {10.3f, 3.6f, 8.3f}, {11.6f, 3.7f, 9.6f}},
};

class ModelMeshes : public ::testing::TestWithParam<ModelCase> {};

// Every model is coloured per vertex, within its triangle budget, and of the size the map
// scales it by; indices stay inside the vertices.
TEST_P(ModelMeshes, ColouredWithinBudgetAndToSize) {
    const MeshData& m = *GetParam().mesh();
    ASSERT_GT(m.triangleCount(), 0u);
    EXPECT_LE(m.triangleCount(), GetParam().maxTriangles);
    EXPECT_EQ(m.colors.size(), m.vertexCount());
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    Vector3 size = m.bounds.max - m.bounds.min;
    EXPECT_GE(size.x, GetParam().minSize.x);
    EXPECT_GE(size.y, GetParam().minSize.y);
    EXPECT_GE(size.z, GetParam().minSize.z);
    EXPECT_LE(size.x, GetParam().maxSize.x);
    EXPECT_LE(size.y, GetParam().maxSize.y);
    EXPECT_LE(size.z, GetParam().maxSize.z);
    EXPECT_EQ(GetParam().mesh().get(), &m) << "built once and shared";
}

INSTANTIATE_TEST_SUITE_P(Models, ModelMeshes, ::testing::ValuesIn(kModels),
                         [](const auto& model) { return std::string(model.param.name); });

// The lit parts glow and the rest does not: windows and the lamp's glass shine, the
// boulder is plain stone and snow.
TEST(ModelMeshes, OnlyLightsGlow) {
    auto glows = [](const MeshData& m) {
        for (const Color& c : m.colors)
            if (c.a > 0.5f) return true;
        return false;
    };
    EXPECT_TRUE(glows(*HouseFrontMesh()));
    EXPECT_TRUE(glows(*LanternMesh()));
    EXPECT_TRUE(glows(*MuzzleFlashMesh()));
    EXPECT_FALSE(glows(*RockMesh()));
    EXPECT_FALSE(glows(*PineMesh()));
}

// Each weapon in hand has its own silhouette: no two long guns and no two pistol families
// share their outline, a long gun's muzzle is at the front of its model, and a pistol's
// slide sits on its frame.
TEST(WeaponMeshes, EachHasItsOwnSilhouette) {
    std::set<std::tuple<int, int, int>> outlines;
    auto outline = [](const MeshData& m) {
        Vector3 s = m.bounds.max - m.bounds.min;
        return std::tuple{static_cast<int>(s.x * 1000), static_cast<int>(s.y * 1000),
                          static_cast<int>(s.z * 1000)};
    };
    for (int k = 0; k <= static_cast<int>(LongGunKind::M1014); ++k) {
        auto kind = static_cast<LongGunKind>(k);
        const MeshData& gun = *LongGunMesh(kind);
        EXPECT_TRUE(outlines.insert(outline(gun)).second) << "long gun " << k;
        EXPECT_NEAR(LongGunMuzzle(kind).z, gun.bounds.max.z, 0.06f) << "long gun " << k;
        EXPECT_GT(gun.bounds.max.z - gun.bounds.min.z, 0.35f) << "long gun " << k;
    }
    for (int k = 0; k <= static_cast<int>(PistolKind::Deagle); ++k) {
        auto kind = static_cast<PistolKind>(k);
        const MeshData& frame = *PistolFrameMesh(kind);
        const MeshData& slide = *PistolSlideMesh(kind);
        EXPECT_TRUE(outlines.insert(outline(slide)).second) << "pistol " << k;
        EXPECT_LT(frame.bounds.min.y, -0.1f) << "the grip hangs below, pistol " << k;
        EXPECT_LT(slide.bounds.max.z - slide.bounds.min.z, 0.32f) << "pistol " << k;
    }
}

}  // namespace
}  // namespace drav::content::meshes
