/*
 * Detects shots by comparing the weapon's round count with that of the previous frame, so the
 * weapon needs no call to the flash.
 */
#include "content/templates/muzzle_glow.h"

#include "combat/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav::content {

void MuzzleGlow::Start() {
    if (Weapon* w = weapon.get()) lastRounds_ = w->currentBullets;
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

void MuzzleGlow::LateUpdate() {
    Weapon* w = weapon.get();
    if (!w) return;
    if (w->currentBullets < lastRounds_) {
        left_ = showFor;
        ++shots_;
        // The angle repeats every 4 shots and the size every 3, so a look returns after 12. Shot
        // 5: 37 degrees, scale 1.1.
        transform().SetLocalEulerAngles({0, 0, static_cast<float>(shots_ % 4) * 37.0f});
        float s = 0.8f + 0.15f * static_cast<float>(shots_ % 3);
        transform().SetLocalScale({s, s, s});
        if (report)
            if (auto* source = w->gameObject().GetComponent<AudioSource>())
                source->PlayOneShot(report);
    }
    // Followed upwards too, so that the first shot after a reload still counts as a drop.
    lastRounds_ = w->currentBullets;
    // Real frame time: the flash is over before the next frame even in slow motion.
    left_ -= Engine::Current().time().unscaledDeltaTime;
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(left_ > 0);
}

}  // namespace drav::content
