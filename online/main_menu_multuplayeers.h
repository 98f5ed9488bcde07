#pragma once

#include "platform/math/color.h"
#include "platform/net/net_defaults.h"
#include "platform/net/net_listener.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/template_library.h"
#include "platform/ui/ui_types.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class Text;

/// The online lobby on "/UI_MENU/Display_Online". It connects to the game's master
/// server, checks the client's version against the one the web service reports, creates
/// rooms of two or joins one from the list or by name, lists who is in the room, and
/// loads "MultiPlayers" for both peers once two players are together. It receives the
/// networking events only while its panel is shown.
///
/// Its web-service side is the lobby chat with five channels (general, English, Russian,
/// Korean, Japanese), each with a message list, a user list, a message input and a tab,
/// and the master-server address and client version the web service reports. Channel k lists its
/// messages with id 3k + 1, its users with id 3k + 2 and sends with id 3k + 3.
///
/// Every routine sends one form post, waits for it and handles the answer in the frame in
/// which it completes; on an error it writes the error text as a diagnostic line and
/// changes nothing. Routines are neither cancelled nor merged: a late answer replaces the
/// rows of an earlier one.
class MainMenuMultuplayeers : public Component, public net::NetListener {
  public:
    TemplateRef Room;          ///< Room-list entry: child "Text", PlayerListing, tag "RoomList".
    Ref<GameObject> N_room;    ///< Name input (InputField) of the room to create.
    Ref<GameObject> Visible;   ///< Visibility drop-down: 0 listed, any other not listed.
    Ref<GameObject> N_room_c;  ///< Not used.
    Ref<GameObject> ERROR;     ///< Not used.
    Ref<GameObject> Loading;   ///< Not used.
    TemplateRef ChatText;  ///< Message row (image, child "Ava", child "Text"), tag "ChatTextAll".
    TemplateRef ChatUser;  ///< User row (image, child "Text"), tag "ChatAllUsers".
    TemplateRef INRoomPlayer;           ///< In-room player row: child "Text", tag "PlayerName".
    Ref<GameObject> Btn_Start_Game;     ///< The room's start button.
    Ref<GameObject> windowconnectroom;  ///< Not used.
    /// Status of the alternative connection: entry 7 holds a label, 0 to 6 are hidden by it.
    std::vector<Ref<GameObject>> Dysplay;
    std::vector<Ref<GameObject>> Weapons;  ///< Not used.
    Ref<GameObject> _content;              ///< Parent of the room-list entries.
    Ref<GameObject> _ChatContent;    ///< Message rows of the general channel (and of unknown ids).
    Ref<GameObject> _ChatContentEN;  ///< Message rows of the English channel.
    Ref<GameObject> _ChatContentRU;  ///< Message rows of the Russian channel.
    Ref<GameObject> _ChatContentKR;  ///< Message rows of the Korean channel.
    Ref<GameObject> _ChatContentJP;  ///< Message rows of the Japanese channel.
    Ref<GameObject> _ChatUserContent;    ///< User rows of the general channel (and of unknown ids).
    Ref<GameObject> _ChatUserContentEN;  ///< User rows of the English channel.
    Ref<GameObject> _ChatUserContentRU;  ///< User rows of the Russian channel.
    Ref<GameObject> _ChatUserContentKR;  ///< User rows of the Korean channel.
    Ref<GameObject> _ChatUserContentJP;  ///< User rows of the Japanese channel.
    Ref<GameObject> InPlayerRoomConent;  ///< Parent of the in-room player rows.
    bool IsConnect = false;              ///< The lobby was joined with a matching version.
    bool start_con = false;              ///< Set when the watchdog finds the lobby joined.
    float timer_update = 0;              ///< Connection watchdog timer, seconds.
    float update_chat = 0;               ///< Chat poll timer, seconds.
    std::vector<Sprite> ava;             ///< Avatar pictures by avatar number.
    Color F;                             ///< Colour of the welcome row and of odd message rows.
    Color L;                             ///< Colour of even message rows.
    Color B;                             ///< Colour of user rows.
    std::string NickName = "Guest";      ///< The player's nickname, sent with lists and messages.
    Ref<GameObject> Chat_Text;           ///< Message input (InputField) of the general channel.
    Ref<GameObject> Chat_TextEN;         ///< Message input of the English channel.
    Ref<GameObject> Chat_TextRU;         ///< Message input of the Russian channel.
    Ref<GameObject> Chat_TextKR;         ///< Message input of the Korean channel.
    Ref<GameObject> Chat_TextJP;         ///< Message input of the Japanese channel.
    Ref<GameObject> InputNickName;       ///< Nickname input (InputField).
    std::vector<Ref<GameObject>> Chats;  ///< The five channel panels; one is shown at a time.
    int selected_chatID = 1;             ///< Message-list id of the selected channel.
    int selected_userID = 2;             ///< User-list id of the selected channel.
    /// The lobby's page elements by index; 0 is the status label, 10 shows the room name.
    std::vector<Ref<GameObject>> ServerBtn;
    std::vector<Color> btn_color;            ///< Tab colours: 0 the selected tab, 1 the others.
    std::vector<Ref<GameObject>> Btn_chats;  ///< The five channel tabs (each with an Image).
    std::string NameRoom;                    ///< Name of the room being created or joined.
    float timer_Start = 0;                   ///< Set to 0 when the other player leaves.
    /// Master-server address: the room server's default until the web service answers.
    std::string address_ip = net::kDefaultServerAddress;
    Ref<GameObject> TextFindRoom;      ///< Name input (InputField) of a room to join directly.
    Ref<Text> CountRooms;              ///< Number of rooms in the service's list.
    std::string VersionInet = "3";     ///< The client's version.
    std::string VersionInetNow = "3";  ///< The version the web service reports, as received.
    bool StatusVersion = true;         ///< The version check is armed.

