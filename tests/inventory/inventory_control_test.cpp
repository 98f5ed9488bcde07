/*
 * Drives the inventory window the way a player would: items go into `InventoryControl`, scripted
 * taps reach the icons and buttons, and the item list, the selection and what is visible are
 * checked. `InventoryScene` supplies the window, the store and the frames; `Tap` presses for one
 * frame and releases for another. Icons are addressed by an item's index in the list, so after a
 * deletion the same index means a different item. The language tests cover which copy of a
 * resource an item gets and how the menu's code sets the stored number.
 */
#include "inventory/combine_labels.h"
#include "inventory/resource_language.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "tests/inventory/inventory_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace drav::test {
namespace {

using Item = InventoryItemType;

// Null counts as not shown, and a hidden parent hides its children, so an absent part and a hidden
// one read alike.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

TEST(InventoryLanguage, StoredLanguagePicksTheFolderAndMissingOnesFallBackToEnglishOnce) {
    // A language without resources still gives a usable item: with 2 stored, "_de/book_de" is
    // looked for, reported as missing, and the copy is made from "book_en".
    struct Case {
        std::optional<int> language;
        const char* copyName;     // what the copy is called
        const char* missingPath;  // the resource that was not there, if any
    } cases[] = {
        {0, "book_ru", nullptr},
        {1, "book_en", nullptr},
        {3, "book_pl", nullptr},
        {5, "book_ja", nullptr},
        {6, "book_ko", nullptr},
        {2, "book_en", "_de/book_de"},
        {4, "book_en", "_uk/book_uk"},
        {9, "book_en", "ru/bookru"},
        {std::nullopt, "book_ru", nullptr},  // never stored reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? std::to_string(*c.language) : "absent");
        // Starts before the scene is built, so warnings from the building are captured as well.
        Log::Capture log;
        InventoryScene s(c.language);
        ASSERT_TRUE(s.inventory().AddInventoryItem(Item::book, Item::none, Item::none));
        // The second book asks for the same resource again, which is what puts the single warning
        // to the test.
        ASSERT_TRUE(s.inventory().AddInventoryItem(Item::book, Item::none, Item::none));
        for (const auto& item : s.inventory().inventoryItems) {
            EXPECT_EQ(item->itemName, c.copyName);
            ASSERT_TRUE(item->itemObject);
            EXPECT_EQ(item->itemObject.get()->name, c.copyName);
            EXPECT_EQ(item->itemObject.get()->transform().parent(),
                      &s.inventory().itemParent.get()->transform());
        }
        int warnings = 0;
        // The comparison adds 1 for a matching line and 0 otherwise.
        for (const std::string& line : log.lines())
            warnings += line.find("is missing") != std::string::npos;
        if (c.missingPath) {
            EXPECT_TRUE(log.Contains(std::string("resource ") + c.missingPath + " is missing"));
            // The check above needs one such line and this one allows no second, so together they
            // mean exactly one.
            EXPECT_LE(warnings, 1) << "logged once, however often the item is taken";
        } else {
            EXPECT_EQ(warnings, 0);
        }
    }
}

// Each recognised code overwrites the stored number with its own, for example "PL" turns 0 into 3.
// Rows for those codes start from a different number, so an unchanged value would fail. The
// lower-case "en" is not recognised and its 4 stays.
TEST(InventoryLanguage, FollowsTheMenuLanguageWhenItIsOneOfTheFive) {
    struct Case {
        const char* lang;
        int before, after;
    } cases[] = {{"EN", 0, 1}, {"RU", 1, 0}, {"PL", 0, 3}, {"JP", 0, 5},
                 {"KR", 0, 6}, {"en", 4, 4}, {"", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempDir dir;
        Engine engine;
        engine.Service<PrefsService>().Open(dir.Path());
        Prefs::SetString("Lang", c.lang);
        Prefs::SetInt("language", c.before);
        resource_language::FollowMenuLanguage();
        EXPECT_EQ(Prefs::GetInt("language"), c.after);
    }
}

TEST(InventoryControl, IconsTakeTheSlotsInOrderAndAFullInventoryRefusesMore) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    // `keyCasket` is left out on purpose of the later refusal: it is in no slot, so
    // `IsContainItem` can show that the thirteenth item was not stored.
    const Item kinds[] = {Item::keyRoom, Item::casket, Item::chalk,
                          Item::book,    Item::scroll, Item::key_school};
    int capacity = inv.capacity();
    ASSERT_EQ(capacity, 12);
    // With six kinds and twelve slots each kind goes in twice, at i and i + 6.
    for (int i = 0; i < capacity; ++i)
        ASSERT_TRUE(inv.AddInventoryItem(kinds[i % 6], Item::none, Item::none)) << i;
    for (int i = 0; i < capacity; ++i)
        EXPECT_EQ(s.Icon(static_cast<std::size_t>(i))->transform().position(),
                  inv.iconPositions[static_cast<std::size_t>(i)].get()->transform().position());
    EXPECT_FALSE(inv.AddInventoryItem(Item::keyCasket, Item::none, Item::none));
    EXPECT_EQ(static_cast<int>(inv.inventoryItems.size()), capacity);
    EXPECT_FALSE(inv.IsContainItem(Item::keyCasket));

    // Using one frees its slot: the later icons move up by one.
    inv.DeleteInventoryItem(Item::keyRoom);
    // Called directly instead of running a frame, so the icons are in their new places for the
    // checks that follow.
    inv.UpdateInventory();
    // Of the two `keyRoom` items, at 0 and 6, the first went; `casket` moves from 1 to 0 and
    // eleven items leave room for one more.
    EXPECT_EQ(inv.inventoryItems.front()->itemType, Item::casket);
    EXPECT_EQ(s.Icon(0)->transform().position(),
              inv.iconPositions[0].get()->transform().position());
    EXPECT_TRUE(inv.AddInventoryItem(Item::keyCasket, Item::none, Item::none));
}

TEST(InventoryControl, TheSameKindTwiceMakesTwoItemsOfOneNameAndDeletingTakesTheFirst) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    inv.AddInventoryItem(Item::keyCasket, Item::none, Item::none);
    // The same kind with another combine type: names and item types are equal, so `combineType` is
    // what tells the two apart after the deletion.
    inv.AddInventoryItem(Item::keyCasket, Item::casket, Item::scroll);
    ASSERT_EQ(inv.inventoryItems.size(), 2u);
    EXPECT_EQ(inv.inventoryItems[0]->itemName, inv.inventoryItems[1]->itemName);
    // Taken before the deletion, while the item is still at index 1; afterwards the same object is
    // expected at index 0.
    GameObject* second = inv.inventoryItems[1]->itemObject.get();
    inv.DeleteInventoryItem(Item::keyCasket);
    ASSERT_EQ(inv.inventoryItems.size(), 1u);
    EXPECT_EQ(inv.inventoryItems[0]->combineType, Item::casket);
    // A frame passes before the check, so the surviving copy is compared after the deletion has
    // had time to take effect.
    s.Step();
    EXPECT_EQ(inv.inventoryItems[0]->itemObject.get(), second) << "the second copy stays";
    EXPECT_TRUE(inv.IsContainItem(Item::keyCasket));
    inv.DeleteInventoryItem(Item::keyCasket);
    EXPECT_FALSE(inv.IsContainItem(Item::keyCasket));
    inv.DeleteInventoryItem(Item::keyCasket);  // nothing left: nothing happens
    EXPECT_TRUE(inv.inventoryItems.empty());
}

