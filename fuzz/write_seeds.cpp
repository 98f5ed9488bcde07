// Writes the fuzzers' starting corpora: one encoded example of every message for the two
// decoders, and a few plays of a room for the room server:
//   write_seeds <client-dir> <server-dir> <room-dir>
#include "tests/net/protocol_samples.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace drav::net;

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

template <class Message>
void Write(const std::string& dir, const std::vector<Message>& samples) {
    int n = 0;
    for (const auto& m : samples) WriteFile(dir + "/seed-" + std::to_string(n++), Encode(m));
}

// One record of the room-server fuzzer: player, action, length, message.
void Record(Bytes& out, int player, int action, const ClientMessage& m) {
    const Bytes bytes = Encode(m);
    out.push_back(static_cast<std::uint8_t>(player));
    out.push_back(static_cast<std::uint8_t>(action));
    out.push_back(static_cast<std::uint8_t>(bytes.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void WriteRoomPlays(const std::string& dir) {
    const SceneRef menu{1, "Menu"};
    const SceneRef online = SceneRef::ByName("MultiPlayers");
    // Two players in a room: objects, calls, a scene load, a departure.
    Bytes duo;
    Record(duo, 0, 0, JoinLobby{});
    Record(duo, 0, 0, CreateRoom{"Duo", true, true, 2});
    Record(duo, 1, 0, JoinRoom{"Duo"});
    Record(duo, 0, 0, Instantiate{1, "Player", {}, {}, 0, menu});
    Record(duo, 1, 0, Instantiate{5, "Player", {}, {}, 0, menu});
    Record(duo, 0, 0, Rpc{1, "animatedP", {std::int32_t{1}}});
    Record(duo, 0, 1, StateBatch{1, {ViewState{1, {std::int32_t{3}}}}});
    Record(duo, 1, 1, StateBatch{1, {ViewState{1, {std::int32_t{4}}}}});
    Record(duo, 0, 0, LoadScene{online});
    Record(duo, 0, 0, Instantiate{2, "EnemyCreator", {}, {}, 0, online});
    Record(duo, 1, 0, Instantiate{6, "Player", {}, {}, 0, menu});
    Record(duo, 1, 0, Destroy{2});
    Record(duo, 0, 0, RequestViewIds{});
    Record(duo, 0, 2, KeepAlive{});
    Record(duo, 1, 0, LeaveRoom{});
    WriteFile(dir + "/duo", duo);
    // Players filling a room up to its object limits and coming and going.
    Bytes crowd;
    Record(crowd, 0, 0, CreateRoom{"Crowd", true, true, 4});
    for (int p = 1; p < 5; ++p) Record(crowd, p, 0, JoinRoom{"Crowd"});
    for (int p = 0; p < 4; ++p) {
        for (ViewId k = 0; k < 4; ++k)
            Record(crowd, p, 0,
                   Instantiate{static_cast<ViewId>(1 + 4 * p) + k, "Monster", {}, {}, 0, menu});
    }
    Record(crowd, 2, 2, KeepAlive{});
    Record(crowd, 5, 0, JoinRoom{"Crowd"});
    Record(crowd, 0, 3, KeepAlive{});
    Record(crowd, 1, 0, SetName{"Renamed"});
    WriteFile(dir + "/crowd", crowd);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_seeds <client-dir> <server-dir> <room-dir>\n");
        return 2;
    }
    Write(argv[1], ClientSamples());
    Write(argv[2], ServerSamples());
    WriteRoomPlays(argv[3]);
    return 0;
}
