#include "content/lobby/lobby_chat_canvas.h"

#include "content/lobby/chat_avatars.h"
#include "content/lobby/lobby_rows.h"
#include "content/templates/chat_rows.h"
#include "content/templates/widget_parts.h"
#include "online/main_menu_multuplayeers.h"
#include "online/web_service_request.h"
#include "platform/graphics/graphics_world.h"
#include "platform/net/network_service.h"
#include "platform/net/protocol.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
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
#include <vector>

namespace drav::content {

namespace {

using Lobby = MainMenuMultuplayeers;

constexpr std::array<const char*, 5> kTabLabels = {"General", "English", "Русский", "한국어",
                                                   "日本語"};
constexpr std::array<const char*, 5> kSuffix = {"", "EN", "RU", "KR", "JP"};
constexpr Color kPanel = Color::Bytes(24, 26, 32, 230);
// What the web service keeps of a chat message and of a nickname, in UTF-8 bytes as it
// stores them: the inputs take no more, so nothing typed is cut off unseen (a Korean
// character is 3 bytes, a ";" is stored in 2).
constexpr int kMessageBytes = 500;
constexpr int kNickBytes = 32;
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

// A text input with a light background, its typed text and a grey hint.
InputField& InputWidget(Scene& scene, std::string name, GameObject& parent, Vector2 position,
                        Vector2 size, const char* hintText = "...") {
    Image& back = ImageWidget(scene, std::move(name), &parent, position, size, kInputBack);
    auto& input = back.gameObject().AddComponent<InputField>();
    input.targetGraphic = &back;
    const Vector2 inner{size.x - 20, size.y - 6};
    Text& typed = LabelWidget(scene, "Text", back.gameObject(), {0, 0}, inner, "", 18);
    typed.color = Color::black();
    input.textComponent = &typed;
    Text& hint = LabelWidget(scene, "Placeholder", back.gameObject(), {0, 0}, inner, hintText, 18);
    hint.color = Color::Bytes(120, 120, 120);
    input.placeholder = &hint;
    return input;
}

// One channel's panel: message list, user list, input and send button.
GameObject& ChannelPanel(Scene& scene, GameObject& lobbyObject, Lobby& lobby, int k) {
    GameObject& panel = FillWidget(scene, "Chat_" + std::to_string(k), lobbyObject);
    const std::string suffix = kSuffix[k];
    GameObject& messages =
        ScrollList(scene, "Messages", panel, {130, 10}, {460, 520}, "_ChatContent" + suffix, 4);
    // The newest message comes last: the list opens on it and follows it as rows come in,
    // unless the player has scrolled up to read older ones.
    messages.transform().parent()->gameObject().GetComponent<ScrollRect>()->keepBottomInView = true;
    GameObject& users =
        ScrollList(scene, "Users", panel, {500, 10}, {260, 520}, "_ChatUserContent" + suffix, 2);

    InputField& input = InputWidget(scene, "Chat_Text" + suffix, panel, {160, -300}, {520, 50});
    input.characterLimit = 200;
    input.byteLimit = kMessageBytes;
    input.storedBytes = StoredChatBytes;

    Button& send = LabelledButton(scene, "Send", panel, {510, -300}, {140, 50},
                                  Color::Bytes(60, 140, 60), "Send");
    send.onClick.AddListener(Ref<Lobby>(lobby), &Lobby::SendChatText, 3 * k + 3);

    const Lobby::ChannelFields& fields = Lobby::FieldsOf(k);
    lobby.*fields.messages = &messages;
    lobby.*fields.users = &users;
    lobby.*fields.input = &input.gameObject();
    return panel;
}

// The lobby's own page elements in the left column, ServerBtn 0 to 11 in their order:
// 0 status label, 1 connecting page, 2 create button, 3 room name, 4 visibility,
// 5 find button, 6 room list, 7 hint, 8 find-by-name row, 9 in-room page, 10 its room
// name, 11 nickname row. The alternative connection's status hides entries 1 to 7.
void LobbyPages(Scene& scene, GameObject& display, Lobby& lobby) {
    const Ref<Lobby> self(lobby);
    constexpr float x = -375;
    constexpr Color kButton = Color::Bytes(60, 100, 150);
    std::vector<GameObject*> entries;

    // The status line leaves the top corner to the menu's back button.
    Text& status = LabelWidget(scene, "Status", display, {x + 60, 320}, {380, 50}, "", 18);
    status.alignment = TextAnchor::MiddleCenter;
    entries.push_back(&status.gameObject());

    Image& connecting = ImageWidget(scene, "Connecting", &display, {x, 80}, {500, 300}, kListBack);
    Text& connectingText = LabelWidget(scene, "Text", connecting.gameObject(), {0, 60}, {480, 60},
                                       "Connecting to the server...", 20);
    connectingText.alignment = TextAnchor::MiddleCenter;
    LabelledButton(scene, "Retry", connecting.gameObject(), {-120, -60}, {220, 50}, kButton,
                   "Retry")
        .onClick.AddListener(self, &Lobby::ConnectedMyServer);
    LabelledButton(scene, "OtherServer", connecting.gameObject(), {120, -60}, {220, 50}, kButton,
                   "Other server")
        .onClick.AddListener(self, &Lobby::StartCon);
    entries.push_back(&connecting.gameObject());

    Button& create = LabelledButton(scene, "Btn_CreateRoom", display, {x - 130, 130}, {240, 50},
                                    Color::Bytes(60, 140, 60), "Create room");
    create.onClick.AddListener(self, &Lobby::CreateRoom);
    entries.push_back(&create.gameObject());

    InputField& roomName = InputWidget(scene, "N_room", display, {x, 250}, {500, 50}, "Room name");
    roomName.characterLimit = 32;
    roomName.byteLimit = static_cast<int>(net::kMaxNameBytes);
    lobby.N_room = &roomName.gameObject();
    entries.push_back(&roomName.gameObject());

    Image& visibleBack = ImageWidget(scene, "Visible", &display, {x, 190}, {500, 50}, kInputBack);
    Text& caption =
        LabelWidget(scene, "Label", visibleBack.gameObject(), {0, 0}, {480, 44}, "", 18);
    caption.color = Color::black();
    auto& visible = visibleBack.gameObject().AddComponent<Dropdown>();
    visible.targetGraphic = &visibleBack;
    visible.captionText = &caption;
    visible.options = {{"Listed in the lobby", {}}, {"Hidden (join by name)", {}}};
    visible.RefreshShownValue();
    lobby.Visible = &visibleBack.gameObject();
    entries.push_back(&visibleBack.gameObject());

    Button& find = LabelledButton(scene, "Btn_FindRoom", display, {x + 130, 130}, {240, 50},
                                  kButton, "Find room");
    find.onClick.AddListener(self, &Lobby::FindRoomA);
    entries.push_back(&find.gameObject());

    GameObject& rooms = ScrollList(scene, "RoomList", display, {x, 60}, {500, 380}, "Rooms", 4);
    lobby._content = &rooms;
    entries.push_back(&rooms.transform().parent()->gameObject());  // the scroll view

    Text& hint = LabelWidget(scene, "Hint", display, {x, 40}, {500, 80},
                             "Create a room or find one to play together.", 18);
    hint.alignment = TextAnchor::MiddleCenter;
    entries.push_back(&hint.gameObject());

    GameObject& findRow = Widget(scene, "FindByName", &display, {x, -190}, {500, 110});
    InputField& findName =
        InputWidget(scene, "TextFindRoom", findRow, {-90, 25}, {320, 50}, "Room name");
    findName.characterLimit = 32;
    findName.byteLimit = static_cast<int>(net::kMaxNameBytes);
    lobby.TextFindRoom = &findName.gameObject();
    LabelledButton(scene, "Join", findRow, {170, 25}, {150, 50}, kButton, "Join")
        .onClick.AddListener(self, &Lobby::FindRoomSelectet);
    Text& count = LabelWidget(scene, "CountRooms", findRow, {-90, -30}, {320, 40}, "0", 18);
    lobby.CountRooms = &count;
    LabelledButton(scene, "Back", findRow, {170, -30}, {150, 44}, kButton, "Back")
        .onClick.AddListener(self, &Lobby::BackFindRoom);
    entries.push_back(&findRow);

    Image& inRoom = ImageWidget(scene, "InRoom", &display, {x, 40}, {500, 440}, kListBack);
    GameObject& players = ScrollList(scene, "Players", inRoom.gameObject(), {0, 10}, {480, 300},
                                     "InPlayerRoomConent", 4);
    lobby.InPlayerRoomConent = &players;
    Button& start = LabelledButton(scene, "Btn_Start_Game", inRoom.gameObject(), {0, -185},
                                   {240, 50}, Color::Bytes(60, 140, 60), "Start");
    start.onClick.AddListener(self, &Lobby::StartMgame);
    lobby.Btn_Start_Game = &start.gameObject();
    entries.push_back(&inRoom.gameObject());
    Text& roomLabel =
        LabelWidget(scene, "RoomName", inRoom.gameObject(), {0, 190}, {480, 50}, "", 22);
    roomLabel.alignment = TextAnchor::MiddleCenter;
    entries.push_back(&roomLabel.gameObject());

    // The nickname row leaves the right end of its line to the menu's weapon choice.
    GameObject& nickRow = Widget(scene, "NickNameRow", &display, {x - 100, -290}, {300, 60});
    InputField& nick =
        InputWidget(scene, "InputNickName", nickRow, {-50, 0}, {200, 50}, "Nickname");
    nick.characterLimit = 24;
    nick.byteLimit = kNickBytes;
    nick.storedBytes = StoredChatBytes;
    lobby.InputNickName = &nick.gameObject();
    LabelledButton(scene, "Save", nickRow, {100, 0}, {90, 50}, kButton, "Save")
        .onClick.AddListener(self, &Lobby::SaveNickName);
    entries.push_back(&nickRow);

    for (GameObject* e : entries) lobby.ServerBtn.emplace_back(e);
    // The lobby starts as left: its connecting page, the nickname and the status showing.
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9}) entries[i]->SetActive(false);

