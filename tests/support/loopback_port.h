#pragma once

namespace drav::test {

/// A loopback TCP port nobody listens on right now, bound once by the kernel's choice and
/// freed (0 if none could be had). Another process may take it before the caller binds
/// it: where a server can be told port 0 and report its own, do that instead.
int FreeLoopbackPort();

}  // namespace drav::test
