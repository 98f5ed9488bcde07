#pragma once

namespace drav::content {

/// Registers the receivers of every remote call of online play, by component class:
/// the hub's calls (weapon actions, takes, the attention sequence, the downed state, pause
/// and continue), the downed panel's "rescue", the loadout's selections, the movement's
/// position and walking states, the look's turn, the online monster's decisions, the hit
/// zones' hits and the health's damage. Registering again changes nothing.
void RegisterOnlineCalls();

}  // namespace drav::content
