// libFuzzer target: sequences of messages from several fake players go straight into the
// room server's handlers (no socket), and after each one the rooms must still hold: the
// player limit, one master client who is a player, every object owned by one player of its
// room, the object limits, the caches agreeing, and the sessions and rooms pointing at each
// other.
//
// Input: records of [player 0-5][action][length][message bytes]. Action 0 hands the bytes
// to the server as a message on the ordered channel, 1 on the stream channel, 2 makes the
// player leave (and come back as a new connection on its next record), 3 lets the server's
// clock run past its deadlines.
#include "platform/net/protocol.h"
#include "services/netserver/net_server.h"

#include <enet/enet.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace drav::netserver {

class FuzzHarness {
  public:
    FuzzHarness() : server_(Config()) {}

    static ServerConfig Config() {
        ServerConfig c;
        c.maxViewsPerActor = 8;
        c.maxViewsPerRoom = 12;
        c.maxRooms = 4;
        c.viewIdBlock = 4;
        c.maxStrikes = 1000000;  // keep the players in play
        c.roomActionsPerSecond = 1e9;
        c.roomActionBurst = 1e9;
        return c;
    }

    void Run(const std::uint8_t* data, std::size_t size) {
        while (size >= 4) {
            const std::size_t player = data[0] % kPlayers;
            const std::uint8_t action = data[1] % 4;
            const std::size_t length = std::min<std::size_t>(data[2] | (data[3] << 8), size - 4);
            const std::span<const std::uint8_t> bytes(data + 4, length);
            data += 4 + length;
            size -= 4 + length;
            Step(player, action, bytes);
            Check();
        }
        for (std::size_t p = 0; p < kPlayers; ++p) Leave(p);
        Check();
        if (!server_.sessions_.empty() || server_.rooms_.Count() != 0)
            Fail("players or rooms left over");
    }

  private:
    static constexpr std::size_t kPlayers = 6;

    [[noreturn]] static void Fail(const std::string& what) {
        std::fprintf(stderr, "room invariant broken: %s\n", what.c_str());
        std::abort();
    }

    Session* SessionOf(std::size_t p) {
        const auto it = server_.sessions_.find(ids_[p]);
        return it == server_.sessions_.end() ? nullptr : it->second.get();
    }

    // A player connects and is welcomed, as the server's own connect and hello steps do.
    Session& Ensure(std::size_t p) {
        if (Session* s = SessionOf(p)) return *s;
        peers_[p] = ENetPeer{};
        // As ENet sets up every peer of a host: its list of messages waiting for an answer
        // is empty, not unset (housekeeping walks it).
        enet_list_clear(&peers_[p].sentReliableCommands);
        server_.OnConnect(&peers_[p], 0);
        ids_[p] = static_cast<Session*>(peers_[p].data)->id;
        Session& s = *SessionOf(p);
        server_.OnHello(s,
                        net::Hello{net::kProtocolVersion, server_.config_.appId,
                                   server_.config_.appVersions.front(), "P" + std::to_string(p)});
        return s;
    }

    void Leave(std::size_t p) {
        if (Session* s = SessionOf(p)) server_.Forget(*s);
    }

    void Step(std::size_t p, std::uint8_t action, std::span<const std::uint8_t> bytes) {
        switch (action) {
            case 0:
            case 1: {
                Session& s = Ensure(p);
                if (s.closing) return Leave(p);
                auto decoded = net::DecodeClientMessage(bytes);
                if (!decoded.message) return;
                const bool stream = std::holds_alternative<net::StateBatch>(*decoded.message);
                if (stream != (action == 1)) return;  // the server closes such a sender
                server_.Handle(s, *decoded.message);
                server_.SendReplays();
                return;
            }
            case 2:
                return Leave(p);
            default: {
                // Closed players finish leaving first (a fake peer has no connection to
                // reset); then every deadline has passed for the others.
                for (std::size_t q = 0; q < kPlayers; ++q) {
                    if (Session* s = SessionOf(q); s && s->closing) Leave(q);
                }
                server_.Housekeeping(Session::Clock::now() + std::chrono::hours(1));
                return;
            }
        }
    }

    void Check() {
        if (const std::string broken = server_.rooms_.BrokenInvariant(); !broken.empty())
            Fail(broken);
        for (const Room& room : server_.rooms_.All()) {
            if (const std::string broken = room.BrokenInvariant(); !broken.empty())
                Fail(room.Name() + ": " + broken);
            if (room.Empty()) Fail("an empty room stays open");
            for (const RoomMember& m : room.Members()) {
                if (m.session->room != &room || m.session->actor != m.actor)
                    Fail("a player and its room disagree");
            }
        }
        for (const auto& [id, session] : server_.sessions_) {
            const Session& s = *session;
            if (s.room && !server_.rooms_.Holds(s.room)) Fail("a player in a closed room");
            if (s.room && s.inLobby) Fail("a player both in a room and in the lobby");
        }
    }

    NetServer server_;
    std::array<ENetPeer, kPlayers> peers_{};
    std::array<std::uint32_t, kPlayers> ids_{};
};

}  // namespace drav::netserver

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enet_initialize();
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    drav::netserver::FuzzHarness harness;
    harness.Run(data, size);
    return 0;
}
