/*
 * Exercises aiming at, using and taking objects in the world, then the reactions of `ActiveObject`
 * and the turning of a model by finger. The helpers place tagged boxes on the player's line of
 * sight; a few frames let `PointerController` find them, and a tap on the action button uses or
 * takes what it hit. The outcome is read from the pointer's fields, the labels, the log and the
 * inventory. The activation test calls `Activation` directly and needs neither aim nor item.
 */
#include "inventory/active_object.h"
#include "inventory/model_rotation.h"
#include "platform/anim/clip_player.h"
#include "platform/log/log.h"
#include "tests/inventory/inventory_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

using Item = InventoryItemType;
using Activation = ActiveObject::ActivationType;

// Looks at the whole parent chain, so a label under a hidden object counts as hidden.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

// Something on the aim's layer straight ahead of the player's eye, `ahead` metres away.
GameObject& Ahead(InventoryScene& s, const std::string& name, float ahead, GameObject* parent) {
    // The height 1.6 is that of the eye, which looks along +Z, so the box is met by the aim
    // without turning the player. Being 0.4 deep, a box placed at 2 has its front at 1.8.
    GameObject& o = s.engine.scene().CreateObject(name, parent);
    o.transform().SetPosition({0, 1.6f, ahead});
    o.layer = PointerController::kItemLayer;
    o.AddComponent<BoxCollider>().size = {1, 1, 0.4f};
    return o;
}

GameObject& Usable(InventoryScene& s, const std::string& name, float ahead, Item needs,
                   Activation type = Activation::HideObject, GameObject* parent = nullptr) {
    GameObject& o = Ahead(s, name, ahead, parent);
    o.tag = "ActiveObject";
    auto& usable = o.AddComponent<ActiveObject>();
    usable.itemForActivation = needs;
    usable.activationType = type;
    // The order is part of the contract: child 0 is the needed-item label and child 1 the name
    // label, and tests reach them by index through `Child`. Both start hidden.
    for (const char* label : {"Needs", "Name"})
        s.engine.scene().CreateObject(label, &o).SetActive(false);
    return o;
}

// Has no label children, unlike the objects from `Usable`, so `Child` must not be used on it.
GameObject& Pickup(InventoryScene& s, const std::string& name, float ahead, Item type) {
    GameObject& o = Ahead(s, name, ahead, nullptr);
    o.tag = "TakeObject";
    o.AddComponent<ItemTypes>().itemType = type;
    return o;
}

GameObject* Child(GameObject& o, int i) { return &o.transform().GetChild(i)->gameObject(); }

TEST(PointerController, AimingShowsTheLabelAndTheButtonAndTheyGoWhenTheRayHitsNothing) {
    InventoryScene s;
    GameObject& door = Usable(s, "Door_Lock", 2, Item::keyRoom);
    s.Step(2);
    EXPECT_EQ(s.pointer->hitObject, &door);
    EXPECT_TRUE(s.pointer->mayActiveObject);
    EXPECT_TRUE(Shown(Child(door, 1)));
    EXPECT_FALSE(Shown(Child(door, 0)));
    EXPECT_TRUE(Shown(s.action));
    // Hiding the door takes it out of the ray's way, which must clear the target, the label and
    // the button.
    door.SetActive(false);
    s.Step(2);
    EXPECT_EQ(s.pointer->hitObject, nullptr);
    EXPECT_FALSE(Shown(s.action));
    EXPECT_EQ(s.pointer->labelObject, nullptr);
}

