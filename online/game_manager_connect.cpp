#include "online/game_manager_connect.h"

#include "core/ui_control.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

namespace drav {

namespace {

constexpr Vector3 kSpawnerPosition{4161, 350, 2857.25f};
constexpr Vector3 kPlayerPosition{4210.57f, 16.65f, 2857.25f};
constexpr float kNamingSeconds = 4;
constexpr float kNamingDone = 6;
constexpr float kNamingOff = 5;

// Writes `name` into the world label or the label on `obj`.
void SetLabel(GameObject& obj, const std::string& name) {
    if (auto* mesh = obj.GetComponent<TextMesh>())
        mesh->text = name;
    else if (auto* label = obj.GetComponent<Text>())
        label->text = name;
}

}  // namespace

void GameManagerConnect::Start() {
    Network::Instantiate(EnemyCreator.name, kSpawnerPosition, Quaternion::identity());
    CreatePlayer();
}

void GameManagerConnect::OnEnable() {
    if (listening_) return;
    Network::client().AddListener(this);
    listening_ = true;
}

void GameManagerConnect::OnDisable() {
    if (!listening_) return;
    Network::client().RemoveListener(this);
    listening_ = false;
}

void GameManagerConnect::CreatePlayer() {
    net::NetClient& client = Network::client();
    PL = Network::Instantiate(PlayerTemplate.name, kPlayerPosition, Quaternion::identity());
    if (GameObject* player = PL.get())
        player->name = client.LocalPlayerName() == "Admin" ? "Admin" : "Friends";
    for (const net::NetPlayer& p : client.PlayerList()) Log::Info("FOREACH " + p.name);
}

void GameManagerConnect::Update() {
    if (timer_nicks >= kNamingOff) return;
    timer_nicks += Time::deltaTime();
    if (timer_nicks <= kNamingSeconds) return;
    timer_nicks = kNamingDone;
    const std::vector<GameObject*> players = gameObject().scene().FindGameObjectsWithTag("Player");
    if (players.size() < 2) return;
    // Each player is named by who owns it, the same on both peers: the master client's
    // "Admin", the other "Friends" (the order of the scene's list differs between peers,
    // and the pause relies on both peers naming a player alike). The other player's label
    // shows its nickname; this peer's own hub gets its pause button.
    net::NetClient& client = Network::client();
    const net::NetRoomState* room = client.CurrentRoom();
    const std::vector<net::NetPlayer> list = client.PlayerList();
    for (GameObject* p : players) {
        const NetView* view = p->GetComponent<NetView>();
        const net::ActorNumber owner = view ? view->ownerActor : 0;
        p->name = room && owner == room->master ? "Admin" : "Friends";
        if (view && view->isMine()) {
            if (Transform* ui = p->transform().Find("UI"))
                if (auto* hub = ui->gameObject().GetComponent<UIControl>())
                    hub->Btn_Pause.Call(&GameObject::SetActive, true);
            continue;
        }
        for (const net::NetPlayer& entry : list)
            if (entry.actor == owner)
                if (Transform* label = p->transform().Find("NickName/Name"))
                    SetLabel(label->gameObject(), entry.name);
    }
}

void GameManagerConnect::OnJoinedRoom() { CreatePlayer(); }

void GameManagerConnect::OnPlayerEnteredRoom(const net::NetPlayer& player) {
    Log::Info("Connected " + player.name);
}

void GameManagerConnect::OnPlayerLeftRoom(const net::NetPlayer&) {
    Time::SetTimeScale(1);
    net::NetClient& client = Network::client();
    client.LoadLevel(0);
    // The game is over for this peer too: it leaves the service, so that the lobby, the
    // next time it is opened, connects afresh instead of finding a client still sitting
    // in the old room (where it would never see the lobby again).
    client.Disconnect();
}

}  // namespace drav
