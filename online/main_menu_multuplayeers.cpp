/*
 * Runs the online lobby: a chat in several channels, the connection to the networking service, and
 * the creating, listing and joining of rooms. Start settles the nickname and sends the first web
 * requests; their coroutines later fill in the server address, the version to compare and the chat
 * rows. Update compares versions, polls the chat and runs the connection watchdog, while the
 * networking callbacks switch the numbered page elements in ServerBtn. IsConnect means the lobby
 * has been joined, StatusVersion that the version check has not failed, and timer_update is the
 * watchdog's clock. A version mismatch clears StatusVersion, which stops both the watchdog and the
 * reconnect after a disconnection.
 */
#include "online/main_menu_multuplayeers.h"

#include "i18n/language.h"
#include "i18n/language_table.h"
#include "online/web_service_request.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/web/url_encoding.h"

#include <charconv>

namespace drav {

namespace {

using Lobby = MainMenuMultuplayeers;

// Bounds both the channel numbers and kChannelFields; a new channel also needs a text in
// WelcomeText and a wider id range in ChannelOfListId, ChannelOfSendId and Users_all.
constexpr int kChannels = 5;
constexpr float kPollSeconds = 3;

// Settings-store keys the lobby reads and writes.
constexpr std::string_view kNickNameKey = "NickName";
constexpr std::string_view kAvaKey = "ava";

// The connection watchdog fires once `timer_update` reaches 3 s; values of 5 and above
// keep it off until the next connection attempt resets the timer.
constexpr float kWatchdogSeconds = 3;
constexpr float kWatchdogOff = 5;
constexpr float kWatchdogStopped = 10;

// Game versions presented to the networking service: the own server, the alternative one.
constexpr const char* kOwnServerVersion = "3";
constexpr const char* kAlternativeVersion = "1";
// OnReceivedRoomListUpdate treats a room with more than one player as full, which is right for
// this limit only; change the two together.
constexpr int kRoomPlayers = 2;
// Indexes both the scene's language table and the English fallback in UpdateText, so the entry
// must exist in each.
constexpr int kUpdateTextEntry = 101;
constexpr std::string_view kOnlineScene = "MultiPlayers";

// The row index is the channel number, in the same order as the cases of WelcomeText: 2 is
// Russian, 3 Korean, 4 Japanese. Pointers to members let one routine serve all the channels.
constexpr Lobby::ChannelFields kChannelFields[kChannels] = {
    {&Lobby::_ChatContent, &Lobby::_ChatUserContent, &Lobby::Chat_Text},
    {&Lobby::_ChatContentEN, &Lobby::_ChatUserContentEN, &Lobby::Chat_TextEN},
    {&Lobby::_ChatContentRU, &Lobby::_ChatUserContentRU, &Lobby::Chat_TextRU},
    {&Lobby::_ChatContentKR, &Lobby::_ChatUserContentKR, &Lobby::Chat_TextKR},
    {&Lobby::_ChatContentJP, &Lobby::_ChatUserContentJP, &Lobby::Chat_TextJP},
};

constexpr std::string_view kWelcomeEnglish =
    "Welcome to DRAV-617 Vesk 3's online chat.\n"
    "Dear player, my server is in alpha version(0.2a) and its availability is limited.Bugs "
    "and crashes are possible.\n"
    "Thank you very much for your support.";
constexpr std::string_view kWelcomeRussian =
    "Добро пожаловать в онлайн-чат DRAV-617 Vesk 3.\n"
    "Дорогой игрок, мой сервер находится в альфа-версии (0.2a), и его доступность "
    "ограничена. Возможны ошибки и вылеты.\n"
    "Большое спасибо за вашу поддержку.";
constexpr std::string_view kWelcomeKorean =
    "DRAV-617 Vesk 3 온라인 채팅에 오신 것을 환영합니다.\n"
    "플레이어 여러분, 제 서버는 알파 버전(0.2a)이라 이용이 제한될 수 있습니다. 버그와 "
    "충돌이 발생할 수 있습니다.\n"
    "응원해 주셔서 정말 감사합니다.";
constexpr std::string_view kWelcomeJapanese =
    "DRAV-617 Vesk 3のオンラインチャットへようこそ。\n"
    "プレイヤーの皆さん、私のサーバーはアルファ版(0.2a)のため、利用が制限されています。"
    "バグやクラッシュが起こる可能性があります。\n"
    "ご支援いただき、本当にありがとうございます。";

// The image on the row itself, or on its child `child` when given.
Image* RowImage(GameObject& row, std::string_view child = {}) {
    // With no child named, the row's own image is meant; a missing child or image gives null,
    // which the callers check.
    if (child.empty()) return row.GetComponent<Image>();
    Transform* t = row.transform().Find(child);
    return t ? t->gameObject().GetComponent<Image>() : nullptr;
}

// A row without a child "Text", or without a label on it, is left as it is.
void SetRowText(GameObject& row, std::string_view text) {
    if (Transform* t = row.transform().Find("Text"))
        if (auto* label = t->gameObject().GetComponent<Text>()) label->text = std::string(text);
}

// The label of a page element: its own Text, else the Text of its child "Text".
Text* LabelOf(GameObject* obj) {
    // Null is accepted because ShowEntries and SetEntryText work on lists whose entries can be
    // unset.
    if (!obj) return nullptr;
    if (auto* label = obj->GetComponent<Text>()) return label;
    Transform* t = obj->transform().Find("Text");
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// The text of an input field object, "" without one.
std::string InputText(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    auto* field = o ? o->GetComponent<InputField>() : nullptr;
    return field ? field->text() : std::string();
}

// The stored nickname, or `prefix` followed by a random integer in [0, bound) when none
// (or an empty one) is stored; the new name is stored.
std::string StoredNickName(std::string_view prefix, int bound) {
    // The first caller to find the store empty decides the name: if Start stores "Guest_512",
    // ConnectedMyServer later reads that same name back and its larger bound plays no part.
    if (Prefs::GetString(kNickNameKey).empty())
        Prefs::SetString(
            kNickNameKey,
            std::string(prefix) + std::to_string(Engine::Current().random().Range(0, bound)));
    return Prefs::GetString(kNickNameKey);
}

// The update text of the table on "Language" (the English table when the scene has none).
std::string UpdateText(Scene& scene) {
    // An object "Language" without the component falls through to the English table too.
    if (GameObject* lang = scene.Find("Language"))
        if (auto* table = lang->GetComponent<Language>()) return table->Entry(kUpdateTextEntry);
    return std::string((*TextTableFor("EN"))[kUpdateTextEntry]);
}

}  // namespace

// The views point at constants, so they stay valid for as long as the program runs. A channel
// outside 0 to 4 gives an empty text.
std::string_view MainMenuMultuplayeers::WelcomeText(int channel) {
    switch (channel) {
        case 0:
        case 1:
            return kWelcomeEnglish;
        case 2:
            return kWelcomeRussian;
        case 3:
            return kWelcomeKorean;
        case 4:
            return kWelcomeJapanese;
        default:
            return {};
    }
}

// An unknown channel, such as the -1 of the id functions below, falls back to the general channel
// 0, so the table is not read out of range.
const MainMenuMultuplayeers::ChannelFields& MainMenuMultuplayeers::FieldsOf(int channel) {
    return kChannelFields[channel >= 0 && channel < kChannels ? channel : 0];
}

// Channel c owns three ids: 3c+1 lists its messages, 3c+2 its users and 3c+3 sends to it. Here 1,
// 4, 7, 10 and 13 give 0 to 4, for example (7-1)/3 = 2; other ids give -1.
int MainMenuMultuplayeers::ChannelOfListId(int id) {
    return id >= 1 && id <= 13 && (id - 1) % 3 == 0 ? (id - 1) / 3 : -1;
}

// The send ids 3, 6, 9, 12 and 15 give 0 to 4, for example 9/3-1 = 2; other ids give -1.
int MainMenuMultuplayeers::ChannelOfSendId(int id) {
    return id >= 3 && id <= 15 && id % 3 == 0 ? id / 3 - 1 : -1;
}

GameObject* MainMenuMultuplayeers::MessageParent(int channel) const {
    return (this->*FieldsOf(channel).messages).get();
}

// Unlike MessageParent there is no fallback to general: an unknown channel has no input, so text
// typed for the general channel is not sent under another id.
GameObject* MainMenuMultuplayeers::MessageInput(int channel) const {
    if (channel < 0 || channel >= kChannels) return nullptr;
    return (this->*FieldsOf(channel).input).get();
}

void MainMenuMultuplayeers::Start() {
    // Gives 0, 1 or 2, drawn anew at each start over the stored value; SendChat sends it with each
    // message.
    Prefs::SetInt(kAvaKey, Engine::Current().random().Range(0, 3));
    // Must come before the web requests, since the user-list request carries the nickname.
    NickName = StoredNickName("Guest_", 99999);
    StartWebRequests();
}

void MainMenuMultuplayeers::Update() {
    // VersionFailure clears StatusVersion, so this runs once per failure and not again each frame.
    if (StatusVersion && VersionInet != VersionInetNow) VersionFailure();
    PollChat();
    // Runs the clock only while it is below 5. Parking it at 10 stops it until a connection
    // attempt or a disconnection sets it back to 0.
    if (timer_update < kWatchdogOff && StatusVersion) {
        timer_update += Time::deltaTime();
        if (timer_update >= kWatchdogSeconds) {
            timer_update = kWatchdogStopped;
            if (!IsConnect && VersionInet == VersionInetNow) {
                // Back to 0 rather than parked, so the attempt is repeated about every 3 s until
                // OnJoinedLobby sets IsConnect.
                timer_update = 0;
                ConnectedMyServer();
                IsConnect = false;
                SetEntryText(0, "The server is not responding. Reconnect to server ...");
            } else if (!IsConnect) {
                SetEntryText(0, "Please, UPDATE DRAV-617 Vesk in the Google Play Market.");
            } else {
                // The lobby was joined in time; the clock stays parked at 10.
                start_con = true;
            }
        }
    }
}

void MainMenuMultuplayeers::OnEnable() {
    // The flag keeps AddListener and RemoveListener paired, so repeated calls neither register
    // this object twice nor remove it twice.
    if (listening_) return;
    Network::client().AddListener(this);
    listening_ = true;
}

void MainMenuMultuplayeers::OnDisable() {
    if (!listening_) return;
    Network::client().RemoveListener(this);
    listening_ = false;
}

// Returns early only when the client is connected and the lobby was joined. A client that is
// connected but has not reached the lobby goes through the whole attempt again.
void MainMenuMultuplayeers::ConnectedMyServer() {
    net::NetClient& client = Network::client();
    // Set before the early return, so the watchdog gets a full 3 s whichever way this call ends.
    timer_update = 0;
    if (!client.IsConnected())
        IsConnect = false;
    else if (IsConnect)
        return;
    NickName = StoredNickName("Guest_", 999999);
    // The name goes with the connection request, so it is set before connecting.
    client.SetLocalPlayerName(NickName);
    // address_ip is what TakeIpAdress last received; an answer that comes after this call counts
    // from the next attempt.
    client.Connect(address_ip, client.Settings().port, client.Settings().appId,
                   net::kDefaultAppVersion);
    client.SetAutoJoinLobby(true);
    client.SetAutomaticallySyncScene(true);
    client.SetGameVersion(kOwnServerVersion);
    // A no-op while the connection above is under way; when it could not start (an
    // address that does not resolve) this falls back to the configured server.
    client.ConnectUsingSettings(kOwnServerVersion);
}

// Returns to the page shown before the lobby is joined: entry 1 on, the lobby, search and room
// entries off. A room is left before the connection is closed.
void MainMenuMultuplayeers::BackMainMenu() {
    RemoveRows("RoomList");
    RemoveRows("PlayerName");
    ShowEntries({1}, true);
    ShowEntries({6, 2, 3, 4, 5, 7, 8, 9}, false);
    net::NetClient& client = Network::client();
    if (client.InRoom()) client.LeaveRoom();
    client.Disconnect();
}

void MainMenuMultuplayeers::CreateRoom() {
    GameObject* visible = Visible.get();
    auto* dropdown = visible ? visible->GetComponent<Dropdown>() : nullptr;
    // Without a dropdown the value is 0, which makes a listed room; another value keeps the room
    // out of the list.
    const int v = dropdown ? dropdown->value() : 0;
    GameObject* nameObject = N_room.get();
    auto* nameInput = nameObject ? nameObject->GetComponent<InputField>() : nullptr;
    if (!nameInput) {
        ReportNullRef("InputField");
        return;
    }
    // An empty field gets a random name from "Room_0" to "Room_9998", written into the field so
    // that the player sees the name being used.
    if (nameInput->text().empty()) {
        Log::Info("LEGHT " + std::to_string(nameInput->text().size()));
        nameInput->SetText("Room_" + std::to_string(Engine::Current().random().Range(0, 9999)));
    }
    // Kept because OnJoinedRoom takes the title of the room page from it.
    NameRoom = nameInput->text();
    net::RoomOptions options;
    options.open = true;
    options.maxPlayers = kRoomPlayers;
    options.listed = v == 0;
    Network::client().CreateRoom(NameRoom, options);
    Log::Info("Create --> " + NameRoom);
}

// Rebuilds the rows from the list the client holds, so it can be called at any time, not just when
// an update arrives.
void MainMenuMultuplayeers::OnReceivedRoomListUpdate() {
    const std::vector<net::NetRoomInfo>& rooms = Network::client().RoomList();
    // Counts the rooms before the filter below: with five rooms of which two are full, the label
    // says 5 and three rows appear.
    if (Text* count = CountRooms.get()) count->text = std::to_string(rooms.size());
    RemoveRows("RoomList");
    GameObject* parent = _content.get();
    if (!parent) return;
    for (const net::NetRoomInfo& room : rooms) {
        if (room.playerCount > 1) continue;  // full rooms are not offered
        if (GameObject* entry = InstantiateUnder(Room.name, *parent)) SetRowText(*entry, room.name);
    }
}

void MainMenuMultuplayeers::FindRoomA() {
    ShowEntries({6, 8}, true);
    ShowEntries({2, 3, 4, 5, 7, 11}, false);
    // Fills the list at once from what the client already knows, without waiting for the next
    // update.
    OnReceivedRoomListUpdate();
}

void MainMenuMultuplayeers::BackFindRoom() {
    ShowEntries({6, 8, 9}, false);
    ShowEntries({2, 3, 4, 5, 7, 11}, true);
}

void MainMenuMultuplayeers::FindRoomSelectet() {
    Network::client().JoinRoom(InputText(TextFindRoom));
}

void MainMenuMultuplayeers::SaveNickName() {
    const std::string name = InputText(InputNickName);
    // An empty name (or one of spaces alone) is no name: the one in use stays.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        // Puts the name in use back into the field, so that the field does not stay blank.
        if (GameObject* o = InputNickName.get())
            if (auto* field = o->GetComponent<InputField>()) field->SetText(NickName);
        return;
    }
    // The name is kept as typed, outer spaces included. The store, NickName and the client are
    // changed together; the next chat poll already carries the new name.
    Prefs::SetString(kNickNameKey, name);
    NickName = name;
    Network::client().SetLocalPlayerName(NickName);
}

void MainMenuMultuplayeers::StartCon() {
    timer_update = 0;
    // Entry 7 is the status line and entries 0 to 6 are the parts it replaces; a shorter list
    // simply has fewer parts switched.
    if (Dysplay.size() > 7) {
        if (GameObject* status = Dysplay[7].get()) {
            status->SetActive(true);
            if (Text* label = LabelOf(status)) label->text = "Connect to server...";
        }
    }
    for (std::size_t i = 0; i < 7 && i < Dysplay.size(); ++i)
        if (GameObject* part = Dysplay[i].get()) part->SetActive(false);
    net::NetClient& client = Network::client();
    // Already in the lobby, so only the display and the watchdog clock were touched.
    if (client.IsConnected() && IsConnect) return;
    if (!client.IsConnected()) IsConnect = false;
    client.SetAutoJoinLobby(true);
    client.SetAutomaticallySyncScene(true);
    // This random name goes to the networking service alone; NickName and the stored name stay as
    // they are, so the chat still uses them.
    client.SetLocalPlayerName("Player_" +
                              std::to_string(Engine::Current().random().Range(0, 100000)));
    client.SetGameVersion(kAlternativeVersion);
    client.ConnectUsingSettings(kAlternativeVersion);
    OnReceivedRoomListUpdate();
}

void MainMenuMultuplayeers::StartMgame() {}

// Shows the room page as OnJoinedRoom does, but with a name given by the caller, and loads no
// scene.
void MainMenuMultuplayeers::WindowConnectRoom(std::string RoomName) {
    Log::Info("Joined the Room");
    ShowEntries({2, 3, 4, 5, 6, 7}, false);
    ShowEntries({9}, true);
    SetEntryText(10, RoomName);
    NameRoom = RoomName;
    AddInRoomPlayer(NickName);
}

void MainMenuMultuplayeers::OnConnectedToMaster() {
    Log::Info("Connected to Master --<");
    Network::client().JoinLobby();
}

void MainMenuMultuplayeers::OnJoinedLobby() {
    // Checked before the lobby elements are shown, so a peer with another version leaves without
    // seeing them.
    if (VersionInet != VersionInetNow) {
        VersionFailure();
        return;
    }
    // From here the watchdog stops retrying and further connection calls return early.
    IsConnect = true;
    ShowEntries({1}, false);
    ShowEntries({2, 3, 4, 5}, true);
    Log::Info("Joined to Lobby");
}

void MainMenuMultuplayeers::OnLeftLobby() { Btn_Start_Game.Call(&GameObject::SetActive, false); }

void MainMenuMultuplayeers::OnRoomListUpdate(const std::vector<net::NetRoomInfo>&) {
    OnReceivedRoomListUpdate();
}

void MainMenuMultuplayeers::OnJoinedRoom() {
    Log::Info("Joined the Room");
    ShowEntries({2, 3, 4, 5, 7}, false);
    ShowEntries({9}, true);
    SetEntryText(10, NameRoom);
    AddInRoomPlayer(NickName);
    net::NetClient& client = Network::client();
    // The joining peer loads the online scene at once, while the master waits on the room page
    // until OnPlayerEnteredRoom.
    if (!client.IsMasterClient()) client.LoadLevel(std::string(kOnlineScene));
}

void MainMenuMultuplayeers::OnLeftRoom() { Log::Info("Left ROOM!"); }

void MainMenuMultuplayeers::OnPlayerEnteredRoom(const net::NetPlayer& player) {
    // The room holds two players, so the first one to enter completes it and the game can start.
    Network::client().LoadLevel(std::string(kOnlineScene));
    Log::Info("Connecten New Player");
    AddInRoomPlayer(player.name);
}

void MainMenuMultuplayeers::OnPlayerLeftRoom(const net::NetPlayer&) {
    // The rows carry no player identity, so the list is cleared and rebuilt with this player
    // alone.
    RemoveRows("PlayerName");
    AddInRoomPlayer(NickName);
    Btn_Start_Game.Call(&GameObject::SetActive, false);
    timer_Start = 0;
}

void MainMenuMultuplayeers::OnMasterClientSwitched(const net::NetPlayer&) {}

void MainMenuMultuplayeers::OnDisconnected(const net::DisconnectInfo& info) {
    // Comes before the reconnect below, because ConnectedMyServer returns early while the client
    // is connected and IsConnect is still true.
    Network::client().Disconnect();
    ShowEntries({1}, true);
    ShowEntries({2, 3, 4, 5}, false);
    timer_update = 0;
    // After a failed version check the lobby stays disconnected: reconnecting would only
    // fail the check again, without end. A server that refused the connection would
    // refuse an immediate retry too: the watchdog, re-armed above, tries again in 3 s.
    if (StatusVersion && info.cause != net::DisconnectCause::Refused) ConnectedMyServer();
    IsConnect = false;
}

void MainMenuMultuplayeers::VersionFailure() {
    // Cleared before disconnecting, because OnDisconnected reads it: were it still true then, the
    // lobby would reconnect and fail the same check again.
    StatusVersion = false;
    IsConnect = false;
    net::NetClient& client = Network::client();
    if (client.InRoom()) client.LeaveRoom();
    client.Disconnect();
    SetEntryText(0, UpdateText(gameObject().scene()));
}

void MainMenuMultuplayeers::ShowEntries(std::initializer_list<int> entries, bool on) {
    // Numbers beyond the list and unset entries are skipped, so a scene with fewer elements still
    // works.
    for (int i : entries)
        if (i >= 0 && i < static_cast<int>(ServerBtn.size()))
            if (GameObject* obj = ServerBtn[i].get()) obj->SetActive(on);
}

void MainMenuMultuplayeers::SetEntryText(int entry, std::string_view text) {
    if (entry < 0 || entry >= static_cast<int>(ServerBtn.size())) return;
    if (Text* label = LabelOf(ServerBtn[entry].get())) label->text = std::string(text);
}

// Adds a row on each call without looking for the same name, so a caller that rebuilds the list
// removes the old rows first.
void MainMenuMultuplayeers::AddInRoomPlayer(std::string_view name) {
    GameObject* parent = InPlayerRoomConent.get();
    if (!parent) {
        Log::WarnOnce("lobby-room-parent",
                      "lobby: the in-room player list is not set; row not shown");
        return;
    }
    if (GameObject* row = InstantiateUnder(INRoomPlayer.name, *parent)) SetRowText(*row, name);
}

void MainMenuMultuplayeers::MainChat(int chat) {
    if (chat < 0 || chat >= kChannels) return;
    // For chat 2 the ids are 7 and 8, which Upload and Users_all map back to channel 2. PollChat
    // uses them from now on.
    selected_chatID = 3 * chat + 1;
    selected_userID = 3 * chat + 2;
    StartCoroutine(Upload(selected_chatID));
    StartCoroutine(Users_all(selected_userID, NickName));
    for (int k = 0; k < static_cast<int>(Chats.size()); ++k)
        if (GameObject* panel = Chats[k].get()) panel->SetActive(k == chat);
}

// Takes a send id (3, 6, 9, 12 or 15), not a channel number.
void MainMenuMultuplayeers::SendChatText(int chatID) { StartCoroutine(SendChat(chatID)); }

void MainMenuMultuplayeers::StartWebRequests() {
    // Ids 1 and 2 are the messages and users of the general channel. The four requests run side by
    // side, so their answers can come in any order.
    StartCoroutine(Upload(1));
    StartCoroutine(Users_all(2, NickName));
    StartCoroutine(TakeIpAdress());
    StartCoroutine(TakeVersion());
}

// Does not wait for earlier answers. An overlap does not double the rows, since each answer
// removes the old ones before adding its own.
void MainMenuMultuplayeers::PollChat() {
    update_chat += Time::deltaTime();
    if (update_chat <= kPollSeconds) return;
    update_chat = 0;
    StartCoroutine(Upload(selected_chatID));
    StartCoroutine(Users_all(selected_userID, NickName));
}

Routine MainMenuMultuplayeers::TakeIpAdress() {
    auto req = PostWebService("?ipadress=1");
    co_await req;
    // A failed request leaves the address as it was.
    if (WebRequestFailed(*req, "TakeIpAdress")) co_return;
    address_ip = req->text();
}

Routine MainMenuMultuplayeers::TakeVersion() {
    auto req = PostWebService("?version=1");
    co_await req;
    if (WebRequestFailed(*req, "TakeVersion")) co_return;
    // Takes effect at the next Update: a trailing line break alone would make the two versions
    // differ and end in VersionFailure.
    VersionInetNow = req->text();  // compared exactly by the lobby: no trimming
}

Routine MainMenuMultuplayeers::Upload(int chatID) {
    auto req = PostWebService("?chat=" + std::to_string(chatID));
    co_await req;
    if (WebRequestFailed(*req, "Upload")) co_return;
    const std::vector<std::string> fields = SplitFields(req->text());
    // Done only after a good answer, so a failed poll leaves the old messages on screen.
    RemoveRows("ChatTextAll");
    const int channel = ChannelOfListId(chatID);
    // An unknown id gets no welcome row and leaves the tabs alone; its messages go to the general
    // list through MessageParent.
    if (channel >= 0) {
        AddWelcomeRow(channel);
        ColourTabs(channel);
    }
    AddMessageRows(MessageParent(channel), fields);
}

// The nickname is taken by value, so the coroutine owns its copy however long it runs.
Routine MainMenuMultuplayeers::Users_all(int chatID, std::string nickName) {
    auto req = PostWebService("?chat=" + std::to_string(chatID) + "&nick=" + UrlEncode(nickName));
    co_await req;
    if (WebRequestFailed(*req, "Users_all")) co_return;
    const std::vector<std::string> fields = SplitFields(req->text());
    RemoveRows("ChatAllUsers");
    // User-list ids 5, 8, 11, 14 have their own channel; every other id lists in general.
    const int channel = chatID >= 5 && chatID <= 14 && chatID % 3 == 2 ? chatID / 3 : 0;
    GameObject* parent = (this->*FieldsOf(channel).users).get();
    // Each field is one user, except the last: two names and an empty field after the closing ";"
    // give two rows. Writing i + 1 < size also copes with an empty list, where size - 1 would wrap
    // round.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i)
        if (GameObject* row = AddRow(ChatUser, parent, B)) SetRowText(*row, fields[i]);
}

Routine MainMenuMultuplayeers::SendChat(int chatID) {
    const int channel = ChannelOfSendId(chatID);
    // Copied before the request is sent, so that after the wait it can be compared with what the
    // input holds by then.
    std::string message;
    if (GameObject* input = MessageInput(channel))
        if (auto* field = input->GetComponent<InputField>()) message = field->text();
    // The typed texts are encoded so that a "&" or "=" in them cannot be read as part of the
    // query.
    auto req = PostWebService("?chat=" + std::to_string(chatID) + "&nick=" + UrlEncode(NickName) +
                              "&ava=" + std::to_string(Prefs::GetInt(kAvaKey)) +
                              "&message=" + UrlEncode(message));
    co_await req;
    if (WebRequestFailed(*req, "SendChat")) co_return;
    const std::vector<std::string> fields = SplitFields(req->text());
    RemoveRows("ChatTextAll");
    // RemoveRows cleared all the channels, so each gets its welcome row back; messages are added
    // only to the channel just written to.
    for (int k = 0; k < kChannels; ++k) AddWelcomeRow(k);
    // Only what went out leaves the input: keys typed while the answer was on its way stay.
    if (GameObject* input = MessageInput(channel))
        if (auto* field = input->GetComponent<InputField>();
            field && field->text().starts_with(message))
            field->SetText(field->text().substr(message.size()));
    AddMessageRows(MessageParent(channel), fields);
}

void MainMenuMultuplayeers::RemoveRows(std::string_view tag) {
    // Rows under hidden channel panels go too: every channel is rebuilt from the answer.
    Scene& scene = gameObject().scene();
    // A row already marked for destruction can still be in the scene's list; it is skipped so that
    // it is not destroyed twice.
    for (GameObject* row : scene.objects())
        if (row->tag == tag && !row->destroyRequested()) scene.Destroy(*row);
}

// Returns null when there is no parent or no copy could be made, so callers test the result before
// writing text. A row without an image is returned uncoloured.
GameObject* MainMenuMultuplayeers::AddRow(const TemplateRef& row, GameObject* parent,
                                          Color colour) {
    if (!parent) {
        Log::WarnOnce("lobby-chat-parent", "lobby chat: a row parent is not set; row not shown");
        return nullptr;
    }
    GameObject* copy = InstantiateUnder(row.name, *parent);
    if (!copy) return nullptr;
    if (Image* image = RowImage(*copy)) image->color = colour;
    return copy;
}

void MainMenuMultuplayeers::AddMessageRow(GameObject* parent, Color colour, std::string_view avatar,
                                          std::string_view text) {
    GameObject* row = AddRow(ChatText, parent, colour);
    if (!row) return;
    if (Image* picture = RowImage(*row, "Ava")) picture->sprite = AvatarSprite(avatar);
    SetRowText(*row, text);
}

// Goes through the same path as a player's message, with the first avatar picture and the colour
// F.
void MainMenuMultuplayeers::AddWelcomeRow(int channel) {
    AddMessageRow(MessageParent(channel), F, "0", WelcomeText(channel));
}

// The fields "0", "hi", "2", "yo" and "" make two rows: i = 0 in colour F and i = 2 in colour L,
// then i = 4 fails the test. Rows alternate because i moves by 2 and the colour depends on i % 4.
void MainMenuMultuplayeers::AddMessageRows(GameObject* parent,
                                           const std::vector<std::string>& fields) {
    // Pairs of avatar and text; a last field without its pair (the empty one after the
    // closing ";", or an odd one out) is not shown.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        AddMessageRow(parent, i % 4 == 0 ? F : L, fields[i], fields[i + 1]);
}

void MainMenuMultuplayeers::ColourTabs(int channel) {
    // Colour 0 marks the chosen tab and colour 1 the others; with fewer than two colours the tabs
    // keep their own.
    if (btn_color.size() < 2) return;
    for (int k = 0; k < static_cast<int>(Btn_chats.size()); ++k)
        if (GameObject* tab = Btn_chats[k].get())
            if (Image* image = tab->GetComponent<Image>())
                image->color = btn_color[k == channel ? 0 : 1];
}

// Turns the avatar field of an answer into a picture; the field comes from outside, so anything
// unusable gets the first one. With three pictures "2" gives ava[2], while "3", "2x", "-1" and ""
// give ava[0].
Sprite MainMenuMultuplayeers::AvatarSprite(std::string_view field) const {
    if (ava.empty()) return {};
    std::size_t n = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, n);
    // ptr must reach the end of the field, otherwise "2x" would pass as 2; a number too large for
    // the type is caught through ec.
    if (ec != std::errc{} || ptr != end || field.empty() || n >= ava.size()) return ava[0];
    return ava[n];
}

}  // namespace drav
