#pragma once

#include "platform/net/protocol.h"

#include <vector>

namespace drav::net {

/// One realistic example of every message a client sends.
std::vector<ClientMessage> ClientSamples();
/// One realistic example of every message the server sends.
std::vector<ServerMessage> ServerSamples();

}  // namespace drav::net
