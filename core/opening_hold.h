#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <vector>

namespace drav {

class LevelHub;
class Selectable;

/// Holds the HUD's play controls and the player's steering while the level's opening runs.
/// The HUD is up from the start of play, with the pause button live and the dialog box
/// carrying the squad's first lines, but a weapon raised, a shot fired, a step taken or
/// the view turned before the opening hands over would leave the player in a state the
/// hand-over does not expect (raised hands that it plays the idle pose on, a body walked
/// off its mark). Held controls draw dimmed and take no presses, and the steering's
/// joystick rings are not drawn; once the hub's level clock runs, each gets back what it
/// had and the hold removes itself.
class OpeningHold : public Component {
  public:
    Ref<LevelHub> hub;                      ///< Whose level clock ends the hold.
    std::vector<Ref<Selectable>> controls;  ///< The HUD's buttons that start play actions.
    std::vector<Ref<Component>> steering;   ///< The movement, look and orbit controllers.
    std::vector<Ref<GameObject>> hidden;    ///< Drawn only once play starts: the rings.

    void Start() override;
    void Update() override;

  private:
    void Hold();
    void Release();

    std::vector<bool> interactable_;
    std::vector<bool> enabled_;
    std::vector<bool> shown_;
    bool held_ = false;
};

}  // namespace drav
