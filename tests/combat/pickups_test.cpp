/*
 * Tests how ammunition and coin boxes react to the player's distance, to time and to the hub they
 * report to. A test places a box, moves the player along the X axis and runs frames; the box then
 * grants its content and disappears, offers a code to the hub, withdraws it, or expires. The typed
 * tests run once for each hub class, and the last test joins the chain from a monster's death to
 * the collected drops.
 */
#include "content/templates/pickups.h"
#include "combat/add_ammo.h"
#include "combat/heath_controller.h"
#include "content/templates/target_dummy.h"
#include "tests/core/interaction_level.h"

#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <string>

namespace drav {
namespace {

// Reads the object's own active flag, whatever its parents' state; the reference must not be
// empty.
bool Shown(const Ref<GameObject>& obj) { return obj.get()->activeSelf(); }

// The pickups hand their code to whichever hub class the object "UI" carries.
template <class Hub>
class Pickup : public ::testing::Test {
  protected:
    // Built inside the tests rather than by the fixture, so table cases can each start with a new
    // level.
    struct Level : test::InteractionLevel<Hub> {
        /// A copy of `box` at `distance` along +X from the player, at the origin.
        AddAmmo& Place(std::string_view box, float distance, std::string name) {
            // The names go through "this" and "template" because the base class depends on Hub,
            // and the compiler cannot look inside it before Hub is known.
            GameObject* copy = this->engine.templates().Instantiate(
                this->engine.scene(), box, {distance, 0, 0}, Quaternion::identity());
            copy->name = std::move(name);
            return *copy->template GetComponent<AddAmmo>();
        }
        void MovePlayerTo(float x) { this->hub.player.get()->transform().SetPosition({x, 0, 0}); }
        bool Present(const char* name) { return this->engine.scene().Find(name) != nullptr; }
    };
};
using HubClasses = ::testing::Types<UIControl, UIControl_Online>;
TYPED_TEST_SUITE(Pickup, HubClasses);

TYPED_TEST(Pickup, ReachIsBelowFiveAndTheLetGoRingIsStrictlyBetweenFiveAndFiveAndAHalf) {
    struct Case {
        float distance;
        bool taken;  // ammunition granted and the box gone
        bool letGo;  // pending code cleared and the take button hidden
    };
    // Exactly 5 and exactly 5.5 belong to neither zone: the box stays, and so do the pending code
    // and the button. At 5.01 the code is cleared although the box is not taken.
    const Case cases[] = {{0, true, false},     {4.99f, true, false}, {5, false, false},
                          {5.01f, false, true}, {5.49f, false, true}, {5.5f, false, false},
                          {8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        typename TestFixture::Level level;
        auto& h = level.hub;
        h.Pistol = true;
        level.Place(kAmmoBox, c.distance, "Ammo_5");
        // A nonzero code set beforehand separates "cleared" from "never set".
        h.take_now = 7;  // another interaction pending
        h.btn_take->SetActive(true);
        level.Frames(1, 0.1f);

        // 75 is the count before any pickup, so anything above it means ammunition was granted.
        EXPECT_EQ(level.Weapons()[0]->bulletsLeft > 75, c.taken);
        EXPECT_EQ(level.Present("Ammo_5"), !c.taken);
        // Reads as (taken or letGo) ? 0 : 7.
        EXPECT_EQ(h.take_now, c.taken || c.letGo ? 0 : 7);
        EXPECT_EQ(Shown(h.btn_take), !(c.taken || c.letGo));
    }
}

TYPED_TEST(Pickup, AJumpPastTheLetGoRingLeavesTheCodePending) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    level.Place(kAmmoBox, 0, "Box").type_ammo = 42;  // a code the take action ignores
    level.MovePlayerTo(4);
    level.Frames(1, 0.1f);
    EXPECT_EQ(h.take_now, 42);
    EXPECT_EQ(h.Ammo_name, "Box");
    // From 4 to 6 in one frame skips the ring between 5 and 5.5, so nothing clears the code until
    // the player stands at 5.2.
    level.MovePlayerTo(6);
    level.Frames(1, 0.1f);
    EXPECT_EQ(h.take_now, 42);
    level.MovePlayerTo(5.2f);
    level.Frames(1, 0.1f);
    EXPECT_EQ(h.take_now, 0);
}

TYPED_TEST(Pickup, ACoinBoxInReachIsTakenOnceAndGone) {
    typename TestFixture::Level level;
    level.settings->LevelNow = 3;
    level.Place(kCoinsBox, 2, "Coins_77");
    // Ten frames within reach, yet the total is 300 and not a multiple of it: the box pays once.
    // The 77 in its name is not the amount granted.
    level.Frames(10, 0.1f);
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 300);
    EXPECT_FALSE(level.Present("Coins_77"));
    EXPECT_EQ(level.PopupText(), "+300");
}

TYPED_TEST(Pickup, APickupExpiresAfterThirtySecondsUnlessItMustStay) {
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        typename TestFixture::Level level;
        // At distance 100 the player can never take the box, so only its age can remove it.
        level.Place(kAmmoBox, 100, "Far").NoDestroy = stays;
        // 29.9 s, just short of the limit. The two frames after it reach 30.1 s, which leaves room
        // for rounding, as 0.1 is not exact in binary.
        level.Frames(299, 0.1f);
        EXPECT_TRUE(level.Present("Far"));
        level.Frames(2, 0.1f);
        EXPECT_EQ(level.Present("Far"), stays);
    }
}

