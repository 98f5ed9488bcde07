// Two game peers, each a whole engine with its scene, in one room of a real netserver:
// networked copies built from templates, remote calls on components with the sender
// first, state streams read by the other peer, and objects removed with their owner's.
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "tests/net/server_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drav {
namespace {

/// Like the online player: a position call and its walking speed in the stream.
struct Walker : Component, StreamedState {
    int moveSpeed = 8;
    bool sawViewInAwake = false;
    std::vector<std::string> calls;
    void Awake() override { sawViewInAwake = gameObject().GetComponent<NetView>()->viewID != 0; }
    void interes(Vector3 p) {
        calls.push_back(
            "interes " + std::to_string(static_cast<int>(p.x)) + " from " +
            std::to_string(Engine::Current().Service<NetworkService>().currentSender()));
    }
    void SerializeState(net::StateStream& stream) override { stream.Serialize(moveSpeed); }
};

/// One peer: an engine with the networked template and a scene to play in.
struct Peer {
    explicit Peer(const std::string& name) {
        engine->templates().Register("OnlinePlayer", [](Scene& s) -> GameObject& {
            GameObject& g = s.CreateObject("OnlinePlayer");
            g.AddComponent<NetView>();
            g.AddComponent<Walker>();
            return g;
        });
        engine->scenes().Register(0, "Lobby", [](Scene&) {});
        engine->scenes().Register(-1, "MultiPlayers", [](Scene&) {});
        engine->scenes().LoadSceneNow("Lobby");
        net().SetLocalPlayerName(name);
    }
    net::NetClient& net() {
        engine->MakeCurrent();
        return engine->Service<NetworkService>().client();
    }
    void Frame() {
        engine->MakeCurrent();
        engine->Step(0.016f);
    }
    std::vector<Walker*> Walkers() {
        engine->MakeCurrent();
        return engine->scene().FindObjectsOfType<Walker>();
    }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

bool RunUntil(std::vector<Peer*> peers, const std::function<bool()>& done) {
    for (int i = 0; i < 2500; ++i) {
        for (Peer* p : peers) p->Frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(NetScene, NetworkedObjectsCallsAndStreamsBetweenTwoEngines) {
    RpcReceivers().Register("interes", &Walker::interes);
    net::test::ServerProcess server;
    ASSERT_NE(server.Port(), 0);
    Peer a("Anna"), b("Boris");
    for (Peer* p : {&a, &b}) {
        p->net().SetAutoJoinLobby(true);
        p->net().SetAutomaticallySyncScene(true);
        p->net().Connect("127.0.0.1", server.Port(), net::kDefaultAppId, net::kDefaultAppVersion);
    }
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return a.net().InLobby() && b.net().InLobby(); }));
    ASSERT_TRUE(a.net().CreateRoom("Room", net::RoomOptions{true, true, 2}));
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return a.net().InRoom(); }));
    ASSERT_TRUE(b.net().JoinRoom("Room"));
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return b.net().PlayerList().size() == 2; }));

    // The master client's scene becomes the room's: both engines load it.
    ASSERT_TRUE(a.net().LoadLevel("MultiPlayers"));
    ASSERT_TRUE(RunUntil({&a, &b}, [&] {
        return a.engine->scene().name() == "MultiPlayers" &&
               b.engine->scene().name() == "MultiPlayers";
    }));

    a.engine->MakeCurrent();
    GameObject* mine = Network::Instantiate("OnlinePlayer", {3, 0, 4}, Quaternion::identity());
    ASSERT_NE(mine, nullptr);
    NetView* view = mine->GetComponent<NetView>();
    EXPECT_TRUE(view->isMine());
    EXPECT_TRUE(mine->GetComponent<Walker>()->sawViewInAwake);  // identity before Awake
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return b.Walkers().size() == 1; }));
    Walker* copy = b.Walkers()[0];
    b.engine->MakeCurrent();
    EXPECT_FALSE(copy->gameObject().GetComponent<NetView>()->isMine());
    EXPECT_NEAR(copy->transform().position().x, 3, 1e-5);

    // The sender runs its receiver inside the call; the other peer in the sender's order.
    a.engine->MakeCurrent();
    view->RPC("interes", Vector3{1, 0, 0});
    view->RPC("interes", Vector3{2, 0, 0});
    const int anna = a.net().LocalActor();
    const std::string from = " from " + std::to_string(anna);
    EXPECT_EQ(mine->GetComponent<Walker>()->calls,
              (std::vector<std::string>{"interes 1" + from, "interes 2" + from}));
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return copy->calls.size() == 2; }));
    EXPECT_EQ(copy->calls, (std::vector<std::string>{"interes 1" + from, "interes 2" + from}));

    // The owner's stream reaches the copy; the copy's own value never travels back.
    mine->GetComponent<Walker>()->moveSpeed = 12;
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return copy->moveSpeed == 12; }));
    copy->moveSpeed = 3;
    for (int i = 0; i < 30; ++i) a.Frame();
    EXPECT_EQ(mine->GetComponent<Walker>()->moveSpeed, 12);

    // The owner leaves: its object goes from the other peer's scene.
    a.net().LeaveRoom();
    EXPECT_TRUE(RunUntil({&a, &b}, [&] { return b.Walkers().empty(); }));
}

TEST(NetScene, OfflineObjectsAreMineAndCallsRunHere) {
    RpcReceivers().Register("interes", &Walker::interes);
    Peer solo("Solo");
    solo.engine->MakeCurrent();
    GameObject* obj = Network::Instantiate("OnlinePlayer", {}, Quaternion::identity());
    ASSERT_NE(obj, nullptr);
    NetView* view = obj->GetComponent<NetView>();
    EXPECT_TRUE(view->isMine());
    view->RPC("interes", Vector3{5, 0, 0});
    EXPECT_EQ(obj->GetComponent<Walker>()->calls, (std::vector<std::string>{"interes 5 from 0"}));
    EXPECT_EQ(Network::Instantiate("Unknown", {}, Quaternion::identity()), nullptr);
}

}  // namespace
}  // namespace drav