TEST(PointerController, UsingWithoutTheItemShowsWhatItNeedsAndChangesNothingElse) {
    struct Case {
        const char* name;
        float ahead;
        Item held;
        // `refused` means the needed-item label and its log line appear; `used` means the lock
        // hides and the item is spent. Both are false when nothing at all should happen.
        bool refused, used;
    } cases[] = {
        {"Door_Lock", 2, Item::none, true, false},        // nothing held at all
        {"Door_Lock", 2, Item::chalk, true, false},       // the wrong item
        {"key_class_room", 2, Item::none, false, false},  // this one never says so
        {"Door_Lock", 4, Item::keyRoom, false, false},    // out of reach
        {"Door_Lock", 2, Item::keyRoom, false, true},     // held, nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.ahead));
        InventoryScene s;
        // `none` stands for empty hands here and must not be added as an item.
        if (c.held != Item::none) s.inventory().AddInventoryItem(c.held, Item::none, Item::none);
        GameObject& door = Usable(s, c.name, c.ahead, Item::keyRoom);
        s.Step(2);
        // Holds for the door at 4 as well: it is aimed at, but too far away to be used.
        ASSERT_EQ(s.pointer->hitObject, &door);
        // Having the item in the inventory is enough; it need not be selected for the last row to
        // succeed.
        EXPECT_EQ(s.inventory().activeItem, nullptr);
        Log::Capture log;
        // `Tap` fails on a hidden button, so each row also shows that the button is up while the
        // object is aimed at.
        s.Tap(s.action);
        EXPECT_EQ(log.Contains("Net predmeta"), c.refused);
        EXPECT_EQ(Shown(Child(door, 0)), c.refused) << "the needed-item label";
        EXPECT_EQ(door.activeSelf(), !c.used) << "the lock hides itself when used";
        // A used key leaves the inventory, while the wrong item or a key out of reach stays.
        EXPECT_EQ(s.inventory().IsContainItem(c.held), c.held != Item::none && !c.used);
    }
}

TEST(PointerController, APickUpInReachShowsTheButtonAloneAndIsTakenWhileThereIsRoom) {
    InventoryScene s;
    GameObject& key = Pickup(s, "Key", 2, Item::keyCasket);
    s.Step(2);
    EXPECT_EQ(s.pointer->labelObject, nullptr);
    EXPECT_TRUE(Shown(s.action));
    Log::Capture log;
    s.Tap(s.action);
    EXPECT_TRUE(log.Contains("pitausya"));
    EXPECT_FALSE(key.activeSelf());
    ASSERT_TRUE(s.inventory().IsContainItem(Item::keyCasket));
    EXPECT_FALSE(Shown(s.action)) << "nothing is aimed at any more";

    // With every slot full the next one stays where it lies.
    for (int i = 1; i < s.inventory().capacity(); ++i)
        s.inventory().AddInventoryItem(Item::chalk, Item::none, Item::none);
    GameObject& book = Pickup(s, "Book", 2, Item::book);
    s.Step(2);
    s.Tap(s.action);
    EXPECT_TRUE(book.activeSelf());
    EXPECT_FALSE(s.inventory().IsContainItem(Item::book));
}

TEST(PointerController, TurningFromOneUsableObjectToAnotherTakesTheFirstLabelDown) {
    InventoryScene s;
    // Both stand on the same line; `near` ends at 2.2 and `far` begins at 2.8, so the ray meets
    // `near` first until it is hidden.
    GameObject& near = Usable(s, "Near", 2, Item::keyRoom);
    GameObject& far = Usable(s, "Far", 3, Item::chalk);
    s.Step(2);
    s.Tap(s.action);  // refused: its needed-item label shows
    EXPECT_TRUE(Shown(Child(near, 0)));
    near.SetActive(false);
    s.Step(2);
    ASSERT_EQ(s.pointer->hitObject, &far);
    EXPECT_TRUE(Shown(Child(far, 1)));
    EXPECT_FALSE(Shown(Child(near, 0)));
    EXPECT_FALSE(Shown(Child(near, 1)));
}

