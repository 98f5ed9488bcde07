/*
 * Runs the main menu: it fills the store and the widgets at start, changes pages by showing and
 * hiding objects, and hands over to play within the same scene. Choices are kept in Prefs, which
 * later steps read again. The way to play is PlayGame or PlayGameNew, then SelectLevel, which sets
 * the difficulty and opens the weapon page, then Start_now. Start_play and Start_now each begin a
 * timed sequence that Update finishes through the shared `timer_game`, the second by destroying
 * the menu.
 */
#include "menu/main_menu.h"

#include "core/settings_game.h"
#include "core/ui_control.h"
#include "menu/application_quit.h"
#include "menu/saved_keys.h"
#include "online/main_menu_multuplayeers.h"
#include "online/web_service_request.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/quality_settings.h"
#include "platform/input/input.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <array>
#include <string>

namespace drav {
namespace {

// The checkpoint of a saved game: where the player, the squad and the anchor's partner
// stand when play starts from it.
constexpr Vector3 kCheckpointPlayer{2277.3f, 0.832716f, 3245.3f};
constexpr Vector3 kCheckpointChris{2268.1f, 0.832716f, 3244.9f};
constexpr Vector3 kCheckpointFred{2260.4f, 0.832716f, 3242.4f};
constexpr Vector3 kCheckpointSam{2247.3f, 0.832716f, 3246.9f};
constexpr Vector3 kCheckpointAnchorPartner{2247.3f, 0.832716f, 3246.9f};

constexpr float kSequenceSeconds = 3;        // both timed sequences end after this
constexpr float kBackgroundShowSeconds = 2;  // the title transition shows BG after this
// Over the 3-second start sequence this takes about 0.9 off the volume, so music at 1 ends near
// 0.1.
constexpr float kMusicFadePerSecond = 0.3f;

// Indexed by the argument of Language, so 2 stores "JP". ForMenuCode in resource_language knows
// the same five codes, and a new code has to be added there too.
constexpr std::array<const char*, 5> kLanguageCodes = {"EN", "RU", "JP", "KR", "PL"};

void Colour(const Ref<GameObject>& obj, Color colour) {
    if (auto* image = kit::ComponentOf<Image>(obj)) image->color = colour;
}

void Place(const Ref<GameObject>& obj, Vector3 position) {
    if (GameObject* o = obj.get())
        o->transform().SetPosition(position);
    else
        ReportNullRef("GameObject");
}

}  // namespace

// The type is written with its namespace because the member of the same name hides it inside the
// class.
drav::UIControl* MainMenu::Hub() const { return kit::ComponentIfAny<drav::UIControl>(UIControl); }

void MainMenu::Start() {
    // 1. A chat avatar in four equal buckets.
    const int r = Engine::Current().random().Range(0, 1000);
    // Drawn anew at each menu start, replacing the last pick. Each bound belongs to the lower
    // bucket: 250 gives 0 and 251 gives 1.
    Prefs::SetInt(SavedKeys::Ava, r <= 250 ? 0 : r <= 500 ? 1 : r <= 750 ? 2 : 3);
    // 2. A saved checkpoint offers "New game".
    if (Prefs::GetInt(SavedKeys::SaveGame) != 0) kit::SetShown(btn_newgame, true);
    // 3. The coin balance.
    if (Prefs::GetInt(SavedKeys::Coins) != 0)
        ShowCoins();
    else
        Prefs::SetInt(SavedKeys::Coins, 0);
    // 4. Snow. The toggle is switched without calling its handler, which would flip the
    // stored choice back at every other start.
    if (Prefs::GetInt(SavedKeys::ShowSnow) != 0) {
        if (auto* toggle = kit::ComponentOf<Toggle>(btn_snow)) toggle->SetIsOnWithoutNotify(true);
        kit::SetShown(Snow, true);
    } else {
        Prefs::SetInt(SavedKeys::ShowSnow, 0);
        kit::SetShown(Snow, false);
    }
    // 5. The six ownership keys the shop expects to exist.
    for (std::string_view key : SavedKeys::NormalisedOwnership)
        if (Prefs::GetInt(key) == 0) Prefs::SetInt(key, 0);
    // 6. The shop character's pose.
    kit::PlayState(Player_skin, "Pistol_wait");
    // 7. Difficulty 1 is open from the first start.
    if (Prefs::GetInt(SavedKeys::Complite) == 0) Prefs::SetInt(SavedKeys::Complite, 1);
    // 8, 9. The sliders show the stored values; a fresh store takes the scene's values.
    // Set without notification so only these steps write the store.
    if (Slider* sp = SP.get()) {
        // A 0 counts as not stored yet: the slider then keeps the scene's value, and that value is
        // written so that later reads find a number.
        const float stored = Prefs::GetFloat(SavedKeys::SpeedViews);
        if (stored != 0)
            sp->SetValueWithoutNotify(stored);
        else
            Prefs::SetFloat(SavedKeys::SpeedViews, sp->value());
    }
    if (Slider* rd = RD.get()) {
        const float stored = Prefs::GetFloat(SavedKeys::RenderDistance);
        if (stored != 0)
            rd->SetValueWithoutNotify(stored);
        else
            Prefs::SetFloat(SavedKeys::RenderDistance, rd->value());
        // Taken from the slider because `stored` is 0 in a fresh store. Setting the slider without
        // notification does not run its handler, so the cameras get their distance here.
        SetFarClip(rd->value());
    } else {
        ReportNullRef("Slider");
    }
    // 10. The stored quality; anything but 3 or 5 is the low level.
    const int quality = Prefs::GetInt(SavedKeys::Quality);
    // The last argument is false because at start there is no earlier choice whose highlight must
    // be cleared.
    if (quality == 5)
        ApplyQuality(5, Hard, false);
    else if (quality == 3)
        ApplyQuality(3, Normal, false);
    else
        ApplyQuality(2, Low, false);
}

void MainMenu::Update() {
    // Escape on a desktop, the Back key on a phone: out of the lobby again.
    if (GameObject* lobby = Btn_Mylty.get();
        lobby && lobby->activeSelf() && Input::GetKeyDown(Key::Escape))
        MultiplayersOff();
    if (touch_play) {
        timer_game += Time::deltaTime();
        // Tested apart from the 3-second limit, so a single long frame that passes both still
        // shows BG before its clip is played.
        if (timer_game > kBackgroundShowSeconds) kit::SetShown(BG, true);
        if (timer_game > kSequenceSeconds) {
            // The start sequence counts with the same timer, so without this reset it would end as
            // soon as it began.
            timer_game = 0;
            touch_play = false;
            if (auto* clips = kit::ComponentOf<ClipPlayer>(BG)) clips->Play("BG_mainMenu_02");
            kit::SetShown(MainMenu01, true);
            kit::SetShown(Menu_1, false);
            kit::SetShown(Menu_2, false);
            kit::SetShown(Menu_3, false);
        }
    }
    if (start_game) {
        if (auto* music = kit::ComponentIfAny<AudioSource>(BackgroundSound))
            music->volume -= kMusicFadePerSecond * Time::deltaTime();
        timer_game += Time::deltaTime();
        if (timer_game > kSequenceSeconds) {
            // From here the menu gives way to the level: the frame parts and the dimming go, the
            // second camera and the cars appear, and only then are the menu's camera and object
            // destroyed.
            start_game = false;
            kit::SetShown(Menu_1, false);
            kit::SetShown(Menu_2, false);
            kit::SetShown(Menu_3, false);
            kit::SetShown(Camera_2, true);
            kit::SetShown(car1, true);
            kit::SetShown(car2, true);
            kit::SetShown(BG, false);  // the menu's dimming is not the level's
            Scene& scene = gameObject().scene();
            if (GameObject* menuCamera = MaimMenuCamera.get()) scene.Destroy(*menuCamera);
            // This component goes with its object, so `timer_game` needs no reset here, unlike in
            // the transition above.
            scene.Destroy(gameObject());
        }
    }
}

// Shared by both timed sequences. The parts are shown before their states are played, and Update
// hides them again when the 3 seconds are over.
void MainMenu::PlayFrame() {
    kit::SetShown(Menu_1, true);
    kit::SetShown(Menu_2, true);
    kit::SetShown(Menu_3, true);
    kit::PlayState(Menu_1, "MainMenu");
    kit::PlayState(Menu_2, "BG_menu_top");
    kit::PlayState(Menu_3, "BG_menu_bottom");
}

void MainMenu::Start_play() {
    kit::SetShown(MaMenu, false);
    kit::SetShown(btn_start_now, false);
    // The hub's HUD stays hidden until play starts: under the menu pages its pause and
    // ready buttons would be live.
    kit::SetShown(ListPistols, false);
    kit::SetShown(ListAvtomats, false);
    kit::SetShown(ListShotguns, false);
    // Hands the rest to Update, which shows BG after 2 seconds and opens the MainMenu01 page after
    // 3.
    touch_play = true;
    PlayFrame();
    if (GameObject* monster = monster_main_menu.get()) gameObject().scene().Destroy(*monster);
}

void MainMenu::Settings() {
    kit::SetShown(SettingsMenu, true);
    kit::SetShown(MaMenu, false);
    kit::SetShown(MainMenu01, false);
}

// Hides everything SelectLevel shows, and also the other two weapon lists, since one of them may
// be open in place of the pistols. An object added to that page has to be added here as well.
void MainMenu::HideWeaponPage() {
    kit::SetShown(btn_back, false);
    kit::SetShown(ListPistols, false);
    kit::SetShown(ListAvtomats, false);
    kit::SetShown(ListShotguns, false);
    kit::SetShown(icon_pistol, false);
    kit::SetShown(icon_avto, false);
    kit::SetShown(icon_shot, false);
    kit::SetShown(Player_skin, false);
    kit::SetShown(coin, false);
    kit::SetShown(coin2, false);
    kit::SetShown(coint_text, false);
}

// The one way back from both the settings page and the weapon page, so it hides the parts of both
// whichever was open.
void MainMenu::BackMenu() {
    kit::SetShown(btn_start_now_online, false);
    kit::SetShown(MainMenu01, true);
    kit::SetShown(SettingsMenu, false);
    HideWeaponPage();
    kit::SetShown(btn_start_now, false);
}

void MainMenu::QuitGame() {
    Log::Info("menu: quit requested");
    // Only raises a flag, so the handler returns normally and the frame loop does the ending.
    Engine::Current().Service<ApplicationQuit>().requested = true;
}

// Marks the button and sets the engine's level but does not write the store: Start applies what is
// stored already, and SelectGraphic saves a new choice itself.
void MainMenu::ApplyQuality(int level, const Ref<GameObject>& button, bool others) {
    if (others) {
        for (const Ref<GameObject>* b : {&Low, &Normal, &Hard})
            if (!(*b == button)) Colour(*b, oldColor);
    }
    Colour(button, newColor);
    QualitySettings::SetQualityLevel(level, true);
}

void MainMenu::SelectGraphic(int gr) {
    int level = 0;
    const Ref<GameObject>* button = nullptr;
    // The argument is a button number while the store keeps the engine's level: 3 becomes 5, 2
    // becomes 3 and 1 becomes 2. Start compares the stored number with 5 and 3, so both places
    // must change together. Any other argument returns before anything is touched, which also
    // keeps `button` from being null below.
    switch (gr) {
        case 3:
            level = 5, button = &Hard;
            break;
        case 2:
            level = 3, button = &Normal;
            break;
        case 1:
            level = 2, button = &Low;
            break;
        default:
            return;
    }
    ApplyQuality(level, *button, true);
    Prefs::SetInt(SavedKeys::Quality, level);
}

void MainMenu::SpeedViews(float NeedSpeed) {
    Log::Info("menu: look speed " + std::to_string(NeedSpeed));
    Prefs::SetFloat(SavedKeys::SpeedViews, NeedSpeed);
}

// The distance goes to all three cameras at once, so the setting still holds when the view passes
// from one to another.
void MainMenu::SetFarClip(float distance) {
    for (const Ref<Camera>* cam : {&camera_menu, &camera_player, &final_camera})
        if (Camera* c = cam->get())
            c->farClipPlane = distance;
        else
            ReportNullRef("Camera");
}

void MainMenu::Renderdistance(float NeedDistance) {
    Prefs::SetFloat(SavedKeys::RenderDistance, NeedDistance);
    SetFarClip(NeedDistance);
}

void MainMenu::BackgroundMusic() {
    GameObject* player = Player.get();
    // A missing player, child or audio source ends as null in this chain, and all three cases
    // share the one warning below.
    Transform* forest = player ? player->transform().Find("SoundForest") : nullptr;
    if (auto* music = forest ? forest->gameObject().GetComponent<AudioSource>() : nullptr)
        music->SetEnabled(!music->enabled());
    else
        Log::WarnOnce("menu-music", "menu: no music player on the player's \"SoundForest\"");
}

// Flips the stored value without looking at the toggle, so the two stay in step only while each
// change of the toggle calls this once.
void MainMenu::ShowSnow() {
    if (Prefs::GetInt(SavedKeys::ShowSnow) != 0) {
        Prefs::SetInt(SavedKeys::ShowSnow, 0);
        kit::SetShown(Snow, false);
    } else {
        Prefs::SetInt(SavedKeys::ShowSnow, 1);
        kit::SetShown(Snow, true);
    }
}

// An index outside the table keeps the stored code, yet the scene is loaded again all the same.
void MainMenu::Language(int lang) {
    if (lang >= 0 && lang < static_cast<int>(kLanguageCodes.size()))
        Prefs::SetString(SavedKeys::Lang, kLanguageCodes[static_cast<std::size_t>(lang)]);
    // The start-up scene rebuilds the menu and the text table from the store.
    Engine::Current().scenes().LoadScene(0);
}

void MainMenu::PlayGame() {
    kit::SetShown(MainMenu01, false);
    // A saved game skips the difficulty page and goes on with its stored level. SaveGame stays
    // set, and Start_now reads it again to place the squad at the checkpoint.
    if (Prefs::GetInt(SavedKeys::SaveGame) != 0) {
        SelectLevel(Prefs::GetInt(SavedKeys::Level));
        return;
    }
    kit::SetShown(select_levels, true);
    online = false;
}

void MainMenu::PlayGameNew() {
    kit::SetShown(MainMenu01, false);
    kit::SetShown(select_levels, true);
    // Clearing this is what makes the game new: Start_now then leaves the player and the squad
    // where the scene has them. The stored level stays until SelectLevel overwrites it.
    Prefs::SetInt(SavedKeys::SaveGame, 0);
}

void MainMenu::SelectLevel(int level) {
    // Stored before the lookup, so a number without a row is kept too. In that case the difficulty
    // values stay as they are, and the weapon page opens all the same.
    Prefs::SetInt(SavedKeys::Level, level);
    if (const DifficultyRow* row = SettingsGame::Row(level)) {
        // A row may carry no `level_now`; the hub then keeps the value it has.
        if (row->level_now) {
            if (drav::UIControl* hub = Hub())
                hub->level_now = *row->level_now;
            else
                ReportNullRef("UIControl");
        }
        // Other levels leave both suns as they are.
        if (level == 0 || level == 1) {
            kit::SetShown(Sun_01, true);
            kit::SetShown(Sun_02, false);
        }
        if (auto* settings = kit::ComponentIfAny<drav::SettingsGame>(SettingsGame)) {
            // The row belongs to the table and is read-only here, so `level_now` is cleared on a
            // local copy.
            DifficultyRow numbers = *row;
            numbers.level_now.reset();  // written above, through the menu's own hub link
            settings->WriteRow(numbers);
        } else {
            ReportNullRef("SettingsGame");
        }
    }
    kit::SetShown(select_levels, false);
    for (const Ref<GameObject>* part : {&ListPistols, &icon_pistol, &icon_avto, &icon_shot,
                                        &Player_skin, &btn_back, &coin, &coin2, &coint_text})
        kit::SetShown(*part, true);
    kit::PlayState(Player_skin, "Pistol_wait");
    // Start fills the label only for a balance other than 0, so this call also brings up a plain
    // 0.
    ShowCoins();
    SelectPistol(0);
}

void MainMenu::Start_now() {
    for (const Ref<GameObject>* part : {&icon_pistol, &icon_avto, &icon_shot, &btn_back, &coin,
                                        &coin2, &coint_text, &btn_start_now})
        kit::SetShown(*part, false);
    kit::SetShown(UIControl, true);
    kit::SetShown(ListPistols, false);
    kit::SetShown(ListAvtomats, false);
    kit::SetShown(ListShotguns, false);
    // Update now fades the music and removes the menu after 3 seconds; the positions below are set
    // at once, well before that.
    start_game = true;
    PlayFrame();
    if (Prefs::GetInt(SavedKeys::SaveGame) == 1) {
        Place(Player_pos, kCheckpointPlayer);
        Place(Chris, kCheckpointChris);
        Place(Fred, kCheckpointFred);
        Place(Sam, kCheckpointSam);
        // Copies the position the player has just been given, so it has to come after the player's
        // own placement. AIPR gets a constant of its own, which equals Sam's place.
        if (GameObject* player = Player_pos.get()) Place(AIP, player->transform().position());
        Place(AIPR, kCheckpointAnchorPartner);
    }
    // Comes after the move and applies to a new game too, so whatever wakes with this object finds
    // it in its final position.
    kit::SetShown(AIP, true);
}

/// The lobby component on the lobby panel, shown or not.
static MainMenuMultuplayeers* LobbyOn(const Ref<GameObject>& panel) {
    GameObject* p = panel.get();
    return p ? p->GetComponentInChildren<MainMenuMultuplayeers>(true) : nullptr;
}

void MainMenu::Multiplayers() {
    net::NetClient& client = Network::client();
    // An earlier room and connection are dropped, in that order, before the lobby is asked to
    // connect.
    if (client.InRoom()) client.LeaveRoom();
    client.Disconnect();
    kit::SetShown(MaMenu, false);
    kit::SetShown(Btn_Mylty, true);
    kit::SetShown(MainMenu01, false);
    kit::SetShown(BG, false);  // the lobby is drawn undimmed
    // Called after the panel is shown, so the lobby component starts its work on a visible panel.
    if (MainMenuMultuplayeers* lobby = LobbyOn(Btn_Mylty))
        lobby->ConnectedMyServer();
    else
        ReportNullRef("MainMenuMultuplayeers");
}

// Reverses Multiplayers: the three objects hidden there are shown again, and the lobby is told to
// step back while its panel is still up. Update also calls this when Escape is pressed in the
// lobby.
void MainMenu::MultiplayersOff() {
    kit::SetShown(MaMenu, true);
    if (MainMenuMultuplayeers* lobby = LobbyOn(Btn_Mylty))
        lobby->BackMainMenu();
    else
        ReportNullRef("MainMenuMultuplayeers");
    kit::SetShown(Btn_Mylty, false);
    kit::SetShown(MainMenu01, true);
    kit::SetShown(BG, true);
}

// The label holds a copy of the stored balance, so this has to be called again whenever the
// balance changes.
void MainMenu::ShowCoins() {
    if (auto* label = kit::ComponentOf<Text>(coint_text))
        label->text = std::to_string(Prefs::GetInt(SavedKeys::Coins));
}

// Runs the request as a coroutine, so the button's handler returns without waiting for the
// network.
void MainMenu::Insta() { StartCoroutine(AddLike()); }

Routine MainMenu::AddLike() {
    auto req = PostWebService("?howlike_vk3=2");
    // `req` is a local of the coroutine and lives across this wait. The label is looked up only
    // afterwards, as it may have gone in the meantime; a failed request leaves its text unchanged,
    // and a good one puts the reply in as it came.
    co_await req;
    if (WebRequestFailed(*req, "AddLike")) co_return;
    if (Text* label = insta.get()) label->text = req->text();
}

}  // namespace drav
