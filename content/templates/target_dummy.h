#pragma once

#include <string_view>

namespace drav {

class TemplateLibrary;

/// Name of the shooting-range dummy template.
inline constexpr std::string_view kTargetDummy = "TargetDummy";

/// Registers "TargetDummy": a standing monster-sized target whose body parts carry the
/// hit-zone names and receivers of a monster (head "Bone.063_end", spine "Pozvonok",
/// hips "Bone.001", legs "Bone.038", right arm "ruka_02", left arm "Bone.031"), its health
/// and drops on the root. Shooting, severing and death work on it as on a monster.
void RegisterTargetDummy(TemplateLibrary& library);

}  // namespace drav
