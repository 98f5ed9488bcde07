// The weapon page: buying, selecting, the loadout written into the hub, the list tabs,
// the price badges and the online weapon choice.
#include "tests/menu/menu_fixture.h"

#include "menu/saved_keys.h"
#include "menu/weapon_catalogue.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

/// A menu on the weapon page of difficulty 0, with `coins` to spend.
struct OnWeaponPage : MenuLevel {
    // The base constructor has already opened the store, so the keys can be written here. They
    // must be in place before Build, which runs the menu's first frame.
    explicit OnWeaponPage(int coins = 0) {
        Prefs::SetInt("CoinsDRAV", coins);
        Prefs::SetInt("Kill", 1000);  // every kill-count lock open: these cases are about coins
        Build();
        // Choosing the difficulty also puts the Beretta in hand, so each case starts with weapon 0
        // selected and not with an empty loadout.
        menu->SelectLevel(0);
    }
    // `n` must be a catalogue number, 0 to 16, because the entry is dereferenced unchecked.
    std::string CardPath(int n) {
        const ShopWeaponEntry& w = *CatalogueEntry(n);
        return std::string(ListInfo(w.list).cardPath) + std::string(w.card);
    }
    /// Shows weapon n's list and taps its card.
    void TapCard(int n) {
        // The list's enum value doubles as its tab number: 0 pistols, 1 automatics, 2 shotguns.
        // The list has to be shown first, since a tap finds only active widgets.
        menu->SelectListWeapons(static_cast<int>(CatalogueEntry(n)->list));
        engine.Step(0.02f);  // the list is drawn (and its open locks gone) before the tap
        Tap(CardPath(n));
    }
    // Works only while the card's list is shown, because a hidden card is not found.
    Color CardColour(int n) {
        return engine.scene().Find(CardPath(n))->GetComponent<Image>()->color;
    }
    std::string CoinLabel() { return menu->coint_text.get()->GetComponent<Text>()->text; }
};

TEST(WeaponShop, BalanceEqualToThePriceBuysOneCoinLessChangesNothing) {
    // The price comes from the catalogue, so the two halves stay exactly at the price and one coin
    // under it if it is changed.
    const int price = CatalogueEntry(9)->price;  // M4A1
    {
        OnWeaponPage m(price);
        m.TapCard(9);
        EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 0);
        EXPECT_EQ(Prefs::GetInt("buy_M4A1"), 1);
        EXPECT_EQ(Prefs::GetInt("Select_avtomat"), 9);
        EXPECT_EQ(m.CoinLabel(), "0");
        EXPECT_EQ(m.hub->type_weapon, 2);
        EXPECT_EQ(m.CardColour(9), m.menu->select_weapon);
    }
    {
        OnWeaponPage m(price - 1);
        // The list is opened by hand instead of through TapCard, so that the card's colour and the
        // hub's weapon can be noted between showing the list and tapping.
        m.menu->SelectListWeapons(1);
        const Color before = m.CardColour(9);
        const int kindBefore = m.hub->type_weapon;
        m.Tap(m.CardPath(9));
        EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), price - 1);
        EXPECT_EQ(Prefs::GetInt("buy_M4A1"), 0);
        // HasKey is asked because GetInt could not tell a key that was never written from a stored
        // 0.
        EXPECT_FALSE(Prefs::HasKey("Select_avtomat"));
        EXPECT_EQ(m.CoinLabel(), std::to_string(price - 1));
        EXPECT_EQ(m.hub->type_weapon, kindBefore);
        EXPECT_FALSE(m.hub->Avtomat);
        EXPECT_EQ(m.CardColour(9), before);
    }
}

TEST(WeaponShop, OwnedWeaponIsFreeWhateverTheBalance) {
    OnWeaponPage m(10);
    // Written after the menu was built, so the purchase check has to look at the store later than
    // its start-up.
    Prefs::SetInt("buy_Deagle_2X", 1);
    // The second tap lands on a weapon that is already selected, and it must cost nothing either.
    for (int tap = 0; tap < 2; ++tap) {
        m.TapCard(7);
        EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 10) << tap;
        EXPECT_EQ(Prefs::GetInt("Select_pistol"), 7) << tap;
        EXPECT_EQ(m.hub->type_weapon, 1) << tap;
    }
}

