#include "missions/radar_ping.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace drav {

void RadarPing::Awake() {
    markerSprite = gameObject().GetComponent<MeshRenderer>();
    disappearTimer = 0;
    disappearTimerMax = 2;
    Player = GameObject::Find("Player");
}

void RadarPing::SetColor(Color c) {
    color = c;
    if (MeshRenderer* sprite = markerSprite.get()) sprite->color = c;
}

void RadarPing::SetDisappearTimer(float max) {
    disappearTimerMax = max;
    disappearTimer = 0;
}

void RadarPing::Update() {
    if (active_R) {
        if (GameObject* player = Player.get()) {
            relativePos = player->transform().position() - transform().position();
            rotation = Quaternion::LookRotation(relativePos);
            transform().SetRotation(rotation * Quaternion::Euler(90, 0, 0));
        }
    }

    disappearTimer += Time::deltaTime();
    // The alpha starts at the life's length in seconds, so a marker of 2 s is fully
    // opaque for its first second and fades out in the second.
    float t = Mathf::Clamp01(disappearTimer / disappearTimerMax);
    if (MeshRenderer* sprite = markerSprite.get())
        sprite->color = Color(color.r, color.g, color.b, disappearTimerMax * (1 - t));

    if (disappearTimer >= disappearTimerMax) gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
