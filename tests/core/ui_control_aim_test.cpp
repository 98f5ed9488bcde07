#include "core/ui_control.h"
#include "tests/core/hub_fixture.h"

#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace drav {
namespace {

/// A hub whose five rays start side by side at x = -8, -4, 0, 4, 8 and look down +Z.
/// The fifth origin is turned a quarter right and its direction given as local -X, so
/// it too looks down +Z once turned into the world.
struct AimLevel : test::HubLevel<UIControl> {
    std::array<float, 5> lanes{-8, -4, 0, 4, 8};

    AimLevel() {
        Scene& s = engine.scene();
        Ref<GameObject>* origins[] = {&hub.see_target, &hub.see_target2, &hub.see_target3,
                                      &hub.see_target4, &hub.see_target5};
        for (int n = 0; n < 5; ++n) {
            GameObject& o = s.CreateObject("see_target" + std::to_string(n + 1));
            o.transform().SetPosition({lanes[static_cast<std::size_t>(n)], 0, 0});
            *origins[n] = &o;
            hub.tester.push_back(Vector3::forward());
        }
        hub.see_target5->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
        hub.tester[4] = Vector3(-2, 0, 0);  // its length does not matter
    }

    /// A box one unit across whose near face is `distance` ahead of ray `ray` (1 to 5).
    GameObject& Box(int ray, float distance, const char* tag = "monster") {
        GameObject& box = engine.scene().CreateObject(std::string(tag) + std::to_string(ray));
        box.tag = tag;
        box.AddComponent<BoxCollider>();
        box.transform().SetPosition({lanes[static_cast<std::size_t>(ray - 1)], 0, distance + 0.5f});
        return box;
    }

    /// A monster ball whose nearest point is `distance` ahead of ray `ray`.
    GameObject& Ball(int ray, float distance) {
        GameObject& ball = engine.scene().CreateObject("ball" + std::to_string(ray));
        ball.tag = "monster";
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.transform().SetPosition(
            {lanes[static_cast<std::size_t>(ray - 1)], 0, distance + 0.5f});
        return ball;
    }

    std::array<bool, 5> Seen() const { return {hub.see, hub.see2, hub.see3, hub.see4, hub.see5}; }
    std::array<float, 5> Hold() const {
        return {hub.AutoTargets, hub.AutoTargets2, hub.AutoTargets3, hub.AutoTargets4,
                hub.AutoTargets5};
    }
};

TEST(HubAim, HigherNumberedRayDecidesBetweenTwoMonsters) {
    AimLevel level;
    GameObject& second = level.Box(2, 10);
    GameObject& fifth = level.Box(5, 30);
    level.Frames(1, 0.1f);
    EXPECT_EQ(level.hub.Monster_selected, &fifth);
    EXPECT_EQ(level.Seen(), (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(level.Hold(), (std::array<float, 5>{0, 2, 0, 0, 2}));

    fifth.SetActive(false);  // ray 5 now looks into the sky and keeps its hold
    level.Frames(1, 0.1f);
    EXPECT_EQ(level.hub.Monster_selected, &second);
    EXPECT_TRUE(level.hub.see5);
}

TEST(HubAim, ReachIsFiftyIncluded) {
    struct Case {
        float distance;
        bool selected;
    };
    for (const Case c : {Case{49, true}, Case{50, true}, Case{50.01f, false}, Case{80, false}}) {
        AimLevel level;
        GameObject& monster = level.Ball(3, c.distance);
        level.Frames(1, 0.1f);
        EXPECT_EQ(level.hub.see3, c.selected) << c.distance;
        EXPECT_EQ(level.hub.Monster_selected == &monster, c.selected) << c.distance;
        EXPECT_NEAR(level.hub.hit3.distance, c.distance, 1e-3f);
    }
}

TEST(HubAim, SkyKeepsTheSelectionAndOtherHitsRunItDown) {
    AimLevel level;
    GameObject& monster = level.Box(1, 10);
    GameObject& wall = level.Box(1, 5, "Untagged");
    wall.SetActive(false);
    level.Frames(1, 0.5f);
    ASSERT_EQ(level.hub.Monster_selected, &monster);

    monster.SetActive(false);  // slipped out of the crosshair toward the sky
    level.Frames(10, 0.5f);
    EXPECT_TRUE(level.hub.see);
    EXPECT_EQ(level.hub.AutoTargets, 2.0f);
    EXPECT_EQ(level.hub.Monster_selected, &monster);

    wall.SetActive(true);  // now the ray meets something that is not a monster
    const float holds[] = {1.5f, 1, 0.5f, 0};
    for (float hold : holds) {
        level.Frames(1, 0.5f);
        EXPECT_EQ(level.hub.AutoTargets, hold);
        EXPECT_TRUE(level.hub.see) << "hold " << hold;
        EXPECT_EQ(level.hub.Monster_selected, &monster);
    }
    level.Frames(1, 0.5f);  // below 0: the ray lets go and nothing else holds
    EXPECT_FALSE(level.hub.see);
    EXPECT_EQ(level.hub.AutoTargets, 0.0f);
    EXPECT_EQ(level.hub.Monster_selected, nullptr);
}

TEST(HubAim, FarMonsterRunsTheHoldDownLikeAWall) {
    AimLevel level;
    GameObject& near = level.Box(4, 20);
    level.Frames(1, 0.5f);
    near.SetActive(false);
    level.Box(4, 60);
    level.Frames(1, 0.5f);
    EXPECT_EQ(level.hub.AutoTargets4, 1.5f);
    EXPECT_EQ(level.hub.Monster_selected, &near);
}

TEST(HubAim, RaysIgnoreLayerOneAndOnlyTheFirstRayLogs) {
    AimLevel level;
    level.Box(1, 10).layer = 1;
    level.Box(2, 10);
    Log::Capture capture;
    level.Frames(1, 0.1f);
    EXPECT_FALSE(level.hub.see);
    EXPECT_TRUE(level.hub.see2);
    EXPECT_FALSE(capture.Contains("See true"));

    level.Box(1, 12);  // behind the layer-1 box, on an ordinary layer
    level.Frames(1, 0.1f);
    EXPECT_TRUE(level.hub.see);
    EXPECT_NEAR(level.hub.hit.distance, 12, 1e-3f);
    EXPECT_TRUE(capture.Contains("See true"));
}

}  // namespace
}  // namespace drav
