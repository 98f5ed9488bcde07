/*
 * Plays pairs of players over one ENet host per thread and times how long their calls take to come
 * back through the server. The loop in Run opens rooms up to the target, sends the calls that are
 * due and then handles replies, which take a bot from Hello and Welcome through room entry to its
 * regular calls. Each call holds its send time, so the relay alone is enough to work out a
 * latency. The bots and the host belong to that thread while it runs; the samples are shared with
 * the caller under mutex_.
 */
#include "bench/net/load_bots.h"

#include "tests/net/raw_peer.h"

#include <utility>

namespace drav::net::bench {

namespace {

double Micros(BotThread::Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}
}  // namespace

BotThread::BotThread(int index, std::uint16_t port, double callsPerSecond, int maxRooms,
                     Clock::time_point epoch)
    : index_(index),
      port_(port),
      maxBots_(static_cast<std::size_t>(maxRooms) * 2),
      period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / callsPerSecond))),
      epoch_(epoch) {
    host_ = enet_host_create(nullptr, maxBots_, kChannelCount, 0,
                             0);  // ENet walks all of them each cycle
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, 4 * 1024 * 1024);
    bots_.reserve(maxBots_);
    thread_ = std::thread([this] { Run(); });
}

// Joins before touching the peers because an ENet host must not be used from two threads at once.
// The immediate disconnect waits for no answer, as nothing services the host any more.
BotThread::~BotThread() {
    stop_ = true;
    thread_.join();
    for (Bot& bot : bots_) enet_peer_disconnect_now(bot.peer, 0);
    enet_host_destroy(host_);
}

void BotThread::StartMeasuring() {
    std::lock_guard lock(mutex_);
    latencies_.clear();
    lateness_.clear();
    measuring_ = true;
}

void BotThread::StopMeasuring(std::vector<double>& latencies, std::vector<double>& lateness) {
    std::lock_guard lock(mutex_);
    measuring_ = false;
    latencies.insert(latencies.end(), latencies_.begin(), latencies_.end());
    lateness.insert(lateness.end(), lateness_.begin(), lateness_.end());
}

// Puts the two bots of a room side by side, creator first: room 3 has bots 6 and 7. TryJoin and
// OnMessage find a partner by this arithmetic, so bots_ must keep its order.
void BotThread::AddRoom() {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port_;
    const int room = static_cast<int>(bots_.size() / 2);
    const std::uint32_t cookie = test::FetchCookie(port_).value_or(0);
    for (int k = 0; k < 2; ++k) {
        Bot bot;
        bot.peer = enet_host_connect(host_, &address, kChannelCount, cookie);
        bot.room = room;
        bot.creator = k == 0;
        bots_.push_back(bot);
        bots_.back().peer->data = reinterpret_cast<void*>(bots_.size() - 1);
    }
}

