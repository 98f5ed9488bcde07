/*
 * Plays the player's footsteps from a coroutine that checks the controller on each pass and picks
 * clips by ground flag.
 */
#include "monsters/shagi.h"

#include "monsters/shagi_monster.h"
#include "platform/physics/character_controller.h"

namespace drav {
namespace {

constexpr float kWalkingSpeed = 1;  // m/s; slower is standing

}  // namespace

void shagi::Start() { StartCoroutine(Steps()); }

const std::vector<AudioClipPtr>& shagi::Ground() const {
    // The first flag set wins: with derevo and snow both true, the bridge clips play.
    if (derevo) return MostWater;
    if (metal) return Metal;
    if (snow) return Snow;
    return Shagi;
}

Routine shagi::Steps() {
    for (;;) {
        const CharacterController* body = controller.get();
        if (body && body->isGrounded() && body->velocity().magnitude() > kWalkingSpeed) {
            PlayRandomStep(fonMusic, Ground());
            co_await WaitSeconds{Speed};
        } else {
            // Without this wait the endless loop would never hand back control while the player
            // stands.
            co_await NextFrame{};
        }
    }
}

}  // namespace drav
