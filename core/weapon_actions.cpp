#include "core/weapon_actions.h"

#include <array>
#include <cstddef>

namespace drav::hub {
namespace {

constexpr std::size_t kKinds = 4;

// Rows in the order of HandAction, columns by weapon kind.
constexpr std::array<std::array<std::string_view, kKinds>, 6> kHandStates{{
    {"Pistol_ready_on", "Pistol_two_Ready_on", "Avtomat_ready_on", "Shotgun_Ready_On"},
    {"Pistol_ready_off", "Pistol_two_Ready_Off", "Avtomat_ready_off", "Shotgun_Ready_Off"},
    {"Pistol_ready_fire", "Pistol_two_Ready_Fire", "Avtomat_ready_fire", "Shotgun_Ready_Fire"},
    {"Pistol_ready_reload", "Pistol_two_Ready_Reload", "Avtomat_ready_reload",
     "Shotgun_Ready_Reload"},
    {"Pistol_run_on_02", "Pistol_two_run_Go_02", "Avtomat_run_on_02", "Shotgun_run_go_02"},
    {"Pistol_wait", "Avtomat_wait", "Avtomat_wait", "Avtomat_wait"},
}};

// From each kind, the kinds tried in order; a kind of -1 ends a shorter row.
constexpr std::array<std::array<SwitchStep, 3>, kKinds> kSwitches{{
    {{{2, "Pistol_Disable_to_Atomat"}, {3, "Pistol_Disabled_to_Shotgun"}, {-1, {}}}},
    {{{2, "Pistol_Two_Disable_to_Atomat"}, {3, "Pistol_Two_Disable_to_Shotgun"}, {-1, {}}}},
    {{{3, "Avtomat_Disabled_to_Shotgun"},
      {0, "Avtomat_Disabled_to Pistol"},
      {1, "Avtomat_Disabled_to Pistol_Two Pistol"}}},
    {{{0, "Shotgun_Disabled_to_Pistol"},
      {1, "Shotgun_Disabled_to_Pistol_Two"},
      {2, "Shotgun_Disabled_to_Avtomat"}}},
}};

}  // namespace

std::string_view HandState(HandAction action, int kind) {
    if ((action == HandAction::Raise || action == HandAction::Lower) && (kind < 0 || kind > 2))
        kind = 3;
    if (kind < 0 || kind > 3) return {};
    return kHandStates[static_cast<std::size_t>(action)][static_cast<std::size_t>(kind)];
}

const SwitchStep* NextSwitch(int kind, const bool (&owned)[4]) {
    if (kind < 0 || kind > 3) return nullptr;
    for (const SwitchStep& step : kSwitches[static_cast<std::size_t>(kind)])
        if (step.kind >= 0 && owned[step.kind]) return &step;
    return nullptr;
}

}  // namespace drav::hub
