#include "content/lobby/lobby_chat_canvas.h"

#include "content/templates/chat_rows.h"
#include "content/templates/widget_parts.h"
#include "online/main_menu_multuplayeers.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

#include <array>
#include <string>

namespace drav::content {

namespace {

using Lobby = MainMenuMultuplayeers;

constexpr std::array<const char*, 5> kTabLabels = {"General", "English", "Русский", "한국어",
                                                   "日本語"};
constexpr std::array<const char*, 5> kSuffix = {"", "EN", "RU", "KR", "JP"};
constexpr Color kPanel = Color::Bytes(24, 26, 32, 230);
constexpr Color kListBack = Color::Bytes(16, 18, 22);
constexpr Color kInputBack = Color::Bytes(240, 240, 240);

// A scroll view with a masked viewport and a content rectangle that grows with its rows;
// returns the content object, the parent of the rows.
GameObject& ScrollList(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                       Vector2 size, std::string contentName, float spacing) {
    Image& back = ImageWidget(scene, std::move(name), &parent, position, size, kListBack);
    GameObject& view = back.gameObject();
    view.AddComponent<RectMask>();
    GameObject& content = Widget(scene, std::move(contentName), &view, {0, 0}, {0, 0});
    auto& rect = *content.GetComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    rect.SetAnchoredPosition({0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.paddingTop = layout.paddingBottom = layout.paddingLeft = layout.paddingRight = 4;
    layout.fitHeight = true;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &rect;
    return content;
}

// A button with a picture of `colour` and a centred label.
Button& LabelledButton(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                       Vector2 size, Color colour, const char* label) {
    Image& image = ImageWidget(scene, std::move(name), &parent, position, size, colour);
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    Text& text = LabelWidget(scene, "Text", image.gameObject(), {0, 0}, size, label, 18);
    text.alignment = TextAnchor::MiddleCenter;
    return button;
}

// One channel's panel: message list, user list, input and send button.
GameObject& ChannelPanel(Scene& scene, GameObject& lobbyObject, Lobby& lobby, int k) {
    GameObject& panel = FillWidget(scene, "Chat_" + std::to_string(k), lobbyObject);
    const std::string suffix = kSuffix[k];
    GameObject& messages =
        ScrollList(scene, "Messages", panel, {-150, 10}, {760, 520}, "_ChatContent" + suffix, 4);
    GameObject& users =
        ScrollList(scene, "Users", panel, {420, 10}, {280, 520}, "_ChatUserContent" + suffix, 2);

    Image& inputBack =
        ImageWidget(scene, "Chat_Text" + suffix, &panel, {-200, -300}, {660, 50}, kInputBack);
    auto& input = inputBack.gameObject().AddComponent<InputField>();
    input.targetGraphic = &inputBack;
    input.characterLimit = 200;
    Text& typed = LabelWidget(scene, "Text", inputBack.gameObject(), {0, 0}, {640, 44}, "", 18);
    typed.color = Color::black();
    input.textComponent = &typed;
    Text& hint =
        LabelWidget(scene, "Placeholder", inputBack.gameObject(), {0, 0}, {640, 44}, "...", 18);
    hint.color = Color::Bytes(120, 120, 120);
    input.placeholder = &hint;

    Button& send = LabelledButton(scene, "Send", panel, {220, -300}, {140, 50},
                                  Color::Bytes(60, 140, 60), "Send");
    send.onClick.AddListener(Ref<Lobby>(lobby), &Lobby::SendChatText, 3 * k + 3);

    const Lobby::ChannelFields& fields = Lobby::FieldsOf(k);
    lobby.*fields.messages = &messages;
    lobby.*fields.users = &users;
    lobby.*fields.input = &inputBack.gameObject();
    return panel;
}

}  // namespace

MainMenuMultuplayeers& BuildLobbyChatCanvas(Scene& scene) {
    TemplateLibrary& templates = Engine::Current().templates();
    if (!templates.Has("ChatText") || !templates.Has("ChatUser"))
        RegisterChatRowTemplates(templates);

    Scene::BuildScope scope(scene);
    GameObject& root = scene.CreateObject("UI_MENU");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    Image& back = ImageWidget(scene, "Display_Online", &root, {0, 0}, {0, 0}, kPanel);
    GameObject& display = back.gameObject();
    StretchWithMargins(display, 0, 0, 0, 0);

    auto& lobby = display.AddComponent<Lobby>();
    lobby.ChatText = {"ChatText"};
    lobby.ChatUser = {"ChatUser"};
    for (int n = 0; n < 4; ++n) lobby.ava.emplace_back("chat_ava_" + std::to_string(n));
    lobby.F = Color::Bytes(44, 48, 58);
    lobby.L = Color::Bytes(58, 64, 76);
    lobby.B = Color::Bytes(38, 42, 50);
    lobby.btn_color = {Color::Bytes(255, 170, 0), Color::Bytes(90, 90, 96)};

    for (int k = 0; k < 5; ++k) {
        Button& tab =
            LabelledButton(scene, "Tab_" + std::to_string(k), display, {-500.0f + 150.0f * k, 320},
                           {140, 50}, lobby.btn_color[k == 0 ? 0 : 1], kTabLabels[k]);
        tab.onClick.AddListener(Ref<Lobby>(lobby), &Lobby::MainChat, k);
        lobby.Btn_chats.emplace_back(&tab.gameObject());
    }
    for (int k = 0; k < 5; ++k) {
        GameObject& panel = ChannelPanel(scene, display, lobby, k);
        panel.SetActive(k == 0);
        lobby.Chats.emplace_back(&panel);
    }
    return lobby;
}

}  // namespace drav::content
