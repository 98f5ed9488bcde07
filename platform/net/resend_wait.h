#pragma once

#include <enet/enet.h>

#include <chrono>

namespace drav::net {

/// Upper bound of the wait before a reliable message is sent again, in units of the
/// peer's current resend estimate (round trip plus four times its variance).
inline constexpr unsigned kResendWaitRoundTrips = 4;
/// The bound never drops below this, so a fast link's peer is not flooded with resends.
inline constexpr std::chrono::milliseconds kResendWaitFloor{250};

/// ENet doubles a reliable message's resend wait after every unanswered try, and drops the
/// connection once that wait has grown 32-fold (and the peer's shorter timeout has passed)
/// or once the message has gone unanswered for the longer one. Through a link that loses a
/// tenth of the datagrams each way, a message and its acknowledgement now and then miss
/// each other six times in a row: the wait has grown past ten seconds by then, the link is
/// dropped though the peer acknowledges all other traffic, and every reliable message
/// behind that one waits as long. Holding each wait under a few round trips keeps the
/// resends coming, so a peer is only given up when it acknowledges nothing at all for the
/// peer timeout. Call after each service of the peer's host.
void BoundResendWaits(ENetPeer& peer);

}  // namespace drav::net
