/*
 * Follows the player's local height frame by frame; without a player the sky object stays where it
 * is.
 */
#include "player/sky_player.h"

#include "platform/scene/transform.h"

namespace drav {

void SkyPlayer::Update() {
    GameObject* player = Player.get();
    if (!player) return;
    Transform& t = transform();
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, player->transform().localPosition().y + 30, p.z});
}

}  // namespace drav
