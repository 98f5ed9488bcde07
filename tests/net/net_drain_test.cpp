// A room server told to stop with rooms in play takes no new rooms, lets the open ones play
// to their end, and then closes by itself.
#include "tests/net/raw_peer.h"
#include "tests/net/server_process.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace drav::net::test {
namespace {

TEST(NetDrain, StopTakesNoNewRoomsAndWaitsForTheOpenOnes) {
    ServerProcess server({"--drain-seconds", "30"});
    ASSERT_GT(server.Port(), 0);
    RawPeer host(server.Port());
    ASSERT_TRUE(host.Login("host"));
    host.Send(CreateRoom{"camp"});
    ASSERT_TRUE(host.PumpUntil([&] { return host.First<RoomJoined>() != nullptr; }));

    ASSERT_EQ(::kill(server.Pid(), SIGTERM), 0);
    ASSERT_TRUE(server.WaitForLog("event=draining")) << server.Log();

    RawPeer late(server.Port());
    ASSERT_TRUE(late.Login("late"));
    late.Send(CreateRoom{"elsewhere"});
    ASSERT_TRUE(late.PumpUntil([&] { return late.First<RoomFailed>() != nullptr; }));
    EXPECT_EQ(late.First<RoomFailed>()->error, RoomError::TooManyRooms);
    late.received.clear();
    EXPECT_TRUE(late.EnterRoom("camp"));  // the open room plays on and takes its players
    EXPECT_EQ(server.Log().find("event=stopped"), std::string::npos);

    host.Send(LeaveRoom{});
    late.Send(LeaveRoom{});
    host.Pump();
    late.Pump();
    EXPECT_TRUE(server.WaitForLog("event=stopped")) << server.Log();
}

}  // namespace
}  // namespace drav::net::test
