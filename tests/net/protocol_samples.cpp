/*
 * Supplies fixed example messages, one list for each direction, to the protocol tests. Each call
 * builds a new vector, so a caller may change its copy freely. The round-trip test encodes each
 * entry and stops on an empty result, so a new sample has to keep within the encoder's limits on
 * name length, argument count and finite numbers.
 */
#include "tests/net/protocol_samples.h"

namespace drav::net {

// LoadScene appears twice to cover a scene given by name and one given by index. The Rpc mixes
// int, float, bool, text and vector arguments, with 1.0f as a whole-valued float, and the second
// view in the batch has no values at all.
std::vector<ClientMessage> ClientSamples() {
    return {
        Hello{kProtocolVersion, "7f0d91e2-5c36-4a8b-b1f7-2e9d06c4a5b8", "2", "Guest_42"},
        KeepAlive{},
        SetName{"Фёдор 사샤"},
        JoinLobby{},
        LeaveLobby{},
        CreateRoom{"Room_17", true, false, 2},
        JoinRoom{"Room_17"},
        LeaveRoom{},
        LoadScene{SceneRef::ByName("MultiPlayers")},
        LoadScene{SceneRef::ByIndex(0)},
        Instantiate{257,
                    "Player",
                    {4210.57f, 16.65f, 2857.25f},
                    {0, 0.7071f, 0, 0.7071f},
                    0,
                    SceneRef{2, "MultiPlayers"}},
        Destroy{257},
        Rpc{257,
            "startMonster",
            {std::int32_t{-7}, 0.85f, 1.0f, true, std::string("A_Monster_1"), Vec3{1, -2, 3.5f}}},
        StateBatch{9, {ViewState{257, {std::int32_t{8}, true}}, ViewState{258, {}}}},
        RequestViewIds{},
        Redeem{"v1.00c0ffee.9f2b"},
    };
}

// Several entries wrap a client-side body together with an actor number, as in RpcRelay{2,
// Rpc{...}}, so those bodies are exercised in both directions.
std::vector<ServerMessage> ServerSamples() {
    return {
        Welcome{},
        Refusal{RefusalCode::WrongAppVersion, "application version '3' is not accepted"},
        LobbyJoined{},
        LobbyLeft{},
        RoomList{{RoomEntry{"Alpha", 1, 2, true}, RoomEntry{"Beta", 2, 2, false}}},
        RoomJoined{"Alpha",
                   true,
                   true,
                   2,
                   2,
                   1,
                   {{1, "Ann"}, {2, "Bob"}},
                   SceneRef::ByName("MultiPlayers"),
                   257,
                   256},
        RoomFailed{false, RoomError::Full, "the room is full"},
        RoomLeft{},
        PlayerEntered{{2, "Bob"}},
        PlayerLeft{2},
        PlayerRenamed{{2, "Friend"}},
        MasterChanged{2},
        SceneLoad{1, SceneRef::ByIndex(0)},
        Instantiated{1, Instantiate{5, "Spawner", {4161, 350, 2857.25f}, {}, 0, {}}},
        Destroyed{1, 5},
        RpcRelay{2, Rpc{5, "FIRE_Online", {std::int32_t{3}}}},
        StateRelay{1, StateBatch{4, {ViewState{5, {false}}}}},
        ViewIdGrant{513, 256},
        Handover{"127.0.0.1", 5056, "v1.00c0ffee.9f2b"},
    };
}

}  // namespace drav::net
