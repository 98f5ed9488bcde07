/*
 * Turns animation event names into calls on Weapon components. Awake subscribes to the animation
 * player, Dispatch maps the name to a member pointer, and CallShown walks the tree below with it.
 * The walk starts at the children, so a Weapon on this object itself is not called.
 */
#include "combat/weapon_events.h"

#include "combat/weapon.h"
#include "platform/anim/animation_player.h"
#include "platform/net/net_view.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <string>

namespace drav {
namespace {

using Method = void (Weapon::*)();

Method MethodOf(std::string_view event) {
    if (event == "DoReload") return &Weapon::DoReload;
    if (event == "PlayShootSound") return &Weapon::PlayShootSound;
    if (event == "AimDownSights") return &Weapon::AimDownSights;
    return nullptr;
}

int CallShown(Transform& node, Method method) {
    // An inactive node ends its whole branch, whereas a disabled Weapon is only skipped and its
    // children are still visited.
    if (!node.gameObject().activeInHierarchy()) return 0;
    int called = 0;
    if (Weapon* w = node.gameObject().GetComponent<Weapon>(); w && w->enabled()) {
        (w->*method)();
        ++called;
    }
    for (int i = 0; i < node.childCount(); ++i) called += CallShown(*node.GetChild(i), method);
    return called;
}

}  // namespace

void WeaponEvents::Awake() {
    AnimationPlayer* player = gameObject().GetComponent<AnimationPlayer>();
    if (!player) return;
    // The listener holds a Ref, not a bare this, so an event that arrives after the component is
    // gone does nothing.
    player->AddEventListener([self = Ref<WeaponEvents>(this)](const std::string& event) {
        if (WeaponEvents* events = self.get()) events->Dispatch(event);
    });
}

int WeaponEvents::Dispatch(std::string_view event) {
    Method method = MethodOf(event);
    if (!method) return 0;
    // Another player's copy only shows the reload: its shots are silent here, and the
    // sights follow that player's own input, not this peer's.
    const NetView* view = gameObject().GetComponent<NetView>();
    if (view && !view->isMine() && method != &Weapon::DoReload) return 0;
    int called = 0;
    for (int i = 0; i < transform().childCount(); ++i)
        called += CallShown(*transform().GetChild(i), method);
    return called;
}

}  // namespace drav