void BotThread::Send(Bot& bot, const ClientMessage& message) {
    const Bytes bytes = Encode(message);
    enet_peer_send(bot.peer, 0,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
}

// Called when the joiner is welcomed, when the creator enters the room and when a retry is due.
// Whichever of the first two comes last finds both conditions met and sends the request; joinAsked
// stops a second one.
void BotThread::TryJoin(Bot& joiner) {
    const Bot& creator = bots_[static_cast<std::size_t>(joiner.room) * 2];
    if (joiner.joinAsked || !joiner.welcomed || !creator.inRoom) return;
    joiner.joinAsked = true;
    Send(joiner, JoinRoom{"load-" + std::to_string(index_) + "-" + std::to_string(joiner.room)});
}

// Swaps the bot's connection for one to the named server but keeps its place in bots_, so the
// index has to be copied to the new peer. The ticket waits in the bot until the new server's
// Welcome.
void BotThread::FollowHandover(Bot& bot, const Handover& handover) {
    const std::size_t index = reinterpret_cast<std::size_t>(bot.peer->data);
    enet_peer_disconnect_now(bot.peer, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, handover.address.c_str());
    address.port = static_cast<enet_uint16>(handover.port);
    const std::uint32_t cookie = test::FetchCookie(address.port).value_or(0);
    bot.peer = enet_host_connect(host_, &address, kChannelCount, cookie);
    bot.peer->data = reinterpret_cast<void*>(index);
    bot.welcomed = false;
    bot.ticket = handover.ticket;
    ++handedOver_;
}

void BotThread::OnMessage(Bot& bot, ServerMessage& message, Clock::time_point now) {
    if (auto* handover = std::get_if<Handover>(&message)) {
        FollowHandover(bot, *handover);
    } else if (auto* failed = std::get_if<RoomFailed>(&message)) {
        // The room is not in this server's view of the lobby yet: ask again shortly.
        if (!bot.creator && failed->error == RoomError::NotFound) {
            // Without this reset TryJoin would return at once when Run calls it after the 100 ms.
            bot.joinAsked = false;
            bot.retryJoin = now + std::chrono::milliseconds(100);
        }
    } else if (std::holds_alternative<Welcome>(message)) {
        bot.welcomed = true;
        if (!bot.ticket.empty())
            Send(bot, Redeem{std::exchange(bot.ticket, {})});
        else if (bot.creator)
            Send(bot, CreateRoom{"load-" + std::to_string(index_) + "-" + std::to_string(bot.room),
                                 true, false, 2});
        else
            TryJoin(bot);
    } else if (auto* joined = std::get_if<RoomJoined>(&message)) {
        bot.inRoom = true;
        bot.view = joined->firstViewId;
        Send(bot,
             net::Instantiate{bot.view, "Player", {}, {}, 0, SceneRef::ByName("MultiPlayers")});
        // At 60 calls a second the period is 16.7 ms, so room 5 starts 5.2 ms after joining and
        // room 16 has no delay again.
        bot.nextSend = now + period_ * (bot.room % 16) / 16;  // spread the calls over the period
        ++playing_;
        if (bot.creator) TryJoin(bots_[static_cast<std::size_t>(bot.room) * 2 + 1]);
    } else if (auto* relay = std::get_if<RpcRelay>(&message)) {
        if (relay->call.args.size() != 1) return;
        const auto sent = std::chrono::microseconds(std::get<std::int32_t>(relay->call.args[0]));
        const auto nowUs =
            std::chrono::duration_cast<std::chrono::microseconds>(now - epoch_) % (1LL << 31);
        std::lock_guard lock(mutex_);
        if (measuring_) latencies_.push_back(static_cast<double>((nowUs - sent).count()));
    }
}

void BotThread::Run() {
    ENetEvent event;
    while (!stop_) {
        while (static_cast<int>(bots_.size() / 2) < targetRooms_ && bots_.size() + 2 <= maxBots_)
            AddRoom();
        const auto now = Clock::now();
        for (Bot& bot : bots_) {
            if (bot.retryJoin != Clock::time_point{} && now >= bot.retryJoin) {
                bot.retryJoin = {};
                TryJoin(bot);
            }
            if (!bot.inRoom || now < bot.nextSend) continue;
            // Wraps at 2^31 microseconds, about 36 minutes, so that the stamp fits a signed 32-bit
            // argument; OnMessage reduces its own time the same way before subtracting.
            const auto stamp =
                std::chrono::duration_cast<std::chrono::microseconds>(now - epoch_).count() %
                (1LL << 31);
            Send(bot, Rpc{bot.view, "interes", {static_cast<std::int32_t>(stamp)}});
            {
                std::lock_guard lock(mutex_);
                if (measuring_) lateness_.push_back(Micros(now - bot.nextSend));
            }
            // Counts from the planned time, not from now, so small delays do not add up: a call
            // due at 100.0 ms and sent at 101.2 is followed by one due at 116.7.
            bot.nextSend += period_;
            if (bot.nextSend < now) bot.nextSend = now + period_;  // fell far behind: do not burst
        }
        enet_host_flush(host_);
        // Waits at most 1 ms so that due calls are not held up for long; the calls with 0 below
        // drain what is left without waiting.
        int r = enet_host_service(host_, &event, 1);
        while (r > 0) {
            // Taken before decoding, so that this work is not counted as latency.
            const auto at = Clock::now();
            auto& bot = bots_[reinterpret_cast<std::size_t>(event.peer->data)];
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                Send(bot,
                     Hello{kProtocolVersion, "7f0d91e2-5c36-4a8b-b1f7-2e9d06c4a5b8", "2", "bot"});
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                auto decoded = DecodeServerMessage({event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
                if (decoded.message) OnMessage(bot, *decoded.message, at);
            }
            r = enet_host_service(host_, &event, 0);
        }
    }
}

}  // namespace drav::net::bench