TEST(InventoryControl, TappingIconsSelectsThemAndTheRingFollowsFromTheSecondSelection) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    inv.AddInventoryItem(Item::keyRoom, Item::none, Item::none);
    inv.AddInventoryItem(Item::chalk, Item::none, Item::none);
    inv.AddInventoryItem(Item::book, Item::none, Item::none);
    // The ring's place before the window opens, to show that the first selection does not move it.
    Vector3 ringAt = inv.activeGlow.get()->transform().position();
    // Opening has to bring the index back into range: three items make 2 the last valid one.
    inv.now_active_item = 7;  // past the end, as after items were used
    s.Open();
    // Opening selects the last item, shows its visuals and the ring where it was.
    ASSERT_EQ(inv.activeItem, inv.inventoryItems[2]);
    EXPECT_EQ(inv.now_active_item, 2);
    EXPECT_TRUE(Shown(inv.activeGlow.get()));
    EXPECT_EQ(inv.activeGlow.get()->transform().position(), ringAt);
    for (const char* part : {"Name", "Details", "Model"}) EXPECT_TRUE(Shown(s.Part(2, part)));
    EXPECT_FALSE(Shown(s.Part(2, "FullView")));
    EXPECT_FALSE(Shown(s.Part(0, "Name")));

    // The second selection: the first was made by opening the window, and from here the ring goes
    // to the tapped icon.
    s.Tap(s.Icon(0));
    EXPECT_EQ(inv.activeItem, inv.inventoryItems[0]);
    EXPECT_EQ(inv.now_active_item, 0);
    EXPECT_EQ(inv.activeGlow.get()->transform().position(), s.Icon(0)->transform().position());
    for (const char* part : {"Name", "Details", "Model"}) {
        EXPECT_TRUE(Shown(s.Part(0, part))) << part;
        EXPECT_FALSE(Shown(s.Part(2, part))) << part;
    }
    // Later siblings are drawn over earlier ones, so the copy that holds the tapped icon must be
    // the last child.
    Transform& items = inv.itemParent.get()->transform();
    EXPECT_EQ(items.GetChild(items.childCount() - 1), s.Icon(0)->transform().parent())
        << "the tapped item draws on top";

    // Deleting the selection leaves it selected until something else is.
    auto selected = inv.activeItem;
    inv.DeleteInventoryItem(*selected);
    // The selection is separate from the list: the item is gone from `inventoryItems` but
    // `activeItem` still refers to it.
    EXPECT_EQ(inv.activeItem, selected);
    EXPECT_EQ(inv.inventoryItems.size(), 2u);
    // `Tap` aims at the icon's current rectangle, so a frame runs first to let the remaining icons
    // settle. Index 1 is now the book, which was at 2.
    s.Step();
    s.Tap(s.Icon(1));
    EXPECT_EQ(inv.activeItem, inv.inventoryItems[1]);
    // Clears the selection without removing an item.
    inv.off_item();
    EXPECT_EQ(inv.activeItem, nullptr);
    EXPECT_EQ(inv.inventoryItems.size(), 2u);
}

