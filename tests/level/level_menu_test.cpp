#include "i18n/language.h"
#include "menu/main_menu.h"
#include "menu/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace drav::test {
namespace {

using content::LevelStart;

// The main menu over the real level, from its title page on.
class LevelMenu : public ::testing::Test {
  protected:
    LevelMenu() : level(LevelStart{}) {
        level.engine.Step(LevelFixture::kFrame);
        level.Tap(level.At("UI_MENU/MainMenu/Play"));
        level.Run(3.5f);
    }
    bool Shown(const char* path) {
        GameObject* o = level.At(path);
        return o && o->activeInHierarchy();
    }
    void PressKey(Key k) {
        level.fingers.HoldKey(k, true);
        level.engine.Step(LevelFixture::kFrame);
        level.fingers.HoldKey(k, false);
        level.engine.Step(LevelFixture::kFrame);
    }
    LevelFixture level;
};

// The lobby is no dead end: its back button and the Escape (phone: Back) key both lead
// to the main page, with no title page over it; the lobby itself is not dimmed.
TEST_F(LevelMenu, TheLobbyLeadsBackToTheMainPage) {
    ASSERT_TRUE(Shown("UI_MENU/MenuGame"));
    ASSERT_TRUE(Shown("UI_MENU/BG"));
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "back button");
        level.Tap(level.At("UI_MENU/MenuGame/Multiplayers"));
        ASSERT_TRUE(Shown("UI_MENU/Display_Online"));
        EXPECT_FALSE(Shown("UI_MENU/BG")) << "the lobby is drawn dimmed";
        EXPECT_TRUE(Shown("UI_MENU/Display_Online/Btn_Back"));
        if (byKey)
            PressKey(Key::Escape);
        else
            level.Tap(level.At("UI_MENU/Display_Online/Btn_Back"));
        EXPECT_FALSE(Shown("UI_MENU/Display_Online"));
        EXPECT_TRUE(Shown("UI_MENU/MenuGame"));
        EXPECT_FALSE(Shown("UI_MENU/MainMenu")) << "the title page came back";
        EXPECT_TRUE(Shown("UI_MENU/BG"));
    }
    // Escape elsewhere in the menu does not open or close anything.
    PressKey(Key::Escape);
    EXPECT_TRUE(Shown("UI_MENU/MenuGame"));
}

// The online weapon choice, tapped through: from the lobby to the weapon page with its
// online start button, a weapon bought and taken, and back to the lobby.
TEST_F(LevelMenu, TheLobbyOpensTheOnlineWeaponPageAndItsStartLeadsBack) {
    Prefs::SetInt("CoinsDRAV", 50000);
    level.Tap(level.At("UI_MENU/MenuGame/Multiplayers"));
    ASSERT_TRUE(Shown("UI_MENU/Display_Online/Btn_SelectWeapon"));
    Text* label = level.At("UI_MENU/Display_Online/Btn_SelectWeapon/Text")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Select weapon");
    level.Tap(level.At("UI_MENU/Display_Online/Btn_SelectWeapon"));
    EXPECT_FALSE(Shown("UI_MENU/Display_Online"));
    ASSERT_TRUE(Shown("UI_MENU/btn_start_now_online"));
    EXPECT_FALSE(Shown("UI_MENU/btn_start_now"));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);  // online play is on the hardest difficulty
    EXPECT_EQ(Prefs::GetInt("Select_pistol"), 0);

    // The automatics' tab, then the M4A1's card: bought and chosen.
    level.Tap(level.At("UI_MENU/icon_avto"));
    level.Tap(level.At("UI_MENU/Scroll_Avtomats/TextContent/Avtomats/Select_Pistol/M4A1"));
    EXPECT_EQ(Prefs::GetInt("buy_M4A1"), 1);
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 0);
    EXPECT_EQ(Prefs::GetInt("Select_avtomat"), 9);
    ASSERT_TRUE(Shown("UI_MENU/btn_start_now_online"));

    level.Tap(level.At("UI_MENU/btn_start_now_online"));
    EXPECT_TRUE(Shown("UI_MENU/Display_Online"));
    for (const char* page : {"UI_MENU/btn_start_now_online", "UI_MENU/btn_back",
                             "UI_MENU/Scroll_Avtomats", "UI_MENU/icon_avto", "UI_MENU/coint_text"})
        EXPECT_FALSE(Shown(page)) << page;
    EXPECT_EQ(Prefs::GetInt("Select_avtomat"), 9);
}

