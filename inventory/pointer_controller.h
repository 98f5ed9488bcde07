#pragma once

#include "platform/graphics/camera.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_types.h"

namespace drav {

class InventoryControl;

/// The player's aim at small objects: a ray through the centre of the view finds pick-up
/// and usable objects (layer 8); a usable one shows its label, and the action button
/// takes or uses what is aimed at.
class PointerController : public Component {
  public:
    /// The layer of pick-up and usable objects, the only one the aim sees.
    static constexpr int kItemLayer = 8;

    float distance = 6;                      ///< Length of the aiming ray.
    float activeDistance = 3;                ///< Reach: closer usable objects can be used.
    Ref<InventoryControl> inventoryControl;  ///< The inventory.
    Ref<Camera> playerCamera;                ///< The camera aimed with; the main one if unset.
    Ray ray;                                 ///< The last aiming ray.
    RaycastHit hit;                          ///< The last hit.
    Ref<GameObject> hitObject;               ///< Object aimed at, or none.
    Ref<GameObject> labelObject;    ///< The label shown (child 1, or child 0 after a refusal).
    Ref<GameObject> labelObject_0;  ///< Child 0 of the aimed usable object.
    bool mayActiveObject = false;   ///< The aimed object is within reach.
    Rect m_Rect;                    ///< Not used.
    Ref<Camera> PlayerCam;          ///< Not used.
    Ref<Camera> UICamShkatulka;     ///< Not used.
    Ref<GameObject> player;         ///< Not used.
    Ref<GameObject> moveJoystick;   ///< Not used.
    Ref<GameObject> viewJoystick;   ///< Not used.
    Ref<GameObject> inventoryBtn;   ///< Not used.
    Ref<GameObject> lightBtn;       ///< Not used.
    Ref<GameObject> UIPlayer;       ///< Not used.
    Ref<GameObject> actionBtn;      ///< Shown while something to take or use is aimed at.

    /// Creation step: finds the main camera when none was given.
    void Awake() override;
    /// Per-frame step: casts the aiming ray and shows or hides the label and the button.
    void Update() override;
    /// The action button: uses the aimed usable object with its item, or takes the aimed
    /// pick-up object into the inventory.
    void TakeOrActiveObject();

  private:
    void ShowLabel(GameObject* label);
};

}  // namespace drav
