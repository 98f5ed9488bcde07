#pragma once

#include <string_view>

namespace drav {

class TemplateLibrary;

/// Name of the ammunition box template (a monster's drop, also placed in the level).
inline constexpr std::string_view kAmmoBox = "AmmoBox";
/// Name of the coin box template.
inline constexpr std::string_view kCoinsBox = "CoinsBox";
/// The networked boxes that the online monsters drop (AddAmmoOnline).
inline constexpr std::string_view kAmmoBoxOnline = "AmmoBox_Online";
inline constexpr std::string_view kCoinsBoxOnline = "CoinsBox_Online";
/// Name of the hub's ammunition pop-up template ("+12 Ammo for the pistol").
inline constexpr std::string_view kAmmoPopup = "AmmoPopup";
/// Name of the hub's coin pop-up template ("+150").
inline constexpr std::string_view kCoinsPopup = "CoinsPopup";

/// Registers the two pickups, each a small crate carrying AddAmmo (code 1 for the
/// ammunition box, 100 for the coin box) that expires after 30 s, their networked forms
/// with AddAmmoOnline, and the two "+" pop-ups of the hub, each a widget with its label
/// child "Text".
void RegisterPickups(TemplateLibrary& library);

}  // namespace drav
