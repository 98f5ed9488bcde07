#include "content/menu/main_menu_canvas.h"

#include "combat/weapon.h"
#include "content/lobby/lobby_chat_canvas.h"
#include "content/menu/menu_figures.h"
#include "content/meshes/weapon_meshes.h"
#include "content/motions/monster_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/templates/hit_effects.h"
#include "content/templates/muzzle_glow.h"
#include "content/templates/widget_parts.h"
#include "i18n/lang_text.h"
#include "i18n/language_table.h"
#include "menu/delete_lock.h"
#include "menu/drav_main_menu_fire.h"
#include "menu/drav_soilder_menu.h"
#include "menu/lock_menu.h"
#include "menu/main_menu.h"
#include "menu/menu_all_kill.h"
#include "menu/monster_menu_walk.h"
#include "menu/saved_keys.h"
#include "menu/shop_weapon.h"
#include "menu/weapon_catalogue.h"
#include "online/main_menu_multuplayeers.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <array>
#include <cmath>
#include <string>

namespace drav::content {
namespace {

constexpr Color kPage = Color::Bytes(12, 14, 18, 200);
constexpr Color kButton = Color::Bytes(52, 58, 70);
constexpr Color kAccent = Color::Bytes(200, 120, 20);
constexpr Color kLock = Color::Bytes(20, 20, 20, 235);
constexpr Color kCard = Color::Bytes(40, 44, 54);
constexpr Color kCardSelected = Color::Bytes(210, 150, 40);
constexpr Color kQualityOn = Color::Bytes(210, 150, 40);
constexpr Color kQualityOff = Color::Bytes(52, 58, 70);
constexpr Vector2 kButtonSize{300, 64};
constexpr Vector2 kCardSize{420, 56};
constexpr float kCardGap = 6;

/// The text table of the stored language, English when none fits.
const TextTable& Texts() {
    const TextTable* table = TextTableFor(Prefs::GetString(SavedKeys::Lang));
    return table ? *table : *TextTableFor("EN");
}
std::string Entry(int i) { return std::string(Texts()[static_cast<std::size_t>(i)]); }

// The icon of a main-page button, by the button's name (drawn by the level's HUD
// pictures); none for the others.
std::string_view MenuIcon(std::string_view button) {
    struct Entry {
        std::string_view button, icon;
    };
    constexpr Entry kIcons[] = {{"Play", "icon_play"},
                                {"NewGame", "icon_new"},
                                {"Options", "icon_options"},
                                {"Multiplayers", "icon_online"},
                                {"QUIT", "icon_quit"}};
    for (const Entry& e : kIcons)
        if (e.button == button) return e.icon;
    return {};
}

// A button with a picture and a centred label named "Text".
Button& LabelledButton(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                       Vector2 size, const std::string& label, Color colour = kButton) {
    Image& image = ImageWidget(scene, std::move(name), &parent, position, size, colour);
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    Text& text = LabelWidget(scene, "Text", image.gameObject(), {0, 0}, size, label, 24);
    text.alignment = TextAnchor::MiddleCenter;
    // The main page's buttons carry an icon at their left end.
    if (std::string_view icon = MenuIcon(image.gameObject().name); !icon.empty()) {
        float side = size.y * 0.62f;
        Image& mark = ImageWidget(scene, "Icon", &image.gameObject(),
                                  {-size.x / 2 + size.y * 0.55f, 0}, {side, side}, Color::white());
        mark.sprite = Sprite(std::string(icon));
        mark.raycastTarget = false;
    }
    return button;
}

// A centred label.
Text& Caption(Scene& scene, std::string name, GameObject& parent, Vector2 position, Vector2 size,
              const std::string& text, int fontSize = 24) {
    Text& label = LabelWidget(scene, std::move(name), parent, position, size, text, fontSize);
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

// A horizontal slider with a fill and a knob.
Slider& MakeSlider(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                   float minValue, float maxValue, float value) {
    Image& back = ImageWidget(scene, std::move(name), &parent, position, {360, 24}, kButton);
    auto& slider = back.gameObject().AddComponent<Slider>();
    Image& fill = ImageWidget(scene, "Fill", &back.gameObject(), {0, 0}, {0, 0}, kAccent);
    StretchWithMargins(fill.gameObject(), 0, 0, 0, 0);
    Image& knob =
        ImageWidget(scene, "Handle", &back.gameObject(), {0, 0}, {24, 40}, Color::white());
    slider.targetGraphic = &knob;
    slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
    slider.handleRect = knob.gameObject().GetComponent<RectTransform>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.SetValueWithoutNotify(value);
    return slider;
}

// A toggle with a check mark and a label named "Label".
Toggle& MakeToggle(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                   const std::string& label, bool on) {
    GameObject& root =
        ImageWidget(scene, std::move(name), &parent, position, {360, 48}, Color::clear())
            .gameObject();
    Image& box = ImageWidget(scene, "Background", &root, {-156, 0}, {40, 40}, kButton);
    Image& check = ImageWidget(scene, "Checkmark", &box.gameObject(), {0, 0}, {28, 28}, kAccent);
    auto& toggle = root.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    toggle.SetIsOnWithoutNotify(on);
    LabelWidget(scene, "Label", root, {30, 0}, {290, 48}, label, 24);
    return toggle;
}

// The dearest pistol pair and shotgun open only to a player who has killed this many
// monsters in all, whatever the coins; 0: no lock.
int KillsToOpen(std::string_view card) {
    if (card == "Deagle X") return 500;
    if (card == "M1014") return 1000;
    return 0;
}

// A page stretched over the canvas.
GameObject& Page(Scene& scene, std::string name, GameObject& canvas, bool shown,
                 Color colour = kPage) {
    Image& back = ImageWidget(scene, std::move(name), &canvas, {0, 0}, {0, 0}, colour);
    StretchWithMargins(back.gameObject(), 0, 0, 0, 0);
    back.gameObject().SetActive(shown);
    return back.gameObject();
}

// One scrolling weapon list: "<scroll>/TextContent/<group>/Select_Pistol/<card>", one
// card per catalogue weapon of the list, each with its stats line and price badge.
GameObject& WeaponList(Scene& scene, GameObject& canvas, MainMenu& menu, ShopList list,
                       const char* scrollName, const char* groupName) {
    Image& view = ImageWidget(scene, scrollName, &canvas, {-330, -50}, {440, 566}, kPage);
    view.gameObject().AddComponent<RectMask>();
    int count = 0;
    for (const ShopWeaponEntry& w : WeaponCatalogue()) count += w.list == list;
    const float height = count * (kCardSize.y + kCardGap);
    GameObject& content = Widget(scene, "TextContent", &view.gameObject(), {0, 0}, {0, height});
    auto& rect = *content.GetComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.SetAnchoredPosition({0, 0});
    view.gameObject().AddComponent<ScrollRect>().content = &rect;
    GameObject& group = FillWidget(scene, groupName, content);
    GameObject& cards = FillWidget(scene, "Select_Pistol", group);

    const ShopListInfo& info = ListInfo(list);
    int row = 0;
    for (int n = 0; n < static_cast<int>(WeaponCatalogue().size()); ++n) {
        const ShopWeaponEntry& w = WeaponCatalogue()[static_cast<std::size_t>(n)];
        if (w.list != list) continue;
        const float y = height / 2 - kCardSize.y / 2 - row++ * (kCardSize.y + kCardGap);
        Image& card = ImageWidget(scene, std::string(w.card), &cards, {0, y}, kCardSize, kCard);
        card.gameObject().tag = std::string(info.tag);
        auto& button = card.gameObject().AddComponent<Button>();
        button.targetGraphic = &card;
        button.onClick.AddListener(Ref<MainMenu>(menu), &MainMenu::SelectPistol, n);
        LabelWidget(scene, "Name", card.gameObject(), {-140, 12}, {130, 28}, std::string(w.card),
                    18);
        LabelWidget(scene, "Stats", card.gameObject(), {70, 0}, {270, 54}, Entry(w.statsEntry), 12);
        if (int kills = KillsToOpen(w.card); kills > 0) {
            // A kill-count lock lies over the card, beside it rather than inside it, so that a
            // tap on the lock never reaches the card's button.
            Image& lock =
                ImageWidget(scene, std::string(w.card) + "_Lock", &cards, {0, y}, kCardSize, kLock);
            lock.gameObject().AddComponent<DeleteLock>().kill = kills;
            Text& need = Caption(scene, "Text", lock.gameObject(), {0, 0}, kCardSize, "", 18);
            need.gameObject().AddComponent<Menu_All_Kill>().kill = kills;
        }
        if (w.price > 0) {
            Image& badge =
                ImageWidget(scene, "Price", &card.gameObject(), {-150, -14}, {100, 22}, kAccent);
            badge.raycastTarget = false;
            badge.gameObject().AddComponent<ShopWeapon>().type_weapon = n;
            Caption(scene, "Text", badge.gameObject(), {0, 0}, {100, 22}, std::to_string(w.price),
                    14);
        }
    }
    view.gameObject().SetActive(false);
    return view.gameObject();
}

// A plain object with a small box that stands for a model.
GameObject& Model(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                  Vector3 scale, Color colour) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>().color = colour;
    return o;
}

// The shop model of `slot` in the character's hands at chest height: a pistol (a pair's
// right or left one) or a long gun held across the body.
GameObject& ShopGun(Scene& scene, GameObject& skin, int slot) {
    using meshes::LongGunKind;
    using meshes::PistolKind;
    GameObject& gun = scene.CreateObject("Weapon_" + std::to_string(slot), &skin);
    auto& look = gun.AddComponent<MeshRenderer>();
    look.color = Color::white();
    if (slot < 12) {  // the four pistols, then their pairs right and left
        const int kind = slot < 4 ? slot : (slot - 4) / 2;
        const bool left = slot >= 4 && slot % 2 == 1;
        look.SetMesh(meshes::PistolFrameMesh(static_cast<PistolKind>(kind)));
        gun.transform().SetLocalPosition({slot < 4 ? 0.12f : left ? -0.2f : 0.2f, 1.12f, 0.38f});
        gun.transform().SetLocalScale(Vector3::one() * 1.4f);
    } else {
        constexpr LongGunKind kLong[] = {
            LongGunKind::MP5K,      LongGunKind::MP5K, LongGunKind::M4A1, LongGunKind::P90,
            LongGunKind::ACWR,      LongGunKind::MP44, LongGunKind::AK47, LongGunKind::G36C,
            LongGunKind::Remington, LongGunKind::M1014};
        look.SetMesh(meshes::LongGunMesh(kLong[slot - 12]));
        const bool pair = slot < 14;  // the sub-machine guns come in pairs
        gun.transform().SetLocalPosition(
            {pair ? (slot == 13 ? -0.2f : 0.2f) : 0.05f, 1.12f, 0.32f});
        gun.transform().SetLocalEulerAngles({0, pair ? 0.0f : -35.0f, 0});
    }
    return gun;
}

// The title page's scenery in front of the menu camera: a monster walking up to a
// soldier who shoots it, and two soldiers lying dead. It belongs to the menu and goes
// with it when play starts.
void Scenery(Scene& scene, Vector3 spot, MainMenu& menu) {
    GameObject& root = scene.CreateObject("Menu_Scenery", &menu.gameObject());
    root.transform().SetPosition(spot + Vector3{0, -2, 12});

    // The creature comes out of the snow on the left and walks up to the soldier, who
    // faces it; at its pace it reaches him just before his shot.
    constexpr Vector3 kSoldierAt{-3, 0, 0}, kCreatureFrom{-40, 0, 22};
    const float soldierYaw =
        std::atan2(kCreatureFrom.x - kSoldierAt.x, kCreatureFrom.z - kSoldierAt.z) * Mathf::Rad2Deg;
    // His box only holds the gun, and the figure drawn is a squad soldier's, the pistol
    // raised in his right hand.
    GameObject& soldier = Model(scene, "Soldier_menu", &root, kSoldierAt + Vector3{0, 0.9f, 0},
                                {0.5f, 1.8f, 0.5f}, Color::Bytes(70, 80, 60));
    soldier.transform().SetLocalEulerAngles({0, soldierYaw, 0});
    soldier.GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject& figure = scene.CreateObject("Soldier_menu_figure", &root);
    figure.transform().SetLocalPosition(kSoldierAt);
    figure.transform().SetLocalEulerAngles({0, soldierYaw, 0});
    content::menu::AddSoldierFigure(scene, figure, Color::Bytes(92, 104, 78), true);
    // The gun is held in the raised glove; its frame and slide are at their true size
    // inside the soldier's stretched box.
    GameObject& gun = scene.CreateObject("Soldier_weapon", &soldier);
    gun.transform().SetLocalPosition({0.24f / 0.5f, (1.42f - 0.9f) / 1.8f, 0.64f / 0.5f});
    auto& weapon = gun.AddComponent<Weapon>();
    weapon.AIAim = false;  // its fire timer must run for the one shot
    gun.AddComponent<AudioSource>().playOnAwake = false;
    const Vector3 trueSize{1 / 0.5f, 1 / 1.8f, 1 / 0.5f};
    constexpr auto kPistol = content::meshes::PistolKind::Beretta;
    GameObject& pistol = Model(scene, "Berreta", &gun, {}, trueSize, Color::white());
    pistol.GetComponent<MeshRenderer>()->SetMesh(content::meshes::PistolFrameMesh(kPistol));
    GameObject& top = Model(scene, "top", &gun, {0, 0.045f / 1.8f, 0}, trueSize, Color::white());
    top.GetComponent<MeshRenderer>()->SetMesh(content::meshes::PistolSlideMesh(kPistol));
    // The shot flashes at the muzzle and sounds as a pistol's does in the level.
    GameObject& muzzle = scene.CreateObject("Muzzle", &pistol);
    muzzle.transform().SetLocalPosition(
        {0, 0.045f, content::meshes::PistolSlideMesh(kPistol)->bounds.max.z + 0.01f});
    muzzle.transform().SetLocalScale(Vector3::one() * 2.5f);  // seen from the menu's distance
    auto& sparks = muzzle.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.rateOverTime = 0;
    sparks.burstCount = 3;
    sparks.startLifetime = 0.08f;
    sparks.startSpeed = 0.6f;
    sparks.startSize = 0.35f;
    sparks.startColor = {1.0f, 0.8f, 0.35f};
    sparks.look = ParticleLook::Flash;
    sparks.additive = true;
    sparks.sizeOverLife = 1.6f;
    weapon.muzzleFlash = &sparks;
    GameObject& flash = scene.CreateObject("Flash", &muzzle);
    flash.AddComponent<MeshRenderer>().SetMesh(content::meshes::MuzzleFlashMesh());
    auto& glow = flash.AddComponent<content::MuzzleGlow>();
    glow.weapon = &weapon;
    glow.showFor = 0.12f;
    glow.report = Engine::Current().Service<content::SoundBank>().Get("shot_pistol");
    weapon.shootPoint = &pistol;
    pistol.SetActive(false);
    top.SetActive(false);

    GameObject& monster = scene.CreateObject("Monster_menu", &root);
    monster.transform().SetLocalPosition(kCreatureFrom);
    monster.transform().SetLocalEulerAngles({0, soldierYaw + 180, 0});
    // The model carries the creature's motions: it shambles up and falls when shot.
    GameObject& model = scene.CreateObject("MonsterM", &monster);
    content::AddMonsterMotions(model.AddComponent<AnimationPlayer>());
    content::menu::AddCreatureFigure(scene, model);
    GameObject& steps = scene.CreateObject("DelStep", &monster);
    steps.AddComponent<AudioSource>().playOnAwake = false;
    auto& walk = monster.AddComponent<Monster_menu_walk>();
    auto& agent = monster.AddComponent<NavMeshAgent>();
    agent.stoppingDistance = 1.6f;  // face to face, not in his arms
    walk.agent = &agent;
    walk.player = &soldier;
    walk.MonsterM = &model;
    walk.DelStep = &steps;
    // The blood bursts from its chest with the shot.
    GameObject* blood =
        Engine::Current().templates().InstantiateUnder(scene, content::kBloodBurst, monster);
    if (blood)
        blood->name = "blood";
    else
        blood = &scene.CreateObject("blood", &monster);
    blood->transform().SetLocalPosition({0, 1.35f, 0.25f});
    blood->SetActive(false);

    auto& fire = gun.AddComponent<drav_main_menu_fire>();
    fire.Berreta = &pistol;
    fire.top = &top;
    fire.blood = blood;
    fire.monster = &monster;

    for (int pose = 1; pose <= 2; ++pose) {
        GameObject& dead =
            Model(scene, "Soldier_dead_" + std::to_string(pose), &root, {-6.0f + 3 * pose, 0.2f, 6},
                  {1.8f, 0.4f, 0.5f}, Color::Bytes(60, 70, 50));
        // Drawn as a soldier fallen on his side in the snow where the box lies.
        dead.GetComponent<MeshRenderer>()->SetEnabled(false);
        GameObject& body = scene.CreateObject(dead.name + "_figure", &root);
        body.transform().SetLocalPosition({-6.9f + 3 * pose, 0.42f, 6});
        body.transform().SetLocalEulerAngles({0, 20.0f * pose - 30, -80});
        content::menu::AddSoldierFigure(scene, body, Color::Bytes(60, 70, 50), false);
        dead.AddComponent<AnimationPlayer>().AddState(pose == 1 ? "Die_wait" : "Die_wait_2",
                                                      {.length = 4, .loop = true, .next = {}});
        dead.AddComponent<drav_soilder_menu>().anim = pose;
    }
    menu.monster_main_menu = &scene.CreateObject("monster_main_menu", &root);
}

}  // namespace

MenuLevelLinks FindMenuLevelLinks(Scene& scene) {
    MenuLevelLinks l;
    auto cameraOn = [&scene](const char* name) -> Camera* {
        GameObject* o = scene.Find(name);
        return o ? o->GetComponentInChildren<Camera>(true) : nullptr;
    };
    l.ui = scene.Find("UI");
    l.settings = scene.Find("Settings");
    l.player = scene.Find("Player");
    l.playerCamera = cameraOn("Player/Camera/Main Camera");
    l.finalCamera = cameraOn("final_camera");
    l.sun01 = scene.Find("Sun_01");
    l.sun02 = scene.Find("Sun_02");
    l.camera2 = scene.Find("Camera_2");
    l.car1 = scene.Find("car1");
    l.car2 = scene.Find("car2");
    l.snow = scene.Find("Snow");
    l.aip = scene.Find("AIP");
    l.aipr = scene.Find("AIPR");
    l.chris = scene.Find("Chris");
    l.fred = scene.Find("Fred");
    l.sam = scene.Find("Sam");
    return l;
}

MainMenu& BuildMainMenu(Scene& scene, const MenuLevelLinks& level) {
    Scene::BuildScope build(scene);

    // The lobby's canvas is the menu's canvas too; the lobby panel starts hidden.
    MainMenuMultuplayeers& lobby = BuildLobbyChatCanvas(scene);
    GameObject& lobbyPanel = lobby.gameObject();
    GameObject& canvas = lobbyPanel.transform().parent()->gameObject();
    canvas.GetComponent<Canvas>()->sortingOrder = 10;
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    // The whole 1280 × 720 layout stays in view on every screen shape, 4:3 to 21:9.
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    lobbyPanel.SetActive(false);

    GameObject& control = scene.CreateObject("MainMenu_Control");
    MainMenu& menu = control.AddComponent<MainMenu>();
    const Ref<MainMenu> m(menu);
    menu.Btn_Mylty = &lobbyPanel;
    // The lobby's way back to the main page, in its top corner beside the status line.
    LabelledButton(scene, "Btn_Back", lobbyPanel, {-580, 320}, {110, 50}, Entry(16))
        .onClick.AddListener(m, &MainMenu::MultiplayersOff);
    // The online weapon choice, at the end of the lobby's nickname line: the weapon page
    // opens on the hardest difficulty and its start button leads back here.
    Button& choose = LabelledButton(scene, "Btn_SelectWeapon", lobbyPanel, {-225, -290}, {190, 50},
                                    Entry(93), kAccent);
    choose.onClick.AddListener(m, &MainMenu::SelectWeaponOnline);
    choose.transform().Find("Text")->gameObject().AddComponent<Lang_text>().text = 93;
    menu.UIControl = level.ui;
    menu.SettingsGame = level.settings;
    menu.Player = level.player;
    menu.Player_pos = level.player;
    menu.camera_player = level.playerCamera;
    menu.final_camera = level.finalCamera;
    menu.Sun_01 = level.sun01;
    menu.Sun_02 = level.sun02;
    menu.Camera_2 = level.camera2;
    menu.car1 = level.car1;
    menu.car2 = level.car2;
    menu.Snow = level.snow;
    menu.AIP = level.aip;
    menu.AIPR = level.aipr;
    menu.Chris = level.chris;
    menu.Fred = level.fred;
    menu.Sam = level.sam;
    for (GameObject* o : level.playerWeapons) menu.Player_Weapons.emplace_back(o);
    for (GameObject* o : level.slidesSingle) menu.T_R.emplace_back(o);
    for (GameObject* o : level.slidesRight) menu.T_R2.emplace_back(o);
    for (GameObject* o : level.slidesLeft) menu.T_L.emplace_back(o);
    menu.newColor = kQualityOn;
    menu.oldColor = kQualityOff;
    menu.select_weapon = kCardSelected;
    menu.def_sel_weapon = kCard;

    // The menu camera, in front of the level, drawn over the player's camera.
    GameObject& menuCamera = scene.CreateObject("MaimMenuCamera");
    menuCamera.transform().SetPosition(level.menuSpot);
    auto& camera = menuCamera.AddComponent<Camera>();
    camera.depth = 5;
    menu.MaimMenuCamera = &menuCamera;
    menu.camera_menu = &camera;

    // Music of the menu, faded out when play starts.
    GameObject& music = scene.CreateObject("BackgroundSound", &control);
    auto& musicSource = music.AddComponent<AudioSource>();
    musicSource.clip = Engine::Current().Service<SoundBank>().Get("menu_theme");
    musicSource.loop = true;
    musicSource.volume = 0.6f;
    menu.BackgroundSound = &music;

    // The shop character, a soldier in winter gear standing in the open right part of the
    // weapon page's view, turned a little to show what it holds, and the 22 shop models;
    // it belongs to the menu and goes with it when play starts.
    GameObject& skin = scene.CreateObject("Player_skin", &control);
    skin.transform().SetPosition(level.shopSpot);
    skin.transform().SetEulerAngles({0, 200, 0});
    skin.AddComponent<AnimationPlayer>();
    content::menu::AddSoldierFigure(scene, skin, Color::Bytes(80, 90, 70), false);
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        GameObject& model = ShopGun(scene, skin, slot);
        model.SetActive(false);
        menu.Weapons.emplace_back(&model);
    }
    // The shop character holds each kind of weapon in its idle pose.
    auto& pose = *skin.GetComponent<AnimationPlayer>();
    for (const char* idle : {"Pistol_wait", "Pistol_two_Wait", "Avtomat_wait", "Shotgun_Wait"})
        pose.AddState(idle, {.length = 2, .loop = true, .next = {}});
    skin.SetActive(false);
    menu.Player_skin = &skin;