    /// Lobby creation, the first time the panel is shown: a chat avatar number, a guest
    /// nickname when none is stored, then the web requests (StartWebRequests).
    void Start() override;
    /// Per frame: the version check, the chat poll and the connection watchdog.
    void Update() override;
    /// The panel is shown: the lobby receives the networking events.
    void OnEnable() override;
    /// The panel is hidden: the lobby stops receiving them.
    void OnDisable() override;

    /// Connects to the own master server at address_ip (called by the menu, the
    /// watchdog and after a disconnection); does nothing when the lobby is already joined.
    void ConnectedMyServer();
    /// Leaves the lobby (the menu's back handler): clears the lists, leaves the room and
    /// disconnects.
    void BackMainMenu();
    /// Creates a room of two named by N_room ("Room_" and a number when it is empty).
    void CreateRoom();
    /// The find-room page: shows the room list.
    void FindRoomA();
    /// Back from the find-room page.
    void BackFindRoom();
    /// Joins the room named in TextFindRoom.
    void FindRoomSelectet();
    /// Stores the nickname input's text as "NickName" and uses it as the player name.
    void SaveNickName();
    /// The alternative connection: the client's configured server with game version "1".
    void StartCon();
    /// The room's start button: does nothing (the scene loads once two players are in).
    void StartMgame();
    /// A listed room was picked: the in-room page for `RoomName` with this player's row.
    void WindowConnectRoom(std::string RoomName);
    /// Rebuilds the room-list entries from the service's list: rooms of at most one player.
    void OnReceivedRoomListUpdate();

    // Networking events, while the panel is shown.
    /// Connected to the master server: joins the lobby.
    void OnConnectedToMaster() override;
    /// In the lobby: the version check, then the lobby page.
    void OnJoinedLobby() override;
    /// Out of the lobby: the start button goes.
    void OnLeftLobby() override;
    /// The service's room list changed: the entries are rebuilt.
    void OnRoomListUpdate(const std::vector<net::NetRoomInfo>& rooms) override;
    /// In a room: the in-room page; a joining peer loads "MultiPlayers" itself.
    void OnJoinedRoom() override;
    /// Out of the room: a diagnostic line.
    void OnLeftRoom() override;
    /// The second player is in: "MultiPlayers" for the room, and its row.
    void OnPlayerEnteredRoom(const net::NetPlayer& player) override;
    /// The other player left: only this player's row stays.
    void OnPlayerLeftRoom(const net::NetPlayer& player) override;
    /// The master client changed: nothing to do.
    void OnMasterClientSwitched(const net::NetPlayer& newMaster) override;
    /// The connection ended: the connecting page, and a new connection at once unless the
    /// version check failed or the server refused this one (the watchdog retries then).
    void OnDisconnected(const net::DisconnectInfo& info) override;