// Under the menu's pages the HUD is not there to tap; it comes with the start of play,
// and the menu's dimming goes with the menu.
TEST_F(LevelMenu, TheHudWaitsForTheStartAndTheLevelIsNotDimmed) {
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    ASSERT_TRUE(Shown("UI_MENU/select_levels"));
    EXPECT_FALSE(Shown("UI"));
    level.Tap(level.At("UI_MENU/select_levels/Level_0"));
    ASSERT_TRUE(Shown("UI_MENU/btn_start_now"));
    EXPECT_FALSE(Shown("UI")) << "pause and READY under the weapon page";
    EXPECT_FALSE(Shown("UI/Btn_Pause"));

    level.Tap(level.At("UI_MENU/btn_start_now"));
    EXPECT_TRUE(Shown("UI"));
    level.Run(3.5f);
    EXPECT_EQ(level.At("MainMenu_Control"), nullptr);
    EXPECT_FALSE(Shown("UI_MENU/BG"));
    // The menu's own figures go with it: no shop soldier or title-page scenery is left
    // standing in the snow for the player to walk up to.
    for (const char* name : {"Player_skin", "Menu_Scenery", "Soldier_menu"})
        for (GameObject* o : level.scene().objects())
            EXPECT_FALSE(o->name == name && !o->destroyRequested()) << name << " left in the level";
}

// The difficulty page is no dead end either: its back button leads to the main page.
TEST_F(LevelMenu, TheDifficultyPageLeadsBackToTheMainPage) {
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    ASSERT_TRUE(Shown("UI_MENU/select_levels"));
    ASSERT_TRUE(Shown("UI_MENU/select_levels/Back"));
    level.Tap(level.At("UI_MENU/select_levels/Back"));
    EXPECT_FALSE(Shown("UI_MENU/select_levels"));
    EXPECT_TRUE(Shown("UI_MENU/MenuGame"));
    level.Tap(level.At("UI_MENU/MenuGame/Play"));  // and the way in still works
    EXPECT_TRUE(Shown("UI_MENU/select_levels"));
}

// The pause panel offers the way out to the menu as well as GO; leaving from the pause
// sets the time going again.
TEST_F(LevelMenu, ThePausePanelLeadsOutToTheMenu) {
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    level.Tap(level.At("UI_MENU/select_levels/Level_0"));
    level.Tap(level.At("UI_MENU/btn_start_now"));
    level.Run(3.5f);
    level.Tap(level.At("Camera_2/Intro_UI/Skip"));
    level.Run(0.5f);
    level.Tap(level.At("UI/Btn_Pause"));
    ASSERT_TRUE(Shown("UI/Pause"));
    ASSERT_EQ(level.engine.time().timeScale, 0);
    ASSERT_TRUE(Shown("UI/Pause/Btn_menu"));
    EXPECT_EQ(level.At("UI/Pause/Btn_menu/Text")->GetComponent<Text>()->text,
              level.At("Language")->GetComponent<Language>()->Entry(23));
    level.Tap(level.At("UI/Pause/Btn_menu"));
    EXPECT_EQ(level.engine.time().timeScale, 1);
    EXPECT_EQ(level.engine.scene().buildIndex(), 0);
}

// The truck that brought the squad stands by the camp once play starts.
TEST_F(LevelMenu, TheSquadsTruckArrivesWithPlay) {
    GameObject* truck = level.At("car2");
    ASSERT_TRUE(truck);
    EXPECT_EQ(level.At("MainMenu_Control")->GetComponent<MainMenu>()->car2.get(), truck);
    EXPECT_FALSE(truck->activeSelf());
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    level.Tap(level.At("UI_MENU/select_levels/Level_0"));
    level.Tap(level.At("UI_MENU/btn_start_now"));
    level.Run(3.5f);
    EXPECT_TRUE(truck->activeSelf());
}

