#pragma once

#include "platform/net/enet_runtime.h"
#include "platform/net/protocol.h"

#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drav::net::test {

/// A bare ENet peer that speaks the wire protocol by hand: it can send what the real
/// client never would (other players' views, forged fields, junk, floods).
class RawPeer {
  public:
    /// Connects from `from` (a loopback address) with `connectData`, or with a cookie
    /// fetched first when none is given.
    explicit RawPeer(std::uint16_t port, std::optional<std::uint32_t> connectData = std::nullopt,
                     const std::string& from = "127.0.0.1");
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    /// Sends raw bytes on a channel.
    void SendBytes(const Bytes& bytes, Channel channel, bool reliable = true);
    /// Encodes and sends a client message on its usual channel.
    void Send(const ClientMessage& message);
    /// Services the host once: decodes what arrived into `received`.
    void Pump();
    /// Pumps until `done` holds (bounded, about 5 s).
    bool PumpUntil(const std::function<bool()>& done);
    /// Waits for the ENet connection.
    bool WaitConnected();
    /// Connects, says hello with the default id and version, waits for the welcome.
    bool Login(const std::string& name);
    /// Joins a room by name and waits until inside.
    bool EnterRoom(const std::string& room);
    /// Redeems a handover ticket and waits (bounded) for the room's answer, a join or a
    /// refusal: false when neither came.
    bool RedeemTicket(const std::string& ticket);
    /// The first received message of type M, if any.
    template <class M>
    const M* First() const {
        for (const auto& m : received) {
            if (const auto* found = std::get_if<M>(&m)) return found;
        }
        return nullptr;
    }

    std::vector<ServerMessage> received;
    bool connected = false;
    bool disconnected = false;
    ActorNumber actor = 0;
    ViewId nextViewId = 0;

  private:
    EnetRuntime enet_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

/// Asks the server on 127.0.0.1:`port` for a connect cookie from a socket bound to `from`
/// (a loopback address); nothing when no answer comes within about a second.
std::optional<std::uint32_t> FetchCookie(std::uint16_t port, const std::string& from = "127.0.0.1");

}  // namespace drav::net::test
