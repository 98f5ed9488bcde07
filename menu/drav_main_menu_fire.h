#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// The menu soldier's pistol: it comes out after 12 s and shoots the scenery monster
/// once after 16 s.
class drav_main_menu_fire : public Component {
  public:
    float timer = 0;          ///< Seconds since the menu started.
    bool active = true;       ///< The shot is still to come.
    Ref<GameObject> Berreta;  ///< The pistol model.
    Ref<GameObject> top;      ///< The pistol's slide.
    Ref<GameObject> blood;    ///< Blood effect shown with the shot.
    Ref<GameObject> monster;  ///< The scenery monster (Monster_menu_walk).

    /// Counts the time, shows the pistol, then fires once and removes itself.
    void Update() override;
};

}  // namespace drav
