#pragma once

#include <cstdint>

// Build settings of the game's networking: where the room server runs and how the game
// identifies itself to it. The server's own defaults are the same values, so a local
// `netserver` accepts the game out of the box.
namespace drav::net {

/// UDP port of the room server.
inline constexpr std::uint16_t kDefaultPort = 5055;
/// Address of the room server when no other is configured.
inline constexpr const char* kDefaultServerAddress = "127.0.0.1";
/// The game's application id with the room server.
inline constexpr const char* kDefaultAppId = "7f0d91e2-5c36-4a8b-b1f7-2e9d06c4a5b8";
/// The application version the game passes with the server address.
inline constexpr const char* kDefaultAppVersion = "2";
/// State streams written per second by the owner of a networked object.
inline constexpr double kDefaultStreamRate = 20.0;

}  // namespace drav::net