TYPED_TEST(Pickup, ABoxPlacedBehindTheMenuKeepsTheHubTheLevelGaveIt) {
    typename TestFixture::Level level;
    auto& h = level.hub;
    h.Pistol = true;
    GameObject& ui = h.gameObject();
    ui.SetActive(false);  // the menu shows first; the hub object waits hidden
    AddAmmo& box = level.Place(kAmmoBox, 30, "Placed");
    // Set before the first frame, so the box already has its hub when it starts.
    box.UIControl = &ui;
    box.NoDestroy = true;
    level.Frames(1, 0.1f);  // the box starts while the hub cannot be found by name
    ui.SetActive(true);
    level.MovePlayerTo(29);
    level.Frames(1, 0.1f);
    EXPECT_GT(level.Weapons()[0]->bulletsLeft, 75);
    // NoDestroy holds off the expiry, not the removal of a box that has been taken.
    EXPECT_FALSE(level.Present("Placed"));
}

TEST(PickupDrops, AFallenMonstersBoxesAreGrantedWhenThePlayerWalksUp) {
    test::InteractionLevel<UIControl> level;
    UIControl& h = level.hub;
    h.Pistol = true;
    level.settings->LevelNow = 1;
    GameObject* dummy = level.engine.templates().Instantiate(level.engine.scene(), kTargetDummy,
                                                             {20, 0, 0}, Quaternion::identity());
    level.Frames(1, 0.1f);
    // The drop roll leaves both boxes: the ammunition 4 beyond the dummy, the coins 9 short.
    level.engine.random().Script({99, 4, 123, 9, 456});
    dummy->GetComponent<HeathController>()->ApplyDamage(1000);
    ASSERT_NE(level.engine.scene().Find("Ammo_123"), nullptr);
    ASSERT_NE(level.engine.scene().Find("Coins_456"), nullptr);

    level.Frames(1, 0.1f);  // both out of reach
    EXPECT_EQ(level.Weapons()[0]->bulletsLeft, 75);
    // The ammunition lies at 20 + 4 = 24 and the coins at 20 - 9 = 11. From 23 the first is 1 away
    // and the second 12, so the boxes are collected one at a time.
    h.player.get()->transform().SetPosition({23, 0, 0});
    level.Frames(2, 0.1f);
    EXPECT_GT(level.Weapons()[0]->bulletsLeft, 75);
    EXPECT_EQ(level.engine.scene().Find("Ammo_123"), nullptr);
    h.player.get()->transform().SetPosition({12, 0, 0});
    level.Frames(2, 0.1f);
    EXPECT_GE(Prefs::GetInt("CoinsDRAV"), 50);
    EXPECT_EQ(level.engine.scene().Find("Coins_456"), nullptr);
}

}  // namespace
}  // namespace drav