TEST(InventoryControl, AnEmptyInventoryOpensWithoutTheRing) {
    InventoryScene s;
    // Switched on beforehand, so the check fails unless opening the window turns the ring off.
    s.inventory().activeGlow.get()->SetActive(true);
    s.Open();
    EXPECT_FALSE(Shown(s.inventory().activeGlow.get()));
    EXPECT_EQ(s.inventory().activeItem, nullptr);
}

TEST(InventoryControl, CombiningJoinsTheRightPairAndRefusesAWrongOne) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    // The casket carries the recipe: it combines with `keyCasket` and gives `scroll`. The key
    // itself is added with `none` for both.
    inv.AddInventoryItem(Item::casket, Item::keyCasket, Item::scroll);
    inv.AddInventoryItem(Item::chalk, Item::none, Item::none);
    inv.AddInventoryItem(Item::keyCasket, Item::none, Item::none);
    s.Open();
    s.Tap(s.Icon(0));
    // Belongs to the casket's copy, so the pointer is used only while the casket is still in the
    // list.
    GameObject* combine = s.Part(0, "Details/Combine");
    s.Tap(combine);
    GameObject* tip = s.Find("UI/Inventory/Tips/CombineTip");
    GameObject* error = s.Find("UI/Inventory/Tips/CombineError");
    EXPECT_TRUE(inv.pickedItem);
    EXPECT_TRUE(Shown(tip));
    // The button's caption is its first child. "_en" fits the scene's default language number 1,
    // and true selects the wording for when combine mode is on.
    auto* caption = combine->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(caption->text, CombineLabel("_en", true));
    // Combine mode locks the ways out of the page; a successful pairing unlocks them again.
    EXPECT_FALSE(inv.closeBtn.get()->GetComponent<drav::Button>()->interactable);
    EXPECT_FALSE(inv.registryBtn.get()->GetComponent<drav::Button>()->interactable);

    // The chalk is not what the casket opens with: the error shows, the mode stays.
    s.Tap(s.Icon(1));
    EXPECT_TRUE(inv.pickedItem);
    EXPECT_FALSE(Shown(tip));
    EXPECT_TRUE(Shown(s.Find("UI/Inventory/Tips/CombineError")));
    EXPECT_EQ(inv.inventoryItems.size(), 3u);

    // Its key opens it: both go, the note comes and is selected, icons close ranks.
    s.Tap(s.Icon(2));
    // Three items less the casket and its key, plus the result, make two: the chalk moves from 1
    // to 0 and the scroll is appended at 1.
    ASSERT_EQ(inv.inventoryItems.size(), 2u);
    EXPECT_FALSE(inv.pickedItem);
    EXPECT_FALSE(Shown(error));
    EXPECT_EQ(inv.inventoryItems[0]->itemType, Item::chalk);
    EXPECT_EQ(inv.inventoryItems[1]->itemType, Item::scroll);
    // The result comes without a recipe of its own.
    EXPECT_EQ(inv.inventoryItems[1]->combineType, Item::none);
    EXPECT_EQ(inv.activeItem, inv.inventoryItems[1]);
    EXPECT_TRUE(inv.closeBtn.get()->GetComponent<drav::Button>()->interactable);
    s.Step();
    EXPECT_EQ(s.Icon(1)->transform().position(),
              inv.iconPositions[1].get()->transform().position());
}

