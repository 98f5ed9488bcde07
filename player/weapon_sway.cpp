/*
 * Update eases the model from where it stands toward a target measured from the rest place, so
 * sway offsets do not add up.
 */
#include "player/weapon_sway.h"

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace drav {

void WeaponSway::Start() { initialPosition = transform().localPosition(); }

void WeaponSway::Update() {
    float ax = Input::GetAxis("Mouse X");
    float ay = Input::GetAxis("Mouse Y");
    // With amount 0.02, maxAmount 0.06 and a motion of 5, -0.1 is held at -0.06.
    Vector3 offset(Mathf::Clamp(-ax * amount, -maxAmount, maxAmount),
                   Mathf::Clamp(-ay * amount, -maxAmount, maxAmount), 0);
    Transform& t = transform();
    t.SetLocalPosition(Vector3::Lerp(t.localPosition(), initialPosition + offset,
                                     Time::deltaTime() * smootAmount));
}

}  // namespace drav
