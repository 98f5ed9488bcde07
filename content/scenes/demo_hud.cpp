/*
 * Builds the demo's screen overlay as a tree of UI objects under one canvas. A small helper
 * creates anchored boxes, pictures and captions, and the builder wires them to the camera, the
 * quality level and the sounds. Starting values are read once from the camera and the quality
 * settings; later changes go back through listeners. Those listeners outlive the build call, so
 * where they reach scene objects they hold Ref handles by value and test them at each use. The two
 * box functions share their layout constants with the builder and have to change together with it.
 */
#include "content/scenes/demo_hud.h"

#include "content/sounds/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/quality_settings.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <string>

namespace drav::content {

namespace {

constexpr int kMargin = 20;
constexpr int kLineHeight = 36;
constexpr int kLineGap = 6;
constexpr int kPanelWidth = 420;
constexpr int kFireSize = 150;

struct Hud {
    Scene& scene;

    // A widget anchored at `anchor` of its parent, its pivot there too, offset by `pos`.
    GameObject& Widget(const char* name, GameObject& parent, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
        GameObject& o = scene.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        // With anchor and pivot on the same point, `pos` is the distance between matching corners
        // of widget and parent. UI y points up: from a top-left anchor {0, 1} a negative y moves
        // the widget down, and from a bottom-right one {1, 0} a negative x and a positive y move
        // it inwards.
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(pos);
        return o;
    }
    // A child that fills its parent, inset by `inset` units.
    GameObject& Fill(const char* name, GameObject& parent, float inset = 0) {
        GameObject& o = scene.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        // With the anchors stretched over the parent, sizeDelta is added to the parent's size: an
        // inset of 4 in a 28-unit box leaves 20 by 20.
        rt.sizeDelta = {-2 * inset, -2 * inset};
        rt.SetAnchoredPosition({0, 0});  // centred on the parent whatever its pivot
        return o;
    }
    Image& Picture(GameObject& o, Color c, const char* sprite = "") {
        auto& img = o.AddComponent<Image>();
        img.color = c;
        img.sprite = Sprite(sprite);
        return img;
    }
    Text& Label(GameObject& parent, const std::string& s, int size, TextAnchor align,
                Color c = Color::white(), float inset = 6) {
        // The text sits on a child of its own, so `parent` can carry an Image as well, and one
        // parent can take two labels, as the nickname field does.
        GameObject& o = Fill("Text", parent, inset);
        auto& t = o.AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        t.color = c;
        return t;
    }
    Button& RoundButton(const char* name, GameObject& parent, Vector2 anchor, Vector2 pos,
                        float size, Color c, const char* caption) {
        GameObject& o = Widget(name, parent, anchor, pos, {size, size});
        Image& img = Picture(o, c, "rounded");
        auto& b = o.AddComponent<Button>();
        b.targetGraphic = &img;
        // A 150-unit button gets caption size 25 and a 100-unit one 16, as the cast drops the
        // fraction. The same number caps the best fit below, so a caption can shrink to 10 but not
        // grow.
        Text& t = Label(o, caption, static_cast<int>(size / 6), TextAnchor::LowerCenter,
                        Color::white(), 10);
        t.resizeTextForBestFit = true;  // long captions of other languages shrink to fit
        t.resizeTextMinSize = 10;
        t.resizeTextMaxSize = static_cast<int>(size / 6);
        return b;
    }
};

}  // namespace

// Each line starts 42 pixels below the one before: i = 2 gives x 28, y 112, width 404 and height
// 36. The 8 is the panel's padding, used again in its height.
HudBox HudLanguageLine(int i) {
    return {kMargin + 8, kMargin + 8 + i * (kLineHeight + kLineGap), kPanelWidth - 16, kLineHeight};
}

// Turns the bottom-right anchoring into top-left coordinates: on a 1280 by 720 screen the box
// starts at (1110, 550). It has to agree with the offset and size given to UI_btn_fire.
HudBox HudFireButton(int width, int height) {
    return {width - kMargin - kFireSize, height - kMargin - kFireSize, kFireSize, kFireSize};
}

void BuildDemoHud(Scene& scene, Camera& camera) {
    Hud h{scene};
    GameObject& root = scene.CreateObject("UI");
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    // HudLanguageLine and HudFireButton apply no scale factor, so another scale mode would move
    // the widgets away from the boxes they report.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    root.AddComponent<GraphicRaycaster>();

    // The five languages of the game, one line each on a dark panel.
    const float panelH = 8 * 2 + 5 * kLineHeight + 4 * kLineGap;
    // The height is 16 of padding, 180 of lines and 24 of gaps, 220 in all: the last line ends 232
    // pixels from the top of the screen and the panel at 240.
    GameObject& panel =
        h.Widget("Languages", root, {0, 1}, {kMargin, -kMargin}, {kPanelWidth, panelH});
    h.Picture(panel, kHudPanelColor);
    for (int i = 0; i < 5; ++i) {
        HudBox box = HudLanguageLine(i);
        // The box counts from the top of the screen with y down, while the widget is placed inside
        // the panel with y up. Taking off the panel's margin and flipping the sign turns y 112
        // into -92.
        GameObject& line =
            h.Widget("Line", panel, {0, 1}, {8, -static_cast<float>(box.y - kMargin)},
                     {static_cast<float>(box.w), kLineHeight});
        h.Label(line, kHudLanguageLines[static_cast<std::size_t>(i)], 22, TextAnchor::MiddleLeft,
                Color::white(), 2);
    }

    // The buttons play their sounds on the HUD's own source; shots overlap.
    auto& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    const SoundBank& bank = Engine::Current().Service<SoundBank>();
    Ref<AudioSource> speaker = &voice;
    // Makes a listener for one clip. The clip is looked up while the HUD is built and kept in the
    // closure, so a click does no search by name.
    auto play = [speaker](AudioClipPtr clip) {
        return [speaker, clip] {
            if (AudioSource* s = speaker.get()) s->PlayOneShot(clip);
        };
    };
    Button& fire = h.RoundButton("UI_btn_fire", root, {1, 0}, {-kMargin, kMargin}, kFireSize,
                                 kHudFireColor, "FIRE");
    fire.onClick.AddListener(play(bank.Get("shot_pistol")));
    // A camera without a MuzzleFlash child, or one whose child has no particle system, leaves the
    // button with its sound alone; otherwise a click runs both listeners.
    if (Transform* m = camera.transform().Find("MuzzleFlash"))
        if (auto* sparks = m->gameObject().GetComponent<ParticleSystem>()) {
            Ref<ParticleSystem> flash = sparks;
            fire.onClick.AddListener([flash] {
                if (ParticleSystem* p = flash.get()) p->Emit(14);
            });
        }
    h.RoundButton("UI_btn_reload", root, {1, 0}, {-kMargin - kFireSize - 20, kMargin}, 100,
                  Color::Bytes(60, 120, 190), "RELOAD")
        .onClick.AddListener(play(bank.Get("reload")));

    // Settings card on the right: toggle, slider, drop-down, text field, scroll list.
    GameObject& card = h.Widget("Settings", root, {1, 1}, {-kMargin, -kMargin}, {300, 330});
    h.Picture(card, Color::Bytes(20, 26, 40, 190), "rounded");
    h.Label(card, "Settings · Настройки · 設定", 18, TextAnchor::UpperCenter,
            Color::Bytes(230, 230, 240), 10);

    GameObject& toggleObj = h.Widget("Snow", card, {0, 1}, {16, -44}, {28, 28});
    Image& box = h.Picture(toggleObj, Color::Bytes(235, 235, 240), "rounded");
    GameObject& check = h.Fill("Checkmark", toggleObj, 4);
    Image& mark = h.Picture(check, Color::Bytes(30, 140, 60), "check");
    auto& toggle = toggleObj.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &mark;
    toggle.SetIsOnWithoutNotify(true);
    GameObject& toggleLabel = h.Widget("SnowLabel", card, {0, 1}, {52, -44}, {220, 28});
    h.Label(toggleLabel, "Snow / Śnieg", 18, TextAnchor::MiddleLeft, Color::white(), 0);

    GameObject& sliderLabel = h.Widget("RDLabel", card, {0, 1}, {16, -80}, {268, 24});
    Text& rdText = h.Label(
        sliderLabel, "Render distance: " + std::to_string(static_cast<int>(camera.farClipPlane)),
        16, TextAnchor::MiddleLeft, Color::white(), 0);
    GameObject& sliderObj = h.Widget("RD", card, {0, 1}, {16, -108}, {268, 20});
    h.Picture(sliderObj, Color::Bytes(70, 76, 92), "rounded");
    GameObject& fillArea = h.Fill("Fill", sliderObj, 0);
    auto& fillRt = *fillArea.GetComponent<RectTransform>();
    h.Picture(fillArea, Color::Bytes(90, 170, 240), "rounded");
    GameObject& handle = h.Widget("Handle", sliderObj, {0, 0.5f}, {0, 0}, {24, 24});
    // Widget put the pivot on the left edge. Centring it makes the 24-unit handle straddle its
    // anchor point instead of lying to the right of it.
    handle.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    h.Picture(handle, Color::white(), "circle");
    auto& slider = sliderObj.AddComponent<Slider>();
    slider.minValue = 50;
    slider.maxValue = 400;
    slider.wholeNumbers = true;
    slider.fillRect = &fillRt;
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetValueWithoutNotify(camera.farClipPlane);
    Ref<Camera> cam = &camera;
    Ref<Text> rdLabel = &rdText;
    slider.onValueChanged.AddListener([cam, rdLabel](float v) {
        if (Camera* c = cam.get()) c->farClipPlane = v;
        if (Text* t = rdLabel.get())
            t->text = "Render distance: " + std::to_string(static_cast<int>(v));
    });

    GameObject& ddObj = h.Widget("Quality", card, {0, 1}, {16, -144}, {268, 30});
    Image& ddImg = h.Picture(ddObj, Color::Bytes(235, 235, 240), "rounded");
    Text& caption = h.Label(ddObj, "", 16, TextAnchor::MiddleLeft, Color::Bytes(20, 20, 30), 8);
    auto& dd = ddObj.AddComponent<Dropdown>();
    dd.targetGraphic = &ddImg;
    dd.captionText = &caption;
    dd.options = {{"Quality: Low", {}}, {"Quality: Normal", {}}, {"Quality: High", {}}};
    int level = QualitySettings::GetQualityLevel();
    // Folds the quality levels into three entries: 5 and up is High, 3 and 4 are Normal, the rest
    // Low. The listener maps back to 5, 3 and 2, so level 4 shows as Normal, but picking Normal
    // sets 3.
    dd.SetValueWithoutNotify(level >= 5 ? 2 : level >= 3 ? 1 : 0);
    dd.RefreshShownValue();
    dd.onValueChanged.AddListener([](int i) {
        QualitySettings::SetQualityLevel(i == 2 ? 5 : i == 1 ? 3 : 2);
    });
    // Written out because `play` makes listeners without a parameter, while this event passes the
    // chosen index.
    dd.onValueChanged.AddListener([speaker, click = bank.Get("switch")](int) {
        if (AudioSource* s = speaker.get()) s->PlayOneShot(click);
    });

    GameObject& fieldObj = h.Widget("Nickname", card, {0, 1}, {16, -186}, {268, 30});
    Image& fieldImg = h.Picture(fieldObj, Color::Bytes(250, 250, 252), "rounded");
    Text& fieldText =
        h.Label(fieldObj, "", 16, TextAnchor::MiddleLeft, Color::Bytes(20, 20, 30), 8);
    Text& hint = h.Label(fieldObj, "Nickname / Ник / ニックネーム", 16, TextAnchor::MiddleLeft,
                         Color::Bytes(140, 140, 150), 8);
    auto& field = fieldObj.AddComponent<InputField>();
    field.targetGraphic = &fieldImg;
    field.textComponent = &fieldText;
    field.placeholder = &hint;
    field.characterLimit = 16;

    GameObject& view = h.Widget("Chat", card, {0, 1}, {16, -226}, {268, 92});
    h.Picture(view, Color::Bytes(10, 14, 24, 220));
    view.AddComponent<RectMask>();
    // Eight rows of 24 make 192 units of content behind a 92-unit window, so 100 units can scroll.
    // The row count stands here, in `rows` and in the loop, and the three must match.
    GameObject& content = h.Widget("Content", view, {0, 1}, {0, 0}, {268, 8 * 24});
    const char* rows[] = {"Chris: Генераторы!",   "Fred: 発電機はどこ?", "Sam: 발전기 찾았다",
                          "Chris: Ruszamy dalej", "Fred: Contact left",  "Sam: Патроны есть?",
                          "Chris: 了解",          "Fred: Gotowe"};
    for (int i = 0; i < 8; ++i) {
        GameObject& row =
            h.Widget("Row", content, {0, 1}, {6, -24.0f * static_cast<float>(i)}, {256, 24});
        h.Label(row, rows[i], 15, TextAnchor::MiddleLeft, Color::Bytes(210, 220, 235), 0);
    }
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.horizontal = false;
}

}  // namespace drav::content