TEST(InventoryControl, AnItemThatCombinesWithNothingNeverCombines) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    // Its combine type is `none`, which must not be taken as a match for the book tapped below.
    inv.AddInventoryItem(Item::chalk, Item::none, Item::none);
    inv.AddInventoryItem(Item::book, Item::none, Item::none);
    s.Open();
    s.Tap(s.Icon(0));
    s.Tap(s.Part(0, "Details/Combine"));
    s.Tap(s.Icon(1));
    EXPECT_EQ(inv.inventoryItems.size(), 2u);
    // A refused pair leaves the mode on, so the player can try another item.
    EXPECT_TRUE(inv.pickedItem);
    // Pressing the button again leaves combine mode.
    s.Tap(s.Part(0, "Details/Combine"));
    EXPECT_FALSE(inv.pickedItem);
    EXPECT_FALSE(Shown(s.Find("UI/Inventory/Tips/CombineError")));
}

TEST(InventoryControl, TheFullViewLocksEverythingBehindItUntilClosed) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    inv.AddInventoryItem(Item::book, Item::none, Item::none);
    inv.AddInventoryItem(Item::chalk, Item::none, Item::none);
    s.Open();
    s.Tap(s.Icon(0));
    s.Tap(s.Part(0, "Details/View"));
    EXPECT_TRUE(Shown(s.Part(0, "FullView")));
    EXPECT_FALSE(Shown(s.Part(0, "Model")));
    EXPECT_FALSE(Shown(inv.activeGlow.get()));
    // The View button is locked along with the two window buttons, although it belongs to the very
    // item being viewed.
    for (GameObject* b : {inv.closeBtn.get(), inv.registryBtn.get(), s.Part(0, "Details/View")})
        EXPECT_FALSE(b->GetComponent<drav::Button>()->interactable) << b->name;
    // With `raycastTarget` off the other icon receives no taps, so the selection cannot change
    // behind the view.
    EXPECT_FALSE(s.Icon(1)->GetComponent<Image>()->raycastTarget);
    s.Tap(s.Part(0, "FullView/Back"));
    EXPECT_FALSE(Shown(s.Part(0, "FullView")));
    EXPECT_TRUE(Shown(s.Part(0, "Model")));
    EXPECT_TRUE(Shown(inv.activeGlow.get()));
    EXPECT_TRUE(s.Icon(1)->GetComponent<Image>()->raycastTarget);
    s.Tap(inv.closeBtn.get());
    EXPECT_FALSE(inv.gameObject().activeSelf()) << "the close button closes the window";
}

// The button of the page in view is not interactable while the other one is, so the two swap roles
// at each switch. The ring and the tips belong to the inventory page and go and return with it.
TEST(InventoryControl, TheTabsSwitchBetweenTheInventoryAndTheJournal) {
    InventoryScene s;
    InventoryControl& inv = s.inventory();
    inv.AddInventoryItem(Item::book, Item::none, Item::none);
    s.Open();
    s.Tap(inv.registryBtn.get());
    EXPECT_FALSE(inv.InventoryPageShown());
    EXPECT_FALSE(Shown(inv.itemParent.get()));
    EXPECT_TRUE(Shown(inv.registryPage.get()));
    EXPECT_FALSE(Shown(inv.helpTips.get()));
    EXPECT_FALSE(Shown(inv.activeGlow.get()));
    EXPECT_TRUE(inv.inventoryBtn.get()->GetComponent<drav::Button>()->interactable);
    EXPECT_FALSE(inv.registryBtn.get()->GetComponent<drav::Button>()->interactable);
    s.Tap(inv.inventoryBtn.get());
    EXPECT_TRUE(inv.InventoryPageShown());
    EXPECT_TRUE(Shown(inv.itemParent.get()));
    EXPECT_FALSE(Shown(inv.registryPage.get()));
    EXPECT_TRUE(Shown(inv.helpTips.get()));
    EXPECT_TRUE(Shown(inv.activeGlow.get()));
    EXPECT_FALSE(inv.inventoryBtn.get()->GetComponent<drav::Button>()->interactable);
}

TEST(InventoryItems, ShowItemNamesEveryFieldByItsLabel) {
    Engine engine;
    InventoryItems item;
    // `itemObject` is left unset, which the log line renders as "none".
    item.itemName = "casket_en";
    item.itemType = Item::casket;
    item.combineType = Item::keyCasket;
    item.resultType = Item::scroll;
    // Has to exist before `ShowItem` runs, since the text is checked through the log.
    Log::Capture log;
    item.ShowItem();
    EXPECT_TRUE(
        log.Contains("Item name: casket_en | Item object: none | Item type: casket | "
                     "Combine type: keyCasket | Result type: scroll"));
}

}  // namespace
}  // namespace drav::test