TEST(WeaponShop, LoadoutByKind) {
    struct Case {
        int n;
        int kind, sound;
        float interval;
        // -1 in `model2` means there is no second weapon; only the pairs fill both hands.
        int model, model2;  // Player_Weapons slots of weapon_berreta and weapon_berreta_2
        const char* idle;
    };
    // Two weapons of each kind. The slots are not the weapon numbers, since a pair takes two of
    // them: weapon 5 uses 6 and 7, which pushes weapon 11 to slot 16.
    const Case cases[] = {
        {0, 0, 1, 0.45f, 0, -1, "Pistol_wait"},    {3, 0, 10, 0.7f, 3, -1, "Pistol_wait"},
        {5, 1, 1, 0.35f, 6, 7, "Pistol_two_Wait"}, {8, 1, 1, 0.1f, 12, 13, "Pistol_two_Wait"},
        {11, 2, 5, 0.15f, 16, -1, "Avtomat_wait"}, {14, 2, 8, 0.13f, 19, -1, "Avtomat_wait"},
        {15, 3, 11, 1.2f, 20, -1, "Shotgun_Wait"}, {16, 3, 12, 0.4f, 21, -1, "Shotgun_Wait"},
    };
    for (const Case& c : cases) {
        OnWeaponPage m(1000000);
        m.TapCard(c.n);
        UIControl& hub = *m.hub;
        // Turns a slot number into the level's own object, so the hub is checked for the very
        // model and not for one of the same name.
        const auto hand = [&m](int slot) { return Ref<GameObject>(m.level.playerWeapons[slot]); };
        EXPECT_EQ(hub.type_weapon, c.kind) << c.n;
        EXPECT_EQ(hub.speed_fire, c.interval) << c.n;
        EXPECT_EQ(hub.use_sound_fire, c.sound) << c.n;
        EXPECT_EQ(hub.weapon_berreta, hand(c.model)) << c.n;
        // The checks above read the hub's fields for the weapon in hand. Those below read the
        // fields kept per kind, which let the player switch back to it later.
        switch (c.kind) {
            case 0:
            case 1:
                // Single pistols and pairs share the same pistol fields, and only one of the two
                // flags may be set at a time.
                EXPECT_EQ(hub.Pistol, c.kind == 0) << c.n;
                EXPECT_EQ(hub.Pistol_Two, c.kind == 1) << c.n;
                EXPECT_EQ(hub.pistol, hand(c.model)) << c.n;
                EXPECT_EQ(hub.speed_fire_pistol, c.interval) << c.n;
                EXPECT_EQ(hub.sound_pistol, c.sound) << c.n;
                if (c.model2 >= 0) {
                    EXPECT_EQ(hub.weapon_berreta_2, hand(c.model2)) << c.n;
                    EXPECT_EQ(hub.pistol_2, hand(c.model2)) << c.n;
                }
                break;
            case 2:
                EXPECT_TRUE(hub.Avtomat) << c.n;
                EXPECT_EQ(hub.avtomat, hand(c.model)) << c.n;
                EXPECT_EQ(hub.speed_fire_avtovat, c.interval) << c.n;
                EXPECT_EQ(hub.sound_avtomat, c.sound) << c.n;
                break;
            case 3:
                EXPECT_TRUE(hub.Shotgun) << c.n;
                EXPECT_EQ(hub.shotgun, hand(c.model)) << c.n;
                EXPECT_EQ(hub.speed_fire_shotgun, c.interval) << c.n;
                EXPECT_EQ(hub.sound_shotgun, c.sound) << c.n;
                break;
        }
        // Only the newest state is compared, as whatever played before the tap stays in the
        // history.
        EXPECT_EQ(StatesOf(*m.player).back(), c.idle) << c.n;
        EXPECT_EQ(StatesOf(*m.menu->Player_skin.get()).back(), c.idle) << c.n;
        // Every slot is visited, so a model left on from the earlier selection fails too. A
        // `model2` of -1 matches no slot.
        for (int slot = 0; slot < kWeaponSlots; ++slot)
            EXPECT_EQ(m.menu->Weapons[static_cast<std::size_t>(slot)].get()->activeSelf(),
                      slot == c.model || slot == c.model2)
                << c.n << " slot " << slot;
        EXPECT_EQ(m.CardColour(c.n), m.menu->select_weapon) << c.n;
    }
}

