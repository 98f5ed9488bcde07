/*
 * Plays one of three poses at start, chosen by the 1-based `anim`; any other value leaves the
 * animation untouched.
 */
#include "menu/drav_soilder_menu.h"

#include "platform/kit/scene_kit.h"
#include "platform/scene/game_object.h"

#include <array>

namespace drav {

void drav_soilder_menu::Start() {
    static constexpr std::array<const char*, 3> kPoses = {"Die_wait", "Die_wait_2", "Die_wait_3"};
    if (anim < 1 || anim > 3) return;
    kit::PlayState(gameObject(), kPoses[static_cast<std::size_t>(anim - 1)]);
}

}  // namespace drav
