// Two real ENet hosts on loopback, the receiver throwing away chosen datagrams before ENet
// reads them: one reliable message that keeps being lost while the rest of the traffic
// flows must not cost the link, and a peer that goes silent must still be given up.
#include "platform/net/resend_wait.h"
#include "platform/net/enet_runtime.h"
#include "tests/net/loopback_hosts.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

namespace drav::net {
namespace {

constexpr std::string_view kMarked = "a message the link keeps losing";

// What the receiving host throws away, read by its datagram hook.
struct Losses {
    int markedToDrop = 0;  // datagrams holding the marked message still to throw away
    bool dropAll = false;  // from now on the receiver hears nothing
};
Losses* gLosses = nullptr;

int DropChosen(ENetHost* host, ENetEvent*) {
    if (gLosses->dropAll) return 1;
    const auto* begin = host->receivedData;
    const auto* end = begin + host->receivedDataLength;
    if (gLosses->markedToDrop > 0 &&
        std::search(begin, end, kMarked.begin(), kMarked.end()) != end) {
        --gLosses->markedToDrop;
        return 1;
    }
    return 0;
}

void Send(ENetPeer* peer, std::string_view text) {
    enet_peer_send(peer, 0,
                   enet_packet_create(text.data(), text.size(), ENET_PACKET_FLAG_RELIABLE));
}

struct Case {
    const char* name;
    int markedDrops;  // tries of the marked message that are lost
    bool silence;     // the receiver hears nothing after the marked message left
    bool linkKept;
};

class ResendWait : public ::testing::TestWithParam<Case> {};

TEST_P(ResendWait, APeerIsGivenUpForItsSilenceAloneNotForOneLostMessage) {
    const Case& c = GetParam();
    test::LoopbackHosts hosts(1);
    ASSERT_TRUE(hosts.Ok());
    ENetHost* receiver = hosts.receiver;
    ENetHost* sender = hosts.sender;
    ENetPeer* link = hosts.link;
    Losses losses;
    gLosses = &losses;
    receiver->intercept = &DropChosen;

    bool connected = false, lost = false, markedArrived = false;
    int ticksArrived = 0;
    auto service = [&] {
        ENetEvent e;
        while (enet_host_service(sender, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) lost = true;
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        }
        while (enet_host_service(receiver, &e, 0) > 0) {
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const std::string_view text(reinterpret_cast<const char*>(e.packet->data),
                                        e.packet->dataLength);
            if (text == kMarked)
                markedArrived = true;
            else
                ++ticksArrived;
            enet_packet_destroy(e.packet);
        }
        if (connected && !lost) BoundResendWaits(*link);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto running = [&] { return std::chrono::steady_clock::now() < deadline && !lost; };

    while (running() && !connected) service();
    ASSERT_TRUE(connected);
    // The peer gives up after 200-400 ms without an acknowledgement. Some traffic first,
    // so the round trip is measured on the link rather than ENet's starting guess.
    enet_peer_timeout(link, 0, 200, 400);
    while (running() && ticksArrived < 50) Send(link, "tick"), service();
    losses.markedToDrop = c.markedDrops;
    losses.dropAll = c.silence;
    Send(link, kMarked);
    // Ticks go on while the marked message is lost and sent again; the run ends once it
    // arrived and more ticks followed, or once the link is lost.
    int ticksAfter = -1;
    while (running() && (ticksAfter < 0 || ticksArrived < ticksAfter + 20)) {
        Send(link, "tick");
        service();
        if (markedArrived && ticksAfter < 0) ticksAfter = ticksArrived;
    }
    EXPECT_EQ(!lost, c.linkKept);
    EXPECT_EQ(markedArrived, c.linkKept);
    EXPECT_EQ(losses.markedToDrop, 0) << "every chosen try of the marked message was sent";
    gLosses = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Links, ResendWait,
                         ::testing::Values(Case{"OneMessageLostTwelveTimes", 12, false, true},
                                           Case{"ReceiverFallsSilent", 0, true, false}),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace drav::net