    /// Bound to the five channel tabs (chat 0 to 4; other values do nothing): selects the
    /// channel, fetches its message and user lists and shows its panel alone.
    void MainChat(int chat);
    /// Bound to the five send buttons (chatID 3, 6, 9, 12, 15): starts SendChat(chatID).
    void SendChatText(int chatID);

    /// Lobby creation: message list 1, user list 2 with NickName, the master-server
    /// address and the version, in that order.
    void StartWebRequests();
    /// The 3-s chat poll, one step per frame: counts update_chat in frame time and, above
    /// 3 s, resets it and fetches the selected channel's message and user lists again.
    void PollChat();

    /// Asks for the master-server address; the answer becomes address_ip as received.
    Routine TakeIpAdress();
    /// Asks for the client version; the answer becomes VersionInetNow as received.
    Routine TakeVersion();
    /// Fetches message list `chatID` and rebuilds the message rows from it.
    Routine Upload(int chatID);
    /// Fetches user list `chatID` (listing `nickName` there) and rebuilds the user rows.
    Routine Users_all(int chatID, std::string nickName);
    /// Sends the text of the input of send id `chatID` with NickName and the stored "ava";
    /// the answer rebuilds the rows and clears that input.
    Routine SendChat(int chatID);

    /// The scene fields of one channel: its message parent, user parent and message input.
    struct ChannelFields {
        Ref<GameObject> MainMenuMultuplayeers::*messages;
        Ref<GameObject> MainMenuMultuplayeers::*users;
        Ref<GameObject> MainMenuMultuplayeers::*input;
    };
    /// The fields of channel k (0 general, 1 English, 2 Russian, 3 Korean, 4 Japanese);
    /// the general channel's for any other k.
    static const ChannelFields& FieldsOf(int channel);

    /// The welcome row's text of channel k: English for 0 and 1, then Russian, Korean,
    /// Japanese; empty for other values.
    static std::string_view WelcomeText(int channel);

  private:
    /// The version check failed: the lobby leaves, disconnects and shows the update text.
    void VersionFailure();
    /// Shows or hides ServerBtn entries `entries`.
    void ShowEntries(std::initializer_list<int> entries, bool on);
    /// Writes `text` into the label of ServerBtn entry `entry`.
    void SetEntryText(int entry, std::string_view text);
    /// Adds an in-room player row naming `name`.
    void AddInRoomPlayer(std::string_view name);
    bool listening_ = false;

    /// The channel whose message-list id is `id` (1, 4, 7, 10, 13), else -1.
    static int ChannelOfListId(int id);
    /// The channel whose send id is `id` (3, 6, 9, 12, 15), else -1.
    static int ChannelOfSendId(int id);
    /// Message parent of channel k, the general one for any other k.
    GameObject* MessageParent(int channel) const;
    /// The message input of channel k, or null.
    GameObject* MessageInput(int channel) const;

    /// Removes every row tagged `tag`, under shown and hidden panels alike.
    void RemoveRows(std::string_view tag);
    /// Copies `row` under `parent`, gives its own image `colour`; null when either is missing.
    GameObject* AddRow(const TemplateRef& row, GameObject* parent, Color colour);
    /// A message row with avatar field `avatar` and text `text`.
    void AddMessageRow(GameObject* parent, Color colour, std::string_view avatar,
                       std::string_view text);
    /// The welcome row of channel k under its message parent.
    void AddWelcomeRow(int channel);
    /// The message rows of an answer's fields, pairs of avatar and text, under `parent`.
    void AddMessageRows(GameObject* parent, const std::vector<std::string>& fields);
    /// Tab k takes btn_color[0], the other four btn_color[1].
    void ColourTabs(int channel);
    /// The picture for an avatar field: ava[n] for a decimal n that indexes ava, else ava[0].
    Sprite AvatarSprite(std::string_view field) const;
};

}  // namespace drav