TEST(ActiveObject, EachActivationTypeReactsAsItsNameSays) {
    struct Case {
        Activation type;
        bool ownClip, parentClip, leafClip, gone, hidden, panelLit;
    } cases[] = {
        {Activation::none, false, false, false, false, false, false},
        {Activation::PlayAnimation, true, false, false, false, false, false},
        {Activation::PlayParentAnimation, false, true, false, false, false, false},
        {Activation::DestroyObject, false, false, false, true, false, false},
        {Activation::HideObject, false, false, false, false, true, false},
        {Activation::OpenDoor, false, false, true, false, false, false},
        {Activation::Dashbord, false, false, false, false, false, true},
        {Activation::end, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        InventoryScene s;
        Scene& scene = s.engine.scene();
        // A door frame with two leaves; the lock is one of its children, with a clip of
        // its own and a panel behind its labels.
        GameObject& frame = scene.CreateObject("Frame");
        // The lock's parent carries this clip and the leaves are the lock's siblings, which lets
        // the test tell the three animated types apart by who plays.
        auto& frameClips = frame.AddComponent<ClipPlayer>();
        frameClips.clip = "Frame_Open";
        GameObject& lock = Usable(s, "Lock", 2, Item::keyRoom, c.type, &frame);
        auto& ownClips = lock.AddComponent<ClipPlayer>();
        ownClips.clip = "Lock_Turn";
        // Created after the two labels and so child 2; it starts hidden so that lighting it can be
        // seen.
        GameObject& panel = scene.CreateObject("Screen", &lock);
        panel.SetActive(false);
        ClipPlayer* leaves[2];
        for (int i = 0; i < 2; ++i) {
            GameObject& leaf = scene.CreateObject(i == 0 ? "DOOR_L" : "DOOR_R", &frame);
            leaves[i] = &leaf.AddComponent<ClipPlayer>();
            leaves[i]->clip = leaf.name;
        }
        // Compares equal to null once the object is destroyed, which the plain reference `lock`
        // cannot show.
        Ref<GameObject> lockRef = &lock;
        lock.GetComponent<ActiveObject>()->Activation();
        s.Step();
        EXPECT_EQ(frameClips.IsPlaying("Frame_Open"), c.parentClip);
        EXPECT_EQ(lockRef == nullptr, c.gone);
        // After `DestroyObject` the lock, its clip player and its panel are gone, so the checks
        // below must not touch them.
        if (c.gone) continue;
        EXPECT_EQ(ownClips.IsPlaying("Lock_Turn"), c.ownClip);
        for (ClipPlayer* leaf : leaves) EXPECT_EQ(leaf->isPlaying(), c.leafClip);
        EXPECT_EQ(!lock.activeSelf(), c.hidden);
        EXPECT_EQ(panel.activeSelf(), c.panelLit);
        EXPECT_FALSE(Child(lock, 0)->activeSelf()) << "the labels stay as they were";
    }
}

TEST(ModelRotation, AModelTurnsWithTheFingerThatBeganOnItAndSpringsBack) {
    InventoryScene s;
    Scene& scene = s.engine.scene();
    s.player->transform().Find("Eye")->gameObject().tag = "MainCamera";
    GameObject& model = scene.CreateObject("Model");
    // Level with the eye and straight ahead, so the model covers the middle of the 1280 by 720
    // screen, at (640, 360).
    model.transform().SetPosition({0, 1.6f, 3});
    model.tag = "ItemModel";
    model.layer = ModelRotation::kModelLayer;
    model.AddComponent<BoxCollider>().size = {1, 1, 1};
    auto& turn = model.AddComponent<ModelRotation>();
    s.Step(2);
    // A copy of the rotation, kept to compare with after each finger is lifted.
    Quaternion start = model.transform().rotation();

    // A finger that begins beside the model turns nothing.
    s.input.Press(1, {60, 60});
    s.Step();
    // The finger moves, but it began near a corner of the screen and not on the model, so the drag
    // has no effect.
    s.input.MoveTo(1, {80, 60});
    s.Step();
    EXPECT_FALSE(turn.mayRotate);
    EXPECT_EQ(model.transform().rotation(), start);
    s.input.Release(1);
    s.Step();

    s.input.Press(1, {640, 360});
    s.Step();
    EXPECT_TRUE(turn.mayRotate);
    s.input.MoveTo(1, {650, 360});
    s.Step();
    // Moving 10 pixels to the right turns the model by -20 degrees, two for each pixel; the angle
    // is read as 360 - 20 = 340.
    EXPECT_NEAR(model.transform().eulerAngles().y, 360 - 2 * 10, 0.01f);
    s.input.Release(1);
    s.Step();
    EXPECT_FALSE(turn.mayRotate);
    // One frame after the release the start rotation is back in full, not partway.
    EXPECT_EQ(model.transform().rotation(), start);
}

}  // namespace
}  // namespace drav::test
