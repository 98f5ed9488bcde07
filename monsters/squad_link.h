#pragma once

// What the monsters and the bridge volumes touch on the squad mates: a mate's health
// `My_HP` and the node it follows (`AIMain.My_HP`, `AIMain.player`), and the formation
// anchor `AIPos` on "AIP". The squad's components join with the squad mates; until they
// are built a mate is recognised by its tag "AIFriends" alone and these calls do nothing.

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Scene;

/// The `My_HP` of the squad mate `mate` belongs to (its own object or a parent), or null
/// when it carries no squad-mate component.
float* SquadMateHealth(GameObject& mate);
/// Makes the squad mate on `mate` follow `node` (`AIMain.player`).
void SquadMateFollow(const Ref<GameObject>& mate, const Ref<GameObject>& node);
/// Enables or disables the formation anchor `AIPos` of the scene object "AIP".
void SetSquadFormationEnabled(Scene& scene, bool on);

}  // namespace drav