TEST(WeaponShop, SlidePartsFollowThePistolAndTheMp5PairKeepsThem) {
    OnWeaponPage m(1000000);
    EXPECT_EQ(m.hub->berreta_top, Ref<GameObject>(m.level.slidesSingle[0]));
    m.TapCard(2);
    EXPECT_EQ(m.hub->berreta_top, Ref<GameObject>(m.level.slidesSingle[2]));
    // Pairs begin at weapon 4, so weapon 6 is the third pair and takes entry 2 of the right and
    // left slides.
    m.TapCard(6);
    EXPECT_EQ(m.hub->berreta_top, Ref<GameObject>(m.level.slidesRight[2]));
    EXPECT_EQ(m.hub->berreta_top_2, Ref<GameObject>(m.level.slidesLeft[2]));
    // Weapon 8 is the fifth pair, but there are only four slides a side. The hub must keep the
    // parts of weapon 6.
    m.TapCard(8);
    EXPECT_EQ(m.hub->berreta_top, Ref<GameObject>(m.level.slidesRight[2]));
    EXPECT_EQ(m.hub->berreta_top_2, Ref<GameObject>(m.level.slidesLeft[2]));
}

TEST(WeaponShop, OnlyTheTappedCardOfItsListIsHighlighted) {
    OnWeaponPage m(1000000);
    m.TapCard(1);
    m.TapCard(4);
    // Weapons 0 to 8 make up the pistol list. Card 1 was highlighted by the first tap and has to
    // fall back to the default colour.
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(m.CardColour(n), n == 4 ? m.menu->select_weapon : m.menu->def_sel_weapon) << n;
}

TEST(WeaponShop, SwitchButtonPreviewsTheKindsOwnedBeforeTheTap) {
    OnWeaponPage m(1000000);  // the difficulty step selected the Beretta
    const Ref<GameObject> button = m.hub->btn_switch;
    struct Step {
        int n;
        bool shown;
        int kind;
    };
    // The button shows when at least two of Pistol, Avtomat and Shotgun were set before the tap.
    // For weapon 9 that is one, so it stays hidden; for weapon 10 the pair is left out, but the
    // automatic and the shotgun still make two.
    const Step steps[] = {
        {9, false, 2},  // before: the pistol only
        {15, true, 3},  // before: pistol and automatic
        {0, true, 0},   // the pistol back in hand, the other two kept for switching
        {4, true, 1},   // before: all three
        {10, true, 2},  // before: the pair (Pistol false), automatic, shotgun
    };
    for (const Step& s : steps) {
        m.TapCard(s.n);
        EXPECT_EQ(MenuLevel::On(button), s.shown) << s.n;
        EXPECT_EQ(m.hub->type_weapon, s.kind) << s.n;
    }
    // Weapon 4 replaced the single pistol with a pair, and taking an automatic afterwards changed
    // neither flag.
    EXPECT_FALSE(m.hub->Pistol);
    EXPECT_TRUE(m.hub->Pistol_Two);
    EXPECT_TRUE(m.hub->Avtomat);
    EXPECT_TRUE(m.hub->Shotgun);

    OnWeaponPage pairOnly(1000000);
    pairOnly.TapCard(4);  // before: the Beretta
    pairOnly.TapCard(9);  // before: the pair only, which does not count
    EXPECT_FALSE(MenuLevel::On(pairOnly.hub->btn_switch));
}

TEST(WeaponShop, SelectionKeysRecordTheLatestOfEachList) {
    OnWeaponPage m(1000000);
    m.TapCard(12);
    m.TapCard(16);
    m.TapCard(3);
    m.TapCard(0);
    EXPECT_EQ(Prefs::GetInt("Select_pistol"), 0);
    EXPECT_EQ(Prefs::GetInt("Select_avtomat"), 12);
    EXPECT_EQ(Prefs::GetInt("Select_shotgun"), 16);
    // Three of the four taps are paid for. Weapon 0 is free, so it takes over the pistol key from
    // weapon 3 without changing the balance.
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 1000000 - CatalogueEntry(12)->price -
                                              CatalogueEntry(16)->price - CatalogueEntry(3)->price);
}

TEST(WeaponShop, NumbersOutsideTheCatalogueDoNothing) {
    OnWeaponPage m(1000000);
    // An automatic is selected first, so that a stray number falling back to weapon 0 would show
    // in both checks. Despite its name, SelectPistol takes numbers from all three lists.
    m.menu->SelectPistol(11);
    // The catalogue ends at 16, so -1 and 17 are the nearest numbers outside it.
    for (int n : {-1, 17, 100}) {
        m.menu->SelectPistol(n);
        EXPECT_EQ(m.hub->type_weapon, 2) << n;
        EXPECT_EQ(Prefs::GetInt("Select_avtomat"), 11) << n;
    }
}