    Text& altStatus = LabelWidget(scene, "AltStatus", display, {x, 80}, {500, 60}, "", 20);
    altStatus.alignment = TextAnchor::MiddleCenter;
    altStatus.gameObject().SetActive(false);
    for (int i = 1; i <= 7; ++i) lobby.Dysplay.emplace_back(entries[i]);
    lobby.Dysplay.emplace_back(&altStatus.gameObject());
}

}  // namespace

MainMenuMultuplayeers& BuildLobbyChatCanvas(Scene& scene) {
    // The networking client exists before the lobby is first shown: creating it from
    // inside a tap's handling would add frame hooks while the engine runs them.
    Engine::Current().Service<NetworkService>();

    Scene::BuildScope scope(scene);
    GameObject& root = scene.CreateObject("UI_MENU");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    Image& back = ImageWidget(scene, "Display_Online", &root, {0, 0}, {0, 0}, kPanel);
    GameObject& display = back.gameObject();
    StretchWithMargins(display, 0, 0, 0, 0);

    auto& lobby = display.AddComponent<Lobby>();
    lobby.Room = {"Room"};
    lobby.ChatText = {"ChatText"};
    lobby.ChatUser = {"ChatUser"};
    lobby.INRoomPlayer = {"INRoomPlayer"};
    RegisterChatAvatars(Engine::Current().Service<GraphicsWorld>());
    for (int n = 0; n < 4; ++n) lobby.ava.emplace_back("chat_ava_" + std::to_string(n));
    lobby.F = Color::Bytes(44, 48, 58);
    lobby.L = Color::Bytes(58, 64, 76);
    lobby.B = Color::Bytes(38, 42, 50);
    lobby.btn_color = {Color::Bytes(255, 170, 0), Color::Bytes(90, 90, 96)};

    for (int k = 0; k < 5; ++k) {
        Button& tab =
            LabelledButton(scene, "Tab_" + std::to_string(k), display, {-30.0f + 146.0f * k, 320},
                           {140, 50}, lobby.btn_color[k == 0 ? 0 : 1], kTabLabels[k]);
        tab.onClick.AddListener(Ref<Lobby>(lobby), &Lobby::MainChat, k);
        lobby.Btn_chats.emplace_back(&tab.gameObject());
    }
    for (int k = 0; k < 5; ++k) {
        GameObject& panel = ChannelPanel(scene, display, lobby, k);
        panel.SetActive(k == 0);
        lobby.Chats.emplace_back(&panel);
    }
    LobbyPages(scene, display, lobby);
    return lobby;
}

}  // namespace drav::content