    // Background and the animated frame.
    Image& bg = ImageWidget(scene, "BG", &canvas, {0, 0}, {0, 0}, Color::Bytes(8, 10, 14, 160));
    StretchWithMargins(bg.gameObject(), 0, 0, 0, 0);
    bg.raycastTarget = false;
    bg.gameObject().AddComponent<ClipPlayer>().AddClip("BG_mainMenu_02", {6, true});
    bg.gameObject().SetActive(false);
    menu.BG = &bg.gameObject();
    const std::array<std::pair<const char*, Vector2>, 3> frame = {
        {{"Menu_1", {0, 0}}, {"Menu_2", {0, 320}}, {"Menu_3", {0, -320}}}};
    std::array<Ref<GameObject>*, 3> frameLinks = {&menu.Menu_1, &menu.Menu_2, &menu.Menu_3};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        Image& part = ImageWidget(scene, frame[i].first, &canvas, frame[i].second,
                                  {1280, i == 0 ? 8.0f : 80.0f}, Color::Bytes(0, 0, 0, 220));
        part.raycastTarget = false;
        // Each frame part slides in by its own state for the 3 s of a transition.
        const std::array<const char*, 3> states = {"MainMenu", "BG_menu_top", "BG_menu_bottom"};
        part.gameObject().AddComponent<AnimationPlayer>().AddState(
            states[i], {.length = 3, .loop = false, .next = {}});
        part.gameObject().SetActive(false);
        *frameLinks[i] = &part.gameObject();
    }

    // The menu's root panel: the game's name in the top corner, over the title page and
    // the main page, hidden while the settings page or the lobby is open. It holds
    // nothing to tap, so showing it again over the main page covers no button.
    GameObject& root = Widget(scene, "MaMenu", &canvas, {0, 0}, {0, 0});
    StretchWithMargins(root, 0, 0, 0, 0);
    Caption(scene, "Name", root, {480, 340}, {300, 36}, "DRAV-617", 28);
    menu.MaMenu = &root;

    // Title page; its button leaves it for the main page.
    GameObject& title = Page(scene, "MainMenu", canvas, true, Color::clear());
    Caption(scene, "Title", title, {0, 160}, {800, 100}, "DRAV-617", 72);
    Button& enter =
        LabelledButton(scene, "Play", title, {0, -200}, {420, 70}, Entry(7), Color::clear());
    enter.onClick.AddListener(m, &MainMenu::Start_play);
    enter.onClick.AddListener([page = Ref<GameObject>(&title)] {
        if (GameObject* p = page.get()) p->SetActive(false);
    });
    LabelledButton(scene, "Insta", title, {520, -300}, {160, 56}, "Like")
        .onClick.AddListener(m, &MainMenu::Insta);
    menu.insta = &Caption(scene, "insta", title, {520, -250}, {160, 40}, "", 20);

    // Main page. It and the settings page are built shown: the text table's start step
    // labels them in the player's language and then hides them.
    // A light veil only: the valley at dusk stays in sight behind the main page.
    GameObject& main = Page(scene, "MenuGame", canvas, true, Color::Bytes(12, 14, 18, 90));
    LabelledButton(scene, "Play", main, {0, 150}, kButtonSize, Entry(47))
        .onClick.AddListener(m, &MainMenu::PlayGame);
    Button& newGame = LabelledButton(scene, "NewGame", main, {0, 70}, kButtonSize, Entry(90));
    newGame.onClick.AddListener(m, &MainMenu::PlayGameNew);
    newGame.gameObject().SetActive(false);
    menu.btn_newgame = &newGame.gameObject();
    LabelledButton(scene, "Options", main, {0, -10}, kButtonSize, Entry(8))
        .onClick.AddListener(m, &MainMenu::Settings);
    LabelledButton(scene, "Multiplayers", main, {0, -90}, kButtonSize, Entry(91))
        .onClick.AddListener(m, &MainMenu::Multiplayers);
    LabelledButton(scene, "QUIT", main, {0, -170}, kButtonSize, Entry(10))
        .onClick.AddListener(m, &MainMenu::QuitGame);
    menu.MainMenu01 = &main;

    // Settings page.
    GameObject& settings = Page(scene, "Settings_ok", canvas, true);
    LabelWidget(scene, "View_speed", settings, {-300, 250}, {360, 40}, Entry(11), 24);
    Slider& speed = MakeSlider(scene, "SP", settings, {-300, 205}, 0.2f, 3, 1);
    speed.onValueChanged.AddListener(m, &MainMenu::SpeedViews);
    menu.SP = &speed;
    LabelWidget(scene, "Renderdistance", settings, {-300, 150}, {360, 40}, Entry(28), 24);
    Slider& distance = MakeSlider(scene, "RD", settings, {-300, 105}, 100, 2000, 1000);
    distance.onValueChanged.AddListener(m, &MainMenu::Renderdistance);
    menu.RD = &distance;
    LabelWidget(scene, "graphics quality", settings, {-300, 50}, {360, 40}, Entry(12), 24);
    const std::array<std::pair<const char*, int>, 3> quality = {
        {{"Low", 13}, {"Normal", 14}, {"Hight", 15}}};
    std::array<Ref<GameObject>*, 3> qualityLinks = {&menu.Low, &menu.Normal, &menu.Hard};
    for (int i = 0; i < 3; ++i) {
        Button& b = LabelledButton(scene, quality[static_cast<std::size_t>(i)].first, settings,
                                   {-420.0f + 120 * i, 0}, {110, 50},
                                   Entry(quality[static_cast<std::size_t>(i)].second), kQualityOff);
        b.onClick.AddListener(m, &MainMenu::SelectGraphic, i + 1);
        *qualityLinks[static_cast<std::size_t>(i)] = &b.gameObject();
    }
    // The fog switch of the settings page is shown but has no effect in this game.
    MakeToggle(scene, "Toggle", settings, {250, 250}, Entry(29), false).interactable = false;
    MakeToggle(scene, "BGM", settings, {250, 190}, Entry(61), true)
        .onValueChanged.AddListener(m, &MainMenu::BackgroundMusic);
    Toggle& snowToggle = MakeToggle(scene, "Snow", settings, {250, 130}, Entry(62), false);
    snowToggle.onValueChanged.AddListener(m, &MainMenu::ShowSnow);
    menu.btn_snow = &snowToggle.gameObject();
    const std::array<const char*, 5> languages = {"English", "Русский", "日本語", "한국어",
                                                  "Polski"};
    for (int i = 0; i < 5; ++i)
        LabelledButton(scene, "Lang_" + std::to_string(i), settings, {-480.0f + 240 * i, -150},
                       {220, 56}, languages[static_cast<std::size_t>(i)])
            .onClick.AddListener(m, &MainMenu::Language, i);
    LabelledButton(scene, "Save", settings, {0, -280}, kButtonSize, Entry(25))
        .onClick.AddListener(m, &MainMenu::BackMenu);
    menu.SettingsMenu = &settings;

    // Difficulty page; difficulties 1 and 2 sit under locks until the campaign opens them.
    GameObject& levels = Page(scene, "select_levels", canvas, false);
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-400.0f + 400 * i, 40};
        Button& b = LabelledButton(scene, "Level_" + std::to_string(i), levels, at, {360, 120},
                                   Entry(30 + i));
        b.onClick.AddListener(m, &MainMenu::SelectLevel, i);
        Text& about = LabelWidget(scene, "About", levels, at + Vector2{0, -130}, {360, 120},
                                  Entry(86 + i), 18);
        about.alignment = TextAnchor::UpperCenter;
        if (i > 0) {
            Image& lock =
                ImageWidget(scene, "Lock_" + std::to_string(i), &levels, at, {360, 120}, kLock);
            lock.gameObject().AddComponent<LockMenu>().level = i;
            Caption(scene, "Text", lock.gameObject(), {0, 0}, {340, 110}, Entry(i == 1 ? 33 : 37),
                    18);
        }
    }
    // The way back to the main page.
    Button& levelsBack = LabelledButton(scene, "Back", levels, {0, -290}, kButtonSize, Entry(16));
    levelsBack.onClick.AddListener(m, &MainMenu::BackMenu);
    levelsBack.onClick.AddListener([page = Ref<GameObject>(&levels)] {
        if (GameObject* p = page.get()) p->SetActive(false);
    });
    menu.select_levels = &levels;

    // Weapon page: lists, tabs, coins, start and back buttons.
    menu.ListPistols =
        &WeaponList(scene, canvas, menu, ShopList::Pistols, "Scroll_pistols", "Pistolets");
    menu.ListAvtomats =
        &WeaponList(scene, canvas, menu, ShopList::Avtomats, "Scroll_Avtomats", "Avtomats");
    menu.ListShotguns =
        &WeaponList(scene, canvas, menu, ShopList::Shotguns, "Scroll_Shotgun", "Shotgun");
    const std::array<const char*, 3> tabs = {"icon_pistol", "icon_avto", "icon_shot"};
    const std::array<const char*, 3> tabLabels = {"Pistols", "Rifles", "Shotguns"};
    std::array<Ref<GameObject>*, 3> tabLinks = {&menu.icon_pistol, &menu.icon_avto,
                                                &menu.icon_shot};
    for (int i = 0; i < 3; ++i) {
        Button& tab = LabelledButton(scene, tabs[static_cast<std::size_t>(i)], canvas,
                                     {-475.0f + 145 * i, 275}, {140, 44},
                                     tabLabels[static_cast<std::size_t>(i)]);
        tab.onClick.AddListener(m, &MainMenu::SelectListWeapons, i);
        tab.gameObject().SetActive(false);
        *tabLinks[static_cast<std::size_t>(i)] = &tab.gameObject();
    }
    Image& coinIcon = ImageWidget(scene, "coin", &canvas, {420, 300}, {28, 28}, kAccent);
    Image& coinIcon2 = ImageWidget(scene, "coin2", &canvas, {456, 300}, {28, 28}, kAccent);
    Text& coins = LabelWidget(scene, "coint_text", canvas, {560, 300}, {140, 40}, "0", 28);
    menu.coin = &coinIcon.gameObject();
    menu.coin2 = &coinIcon2.gameObject();
    menu.coint_text = &coins.gameObject();
    Button& back = LabelledButton(scene, "btn_back", canvas, {60, -310}, {200, 60}, Entry(16));
    back.onClick.AddListener(m, &MainMenu::BackMenu);
    menu.btn_back = &back.gameObject();
    Button& start =
        LabelledButton(scene, "btn_start_now", canvas, {480, -310}, {260, 70}, Entry(47), kAccent);
    start.onClick.AddListener(m, &MainMenu::Start_now);
    menu.btn_start_now = &start.gameObject();
    // The online start button: the choice is made, back to the lobby to meet the other
    // player (the online level takes the stored choice).
    Button& startOnline = LabelledButton(scene, "btn_start_now_online", canvas, {480, -310},
                                         {260, 70}, Entry(47), kAccent);
    startOnline.onClick.AddListener(m, &MainMenu::OffSelectWeaponOnline);
    menu.btn_start_now_online = &startOnline.gameObject();
    for (GameObject* part : {&coinIcon.gameObject(), &coinIcon2.gameObject(), &coins.gameObject(),
                             &back.gameObject(), &start.gameObject(), &startOnline.gameObject()})
        part->SetActive(false);

    Scenery(scene, level.menuSpot, menu);
    return menu;
}

}  // namespace drav::content
