#include "content/level/level_hud.h"

#include "content/level/health_vignette.h"
#include "content/level/hud_parts.h"
#include "content/level/level_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/templates/pickups.h"
#include "core/cancel_button.h"
#include "core/ui_control.h"
#include "i18n/lang_text.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "player/move_joystick.h"

#include <array>
#include <string>

namespace drav::content::level {

namespace {

using namespace anchor;

const Color kFireRed = Color::Bytes(196, 48, 40, 230);
const Color kButtonBlue = Color::Bytes(48, 110, 180, 220);
const Color kButtonGrey = Color::Bytes(70, 78, 92, 220);
const Color kButtonGreen = Color::Bytes(52, 140, 76, 230);
const Color kPanelDark = Color::Bytes(12, 16, 26, 190);
const Color kLineYellow = Color::Bytes(255, 226, 140);
constexpr int kMainMenuEntry = 23;  // "Main menu" in the text table

// The hub's sounds by index: 0 raise and ammunition, 1 the golden pistol and the default
// shot, 2 reload, 6 switch, 13 coins; the shots of the shop's weapons at 1, 3 to 5 and 7
// to 12 (the Deagles at 10, the shotguns at 11 and 12).
constexpr std::array<const char*, 14> kHubSounds = {
    "switch",    "shot_pistol", "reload",    "shot_auto", "shot_auto",    "shot_auto",    "switch",
    "shot_auto", "shot_auto",   "shot_auto", "shot_pair", "shot_shotgun", "shot_shotgun", "coin",
};

void FillSounds(UIControl& hub, AudioSource& voice) {
    const SoundBank& bank = Engine::Current().Service<SoundBank>();
    for (const char* name : kHubSounds) hub.Sounds.push_back(bank.Get(name));
    for (const char* name : {"pain_1", "pain_2", "pain_3"})
        hub.SoundsPain.push_back(bank.Get(name));
    hub.SoundEffects = &voice;
    hub.SoundSourcePain = &voice;
}

// A heart whose animation player has the heartbeat's three states.
GameObject& Heartbeat(const HudKit& kit, std::string name, GameObject& parent, Place at) {
    GameObject& heart = kit.Picture(std::move(name), parent, at, Color::white(), "heart");
    auto& beat = heart.AddComponent<AnimationPlayer>();
    beat.AddState("pulse", {.length = 1.0f, .loop = true, .next = {}});
    beat.AddState("Pulse_Attention", {.length = 0.7f, .loop = true, .next = {}});
    beat.AddState("Pulse_Danger", {.length = 0.45f, .loop = true, .next = {}});
    heart.AddComponent<HeartbeatThrob>();
    return heart;
}

// A floating joystick: a ring with the knob as its first child, on the canvas itself so
// that its local position is the screen position from the middle.
GameObject& Joystick(const HudKit& kit, const char* name, GameObject& ui, Vector2 restAt,
                     bool takesTouches) {
    GameObject& ring = kit.Picture(name, ui, {kCentre, restAt, {200, 200}},
                                   Color::Bytes(255, 255, 255, 32), "ring");
    ring.GetComponent<Image>()->raycastTarget = takesTouches;
    Image& knob = *kit.Picture("Knob", ring, {kCentre, {0, 0}, {86, 86}},
                               Color::Bytes(255, 255, 255, 55), "circle")
                       .GetComponent<Image>();
    knob.raycastTarget = false;
    return ring;
}

void BuildButtons(const HudKit& kit, GameObject& ui, UIControl& h, LevelHud& out) {
    Ref<UIControl> hub = &h;
    h.btn_ready = &kit.RoundButton("btn_ready", ui, {kBottomRight, {-40, 200}, {120, 120}},
                                   kButtonGreen, "READY", hub, &UIControl::READY);
    // Fire while the finger is down: the hub tries a shot every frame until it lifts.
    GameObject& fire =
        kit.RoundButton("btn_F", ui, {kBottomRight, {-180, 30}, {160, 160}}, kFireRed, "FIRE");
    auto& held = fire.AddComponent<PointerEvents>();
    held.onPointerDown.AddListener(hub, &UIControl::fire_nows);
    held.onPointerUp.AddListener(hub, &UIControl::fire_stop);
    h.btn_F = &fire;
    h.btn_R = &kit.RoundButton("btn_R", ui, {kBottomRight, {-40, 40}, {110, 110}}, kButtonBlue,
                               "RELOAD", hub, &UIControl::RELOAD);
    h.btn_switch = &kit.RoundButton("btn_switch", ui, {kBottomRight, {-180, 210}, {96, 96}},
                                    kButtonGrey, "SWITCH", hub, &UIControl::switchweapon);
    h.btn_take = &kit.RoundButton("btn_take", ui, {kRight, {-60, 40}, {120, 120}}, kButtonGreen,
                                  "TAKE", hub, &UIControl::take);
    GameObject& cancel =
        kit.RoundButton("btn_cal", ui, {kBottom, {0, 40}, {130, 130}}, kFireRed, "FIGHT");
    auto& cancelling = cancel.AddComponent<CancelButton>();
    cancelling.hub = hub;
    cancel.GetComponent<Button>()->onClick.AddListener(Ref<CancelButton>(cancelling),
                                                       &CancelButton::Press);
    h.btn_cal = &cancel;
    out.run = &kit.RoundButton("Run", ui, {kBottomLeft, {260, 270}, {110, 110}}, kButtonBlue, "RUN",
                               hub, &UIControl::RUN);
    h.Btn_Pause = &kit.RoundButton("Btn_Pause", ui, {kTopRight, {-24, -24}, {70, 70}}, kButtonGrey,
                                   "II", hub, &UIControl::PauseGame);
    for (GameObject* shownLater : {h.btn_F.get(), h.btn_R.get(), h.btn_switch.get(),
                                   h.btn_take.get(), h.btn_cal.get(), out.run})
        shownLater->SetActive(false);
}

void BuildLines(const HudKit& kit, GameObject& ui, UIControl& h) {
    h.text_mission = &kit.Label("Text_mission", ui, {kTop, {0, -30}, {900, 70}}, "", 24);
    h.generate_time_text = &kit.Label("Generate_Time", ui, {kTop, {0, -100}, {500, 44}}, "", 30,
                                      TextAnchor::MiddleCenter, kLineYellow);
    h.G_text = &kit.Label("G_text", ui, {kCentre, {0, -90}, {300, 50}}, "", 34,
                          TextAnchor::MiddleCenter, kLineYellow);
    // The rounds in hand, under the bag and pause buttons and above the radar's view.
    Text& ammo =
        kit.Label("Ammo", ui, {kTopRight, {-24, -100}, {240, 40}}, "", 34, TextAnchor::MiddleRight);
    ammo.fontStyle = FontStyle::Bold;
    h.Ammo = &ammo;
    for (const Ref<Text>* line : {&h.text_mission, &h.generate_time_text, &h.G_text, &h.Ammo})
        line->get()->SetEnabled(false);

    GameObject& crosshair =
        kit.Picture("Aim", ui, {kCentre, {0, 0}, {56, 56}}, Color::white(), "aim_rest");
    crosshair.GetComponent<Image>()->raycastTarget = false;
    crosshair.SetActive(false);
    h.Aim = &crosshair;

    // The dialog box hangs under the mission lines, clear of the thumbs' buttons at the
    // bottom and of the squad's names and the ammunition count at the sides, on a 4:3
    // screen too.
    GameObject& dialog =
        kit.Picture("Dialog_window", ui, {kTop, {0, -170}, {580, 100}}, kPanelDark, "rounded");
    dialog.GetComponent<Image>()->raycastTarget = false;
    Text& line = kit.Label("Dialog_text", dialog, {kCentre, {0, 0}, {550, 90}}, "", 21);
    line.resizeTextForBestFit = true;
    line.resizeTextMinSize = 14;
    line.resizeTextMaxSize = 21;
    h.Dialog_window = &dialog;
    h.Dialog_text = &line.gameObject();
    dialog.SetActive(false);
}

void BuildIndicators(const HudKit& kit, GameObject& ui, UIControl& h, bool squad) {
    Ref<UIControl> hub = &h;
    h.Pulse = &Heartbeat(kit, "Pulse", ui, {kTopLeft, {24, -24}, {64, 64}});
    h.Pulse->GetComponent<Image>()->SetEnabled(false);  // drawn while the weapon is raised
    if (!squad) {
        // Online the radar has no squad's heartbeats to switch to: the button only shows
        // and hides it, in the place of the squad's first heartbeat.
        kit.RoundButton("Btn_Radar", ui, {kTopLeft, {24, -110}, {64, 64}}, kButtonGrey, "RADAR",
                        hub, &UIControl::switchRadar);
        return;
    }

    // The squad: each mate's heartbeat with its name, and the small row of heartbeats
    // the radar button switches to.
    const char* mates[] = {"Chris", "Fred", "Sam"};
    Ref<GameObject>* woken[] = {&h.J_pulse, &h.M_pulse, &h.D_pulse};
    Ref<GameObject>* shownBy[] = {&h.pulse_chris, &h.pulse_fred, &h.pulse_sam};
    GameObject& row = kit.Box("Squad_Pulses", ui, {kTopLeft, {110, -30}, {150, 40}});
    for (int i = 0; i < 3; ++i) {
        float y = -110.0f - 34.0f * static_cast<float>(i);
        *woken[i] =
            &Heartbeat(kit, std::string("Pulse_") + mates[i], ui, {kTopLeft, {24, y}, {28, 28}});
        kit.Label(std::string("Name_") + mates[i], ui, {kTopLeft, {58, y}, {120, 28}}, mates[i], 18,
                  TextAnchor::MiddleLeft);
        GameObject& small = Heartbeat(kit, std::string("pulse_") + mates[i], row,
                                      {kLeft, {45.0f * static_cast<float>(i), 0}, {30, 30}});
        small.SetActive(false);
        *shownBy[i] = &small;
    }
    h.AI_01 = Sprite("squad_follow");
    h.AI_02 = Sprite("squad_hold");
    GameObject& command = kit.RoundButton("Button_AIComand", ui, {kTopLeft, {24, -220}, {64, 64}},
                                          kButtonGrey, "", hub, &UIControl::AIComand);
    command.GetComponent<Image>()->sprite = h.AI_01;
    h.Button_AIComand = &command;
    kit.RoundButton("Btn_Radar", ui, {kTopLeft, {100, -220}, {64, 64}}, kButtonGrey, "RADAR", hub,
                    &UIControl::switchRadar);
}

void BuildPanels(const HudKit& kit, GameObject& ui, UIControl& h, LevelHud& out) {
    Text* pauseTitle = nullptr;
    GameObject& pause = kit.Panel("Pause", ui, Color::Bytes(8, 10, 18, 170), "PAUSE", &pauseTitle);
    h.text_pause = &pauseTitle->gameObject();
    Ref<UIControl> hub = &h;
    h.Btn_continue = &kit.RoundButton("Btn_continue", pause, {kCentre, {0, -40}, {140, 140}},
                                      kButtonGreen, "GO", hub, &UIControl::ContinueGame);
    // Leaving for the menu from the pause: the restart that sets the time going again.
    GameObject& leave = kit.RoundButton("Btn_menu", pause, {kCentre, {0, -210}, {150, 150}},
                                        kButtonGrey, "Main menu", hub, &UIControl::ReloadGame);
    leave.transform().Find("Text")->gameObject().AddComponent<Lang_text>().text = kMainMenuEntry;
    h.Pause = &pause;

    GameObject& die = kit.Panel("btnDie", ui, Color::Bytes(70, 6, 8, 170), "YOU DIED");
    GameObject& again = kit.RoundButton("btn_D", die, {kCentre, {0, -60}, {170, 170}}, kButtonGrey,
                                        "Main menu", hub, &UIControl::ReloadGame);
    out.dieLabel = again.transform().Find("Text")->gameObject().GetComponent<Text>();
    h.btnDie = &die;
    h.btn_D = &again;
    again.SetActive(false);

    GameObject& downed = kit.Panel("DeadPause", ui, Color::Bytes(40, 10, 10, 160), "DOWN");
    kit.Label("Timer", downed, {kCentre, {0, -20}, {200, 80}}, "20", 48);
    h.DeadPause = &downed;

    GameObject& pain = kit.Fill("Pain", ui);
    kit.Picture(pain, Color::Bytes(160, 0, 0, 90)).raycastTarget = false;
    pain.AddComponent<AnimationPlayer>().AddState("Pain_Now",
                                                  {.length = 0.6f, .loop = false, .next = {}});
    pain.SetActive(false);
    h.Pain = &pain;

    GameObject& content = kit.Box("Content", ui, {kRight, {-20, 160}, {360, 240}});
    content.AddComponent<VerticalLayoutGroup>();
    h._content = &content;
    h.Templates = {{std::string(kAmmoPopup)}, {std::string(kCoinsPopup)}};  // the pickups' pop-ups
}

// Buttons the look controller's half-screen test is handed: the torch, the action button
// (shown while something to take or use is aimed at) and the inventory's bag.
void BuildInventoryButtons(const HudKit& kit, GameObject& ui, LevelHud& out) {
    out.flareLight = &kit.RoundButton("FlareLight", ui, {kTopRight, {-110, -24}, {70, 70}},
                                      kButtonGrey, "LIGHT");
    out.actionBtn =
        &kit.RoundButton("actionBtn", ui, {kRight, {-200, 40}, {100, 100}}, kButtonGrey, "USE");
    out.inventoryBtn = &kit.RoundButton("inventoryBtn", ui, {kTopRight, {-196, -24}, {70, 70}},
                                        kButtonGrey, "BAG");
    for (GameObject* b : {out.flareLight, out.actionBtn}) b->SetActive(false);
}

}  // namespace

LevelHud BuildHud(Scene& scene, bool squad) {
    HudKit kit{scene};
    LevelHud out;
    GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>().sortingOrder = 1;
    ui.AddComponent<CanvasScaler>().uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    ui.AddComponent<GraphicRaycaster>();
    auto& hub = ui.AddComponent<UIControl>();
    auto& voice = ui.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    FillSounds(hub, voice);
    out.ui = &ui;
    out.hub = &hub;

    // The hurt vignette under everything else.
    GameObject& hurt = kit.Fill("Health_Vignette", ui);
    Image& edge = kit.Picture(hurt, {1, 1, 1, 0}, "vignette");
    edge.raycastTarget = false;
    auto& vignette = hurt.AddComponent<HealthVignette>();
    vignette.hub = Ref<LevelHub>(&hub);
    vignette.picture = Ref<Image>(&edge);

    // The joysticks first, so that every button lies above them.
    // The movement ring rests a ring's width in from the left edge of a 4:3 screen.
    out.moveJoystick = &Joystick(kit, "MoveJoystick", ui, {-340, -170}, true);
    out.moveJoystick->AddComponent<MoveJoystick>();
    out.viewJoystick = &Joystick(kit, "ViewJoystick", ui, {260, 40}, false);
    hub.MoveJoy = out.moveJoystick;
    hub.moveJoystick = out.moveJoystick;
    hub.viewJoystick = out.viewJoystick;

    BuildIndicators(kit, ui, hub, squad);
    BuildLines(kit, ui, hub);
    BuildButtons(kit, ui, hub, out);
    BuildInventoryButtons(kit, ui, out);
    BuildPanels(kit, ui, hub, out);
    return out;
}

}  // namespace drav::content::level