// The dearest shotgun and pistol pair lie under kill-count locks that say how far the
// player is, and a card under its lock cannot be bought, whatever the coins.
TEST(LevelMenuLocks, KillCountLocksKeepTheDearestWeaponsUntilEnoughKills) {
    struct Case {
        int kills;
        bool pairLocked, shotgunLocked;
        const char* shotgunLabel;
    } cases[] = {{0, true, true, "Need to kill 0 / 1000 monsters"},
                 {500, false, true, "Need to kill 500 / 1000 monsters"},
                 {1000, false, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        LevelFixture level(LevelStart{});
        Prefs::SetInt("Kill", c.kills);
        Prefs::SetInt("CoinsDRAV", 1000000);
        level.engine.scenes().LoadSceneNow(content::kLevelBuildIndex);
        level.engine.Step(LevelFixture::kFrame);
        level.Tap(level.At("UI_MENU/MainMenu/Play"));
        level.Run(3.5f);
        level.Tap(level.At("UI_MENU/MenuGame/Play"));
        level.Tap(level.At("UI_MENU/select_levels/Level_0"));
        level.Run(0.1f);
        const char* pistols = "UI_MENU/Scroll_pistols/TextContent/Pistolets/Select_Pistol/";
        EXPECT_EQ(level.At(std::string(pistols) + "Deagle X_Lock") != nullptr, c.pairLocked);
        level.Tap(level.At("UI_MENU/icon_shot"));
        level.Run(0.1f);
        const std::string shotguns = "UI_MENU/Scroll_Shotgun/TextContent/Shotgun/Select_Pistol/";
        GameObject* lock = level.At(shotguns + "M1014_Lock");
        ASSERT_EQ(lock != nullptr, c.shotgunLocked);
        if (lock) {
            EXPECT_EQ(lock->transform().Find("Text")->gameObject().GetComponent<Text>()->text,
                      c.shotgunLabel);
        }
        level.Tap(level.At(shotguns + "M1014"));
        EXPECT_EQ(Prefs::GetInt(std::string(SavedKeys::Ownership[15])), c.shotgunLocked ? 0 : 1);
    }
}

// The menu has its theme; the level its forest, which the settings page's music switch
// turns off and on again for the rest of the run.
TEST_F(LevelMenu, MusicPlaysAndTheSwitchTurnsTheForestOff) {
    auto source = [this](const char* path) -> AudioSource* {
        GameObject* o = level.At(path);
        return o ? o->GetComponent<AudioSource>() : nullptr;
    };
    AudioSource* theme = source("MainMenu_Control/BackgroundSound");
    ASSERT_TRUE(theme && theme->clip);
    EXPECT_EQ(theme->clip->name, "menu_theme");
    EXPECT_TRUE(theme->isPlaying());
    AudioSource* forest = source("Player/SoundForest");
    ASSERT_TRUE(forest && forest->clip);
    EXPECT_EQ(forest->clip->name, "forest_ambience");
    EXPECT_TRUE(forest->loop);
    EXPECT_FALSE(forest->isPlaying()) << "the forest sounds before the level is there";

    level.Tap(level.At("UI_MENU/MenuGame/Options"));
    GameObject* toggle = level.At("UI_MENU/Settings_ok/BGM");
    ASSERT_TRUE(toggle && toggle->activeInHierarchy());
    ASSERT_TRUE(toggle->GetComponent<Toggle>()->isOn());
    for (bool on : {false, true, false}) {
        level.Tap(toggle);
        EXPECT_EQ(toggle->GetComponent<Toggle>()->isOn(), on);
        EXPECT_EQ(forest->enabled(), on);
    }
    level.Tap(toggle);  // back on for the level
    level.Tap(level.At("UI_MENU/Settings_ok/Save"));
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    level.Tap(level.At("UI_MENU/select_levels/Level_0"));
    level.Tap(level.At("UI_MENU/btn_start_now"));
    level.Run(3.5f);
    EXPECT_EQ(level.At("MainMenu_Control"), nullptr) << "the menu's theme outlives the menu";
    level.Tap(level.At("Camera_2/Intro_UI/Skip"));
    level.Run(0.5f);
    ASSERT_TRUE(level.hub().player.get()->activeInHierarchy());
    EXPECT_TRUE(forest->isPlaying());
}

// The title page's scene plays out on the real map: the creature walks up to the soldier
// and stops before him, his shot flashes at the muzzle, sounds as a pistol's and bloodies
// the creature, and it falls.
TEST(LevelTitle, TheSoldierShootsTheCreatureThatWalkedUpToHim) {
    LevelFixture level(LevelStart{});
    GameObject& gun = *level.At("MainMenu_Control/Menu_Scenery/Soldier_menu/Soldier_weapon");
    GameObject& creature = *level.At("MainMenu_Control/Menu_Scenery/Monster_menu");
    const Transform& head = *creature.transform().Find("MonsterM/Bone.063_end");
    const MeshRenderer& flash =
        *gun.transform().Find("Berreta/Muzzle/Flash")->gameObject().GetComponent<MeshRenderer>();
    const AudioSource& report = *gun.GetComponent<AudioSource>();
    const Vector3 soldier =
        level.At("MainMenu_Control/Menu_Scenery/Soldier_menu")->transform().position();
    auto apart = [&] {
        Vector3 d = creature.transform().position() - soldier;
        return std::hypot(d.x, d.z);
    };
    const float from = apart();
    level.Run(15.9f);
    EXPECT_LT(apart(), 3.0f) << "walked up from " << from << " m";
    EXPECT_GT(apart(), 1.0f) << "stops before him";
    EXPECT_GT(head.position().y - creature.transform().position().y, 1.4f) << "stands";
    EXPECT_TRUE(report.history().empty());
    bool flashed = false;
    for (int i = 0; i < 30; ++i) {
        level.engine.Step(LevelFixture::kFrame);
        flashed |= flash.enabled();
    }
    EXPECT_TRUE(flashed);
    ASSERT_EQ(report.history().size(), 1u);
    EXPECT_EQ(report.history().begin()->clip, "shot_pistol");
    EXPECT_TRUE(level.At("MainMenu_Control/Menu_Scenery/Monster_menu/blood")->activeInHierarchy());
    level.Run(2.5f);
    EXPECT_FALSE(flash.enabled());
    EXPECT_LT(head.position().y - creature.transform().position().y, 0.8f) << "lies in the snow";
}

}  // namespace
}  // namespace drav::test
