/*
 * Throws a body upward once, then pulls it down with one impulse per frame inside a time window;
 * at 50 frames a second that is about 125 pushes.
 */
#include "combat/hit_head_particle.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace drav {

void HitHeadParticle::Push(float up) {
    if (auto* body = gameObject().GetComponent<Rigidbody>())
        body->AddForce(Vector3{0, up, 0}, ForceMode::Impulse);
    else
        ReportNullRef("Rigidbody");
}

void HitHeadParticle::Start() { Push(10); }

void HitHeadParticle::Update() {
    timer += Time::deltaTime();
    if (timer > 0.5f && timer < 3) Push(-1);
}

}  // namespace drav
