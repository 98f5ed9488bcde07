// Two real ENet hosts on loopback, the receiver answering once a frame as a game does: the
// state streams' unreliable datagrams must all go out, though every acknowledgement then
// takes a frame's wait and ENet, left as it is, reads that as congestion and stops sending
// nearly all of them.
#include "platform/net/enet_runtime.h"
#include "tests/net/loopback_hosts.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace drav::net {
namespace {

struct Case {
    const char* name;
    bool keptFlowing;  // the sender's peer goes through KeepStreamsFlowing
    bool allArrive;
};

class StreamFlow : public ::testing::TestWithParam<Case> {};

TEST_P(StreamFlow, ALinkAnsweredOnceAFrameCarriesEveryStateDatagram) {
    const Case& c = GetParam();
    test::LoopbackHosts hosts(2);
    ASSERT_TRUE(hosts.Ok());
    ENetHost* receiver = hosts.receiver;
    ENetHost* sender = hosts.sender;
    ENetPeer* link = hosts.link;

    bool connected = false;
    int streamed = 0;
    auto service = [&] {
        ENetEvent e;
        while (enet_host_service(sender, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        }
        while (enet_host_service(receiver, &e, 0) > 0) {
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            if (e.channelID == 1) ++streamed;
            enet_packet_destroy(e.packet);
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !connected) {
        service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(connected);
    if (c.keptFlowing) KeepStreamsFlowing(link);
    // What the server measured between the frames of a game: the quickest round trip of
    // the last while 2 ms, varying by 1 ms, from now on.
    link->lastRoundTripTime = 2;
    link->lastRoundTripTimeVariance = 1;
    link->packetThrottleEpoch = enet_time_get();

    // 60 frames of 40 ms: each a remote call (reliable) and a state tick (unreliable); the
    // acknowledgements come a frame later.
    constexpr int kFrames = 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::string_view call = "call", tick = "tick";
        enet_peer_send(link, 0,
                       enet_packet_create(call.data(), call.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_peer_send(link, 1, enet_packet_create(tick.data(), tick.size(), 0));
        service();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    for (int i = 0; i < 50; ++i) {
        service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(streamed == kFrames, c.allArrive) << streamed << " of " << kFrames << " arrived";
}

INSTANTIATE_TEST_SUITE_P(Links, StreamFlow,
                         ::testing::Values(Case{"AsEnetLeavesIt", false, false},
                                           Case{"KeptFlowing", true, true}),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace drav::net
