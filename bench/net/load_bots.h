#pragma once

#include "platform/net/enet_runtime.h"
#include "platform/net/protocol.h"

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace drav::net::bench {

/// One thread driving many bare wire-protocol players over one ENet host: rooms of two,
/// each player sending `callsPerSecond` remote calls stamped with the send time; the
/// partner's arrival time gives the relay latency. A player sent to another server of a
/// shared lobby follows the handover there, as the game's client does.
class BotThread {
  public:
    using Clock = std::chrono::steady_clock;

    BotThread(int index, std::uint16_t port, double callsPerSecond, int maxRooms,
              Clock::time_point epoch);
    ~BotThread();

    /// Grows this thread's share to `rooms` rooms (never shrinks).
    void SetRooms(int rooms) { targetRooms_ = rooms; }
    /// Players whose room is complete and who are sending.
    int Playing() const { return playing_.load(); }
    /// Players moved to another server of the lobby.
    int HandedOver() const { return handedOver_.load(); }
    /// Starts a fresh measurement window.
    void StartMeasuring();
    /// Stops measuring and hands over the relay latencies (µs) and how late sends were (µs).
    void StopMeasuring(std::vector<double>& latencies, std::vector<double>& lateness);

  private:
    struct Bot {
        ENetPeer* peer = nullptr;
        int room = 0;
        bool creator = false;
        bool welcomed = false;
        bool inRoom = false;
        bool joinAsked = false;
        ViewId view = 0;
        Clock::time_point nextSend;
        std::string ticket;             ///< handed over: presented once welcomed there
        Clock::time_point retryJoin{};  ///< a join that found no room yet is asked again then
    };
    void Run();
    void AddRoom();
    void OnMessage(Bot& bot, ServerMessage& message, Clock::time_point now);
    void Send(Bot& bot, const ClientMessage& message);
    void TryJoin(Bot& bot);
    void FollowHandover(Bot& bot, const Handover& handover);

    int index_;
    std::uint16_t port_;
    std::size_t maxBots_;
    Clock::duration period_;
    Clock::time_point epoch_;
    EnetRuntime enet_;
    ENetHost* host_ = nullptr;
    std::vector<Bot> bots_;  ///< pairs: creator at 2k, joiner at 2k+1
    std::atomic<int> targetRooms_{0};
    std::atomic<int> playing_{0};
    std::atomic<int> handedOver_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    bool measuring_ = false;
    std::vector<double> latencies_;
    std::vector<double> lateness_;
    std::thread thread_;
};

}  // namespace drav::net::bench