TEST(WeaponShop, TabsShowOneList) {
    OnWeaponPage m;
    const char* lists[] = {"UI_MENU/Scroll_pistols", "UI_MENU/Scroll_Avtomats",
                           "UI_MENU/Scroll_Shotgun"};
    const char* tabs[] = {"UI_MENU/icon_pistol", "UI_MENU/icon_avto", "UI_MENU/icon_shot"};
    // Runs backwards so that it ends on the pistols, the list that the out-of-range tab 3 below
    // must leave showing.
    for (int t = 2; t >= 0; --t) {
        m.Tap(tabs[t]);
        for (int l = 0; l < 3; ++l) EXPECT_EQ(m.Shown(lists[l]), l == t) << t << " " << l;
    }
    m.menu->SelectListWeapons(3);
    EXPECT_TRUE(m.Shown(lists[0]));
}

TEST(WeaponShop, PriceBadgeGoesOnceTheWeaponIsOwned) {
    OnWeaponPage m(CatalogueEntry(1)->price);
    const std::string badge = m.CardPath(1) + "/Price";
    // A badge on the same list whose weapon is not bought. While it shows, the other badge is
    // missing because of the purchase and not because the list is hidden.
    const std::string other = m.CardPath(2) + "/Price";
    ASSERT_TRUE(m.Shown(badge));
    m.TapCard(1);
    // One more frame after the tap, so the badge can react to the purchase.
    m.engine.Step(0.01f);
    EXPECT_FALSE(m.Shown(badge));
    EXPECT_TRUE(m.Shown(other));
    EXPECT_FALSE(m.Shown(m.CardPath(0) + "/Price")) << "the free pistol has no badge";
}

TEST(WeaponShop, OnlineWeaponChoiceUsesSurvivorAndTheOnlineStartButton) {
    MenuLevel m;
    // Starts from another difficulty, so the 2 found below must have been written by the online
    // choice.
    Prefs::SetInt("Level", 0);
    m.Build();
    m.menu->Multiplayers();
    m.menu->SelectWeaponOnline();
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    // LevelNow is one higher than the stored Level: 2 in the store, 3 in the settings.
    EXPECT_EQ(m.settings->LevelNow, 3);
    EXPECT_FALSE(m.Shown("UI_MENU/Display_Online"));
    EXPECT_TRUE(m.Shown("UI_MENU/btn_start_now_online"));
    EXPECT_FALSE(m.Shown("UI_MENU/btn_start_now"));

    m.menu->OffSelectWeaponOnline();
    EXPECT_TRUE(m.Shown("UI_MENU/Display_Online"));
    for (const char* hidden : {"UI_MENU/btn_start_now_online", "UI_MENU/Scroll_pistols",
                               "UI_MENU/icon_pistol", "UI_MENU/coint_text", "UI_MENU/btn_back"})
        EXPECT_FALSE(m.Shown(hidden)) << hidden;
    // Leaving the weapon choice does not clear the flag.
    EXPECT_TRUE(m.menu->online);
}

TEST(WeaponShop, OnlineFlagStaysForASavedGameAndClearsOnTheDifficultyPage) {
    MenuLevel m;
    // With a saved game, PlayGame goes straight to the weapon page. The flag set by the online
    // visit is still there, so the online start button appears.
    Prefs::SetInt("SaveGame", 1);
    m.Build();
    m.menu->SelectWeaponOnline();
    m.menu->OffSelectWeaponOnline();
    m.menu->MultiplayersOff();
    m.menu->PlayGame();
    EXPECT_TRUE(m.Shown("UI_MENU/btn_start_now_online"));
    EXPECT_FALSE(m.Shown("UI_MENU/btn_start_now"));

    m.menu->BackMenu();
    // Without a saved game, PlayGame opens the difficulty page, and that step clears the flag
    // before a level is picked.
    Prefs::SetInt("SaveGame", 0);
    m.menu->PlayGame();
    EXPECT_FALSE(m.menu->online);
    m.menu->SelectLevel(1);
    EXPECT_TRUE(m.Shown("UI_MENU/btn_start_now"));
    EXPECT_FALSE(m.Shown("UI_MENU/btn_start_now_online"));
}

}  // namespace
}  // namespace drav::test
