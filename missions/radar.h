#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"

#include <string_view>
#include <vector>

namespace drav {

/// The radar sweep. Its node turns about its local Z axis; each frame a 150 m ray cast
/// along the sweep leaves a short-lived marker at every monster, mission target,
/// ammunition box and coin box it crosses, each at most once per half second.
class Radar : public Component {
  public:
    TemplateRef pfRadarPing;                  ///< Marker for monsters.
    TemplateRef RadarTarget;                  ///< Marker for the mission target.
    TemplateRef RadarAmmo;                    ///< Marker for ammunition.
    TemplateRef RadarCoins;                   ///< Marker for coins.
    int radarLayerMask = 0;                   ///< Layers the sweep ray can hit.
    Ref<GameObject> sweepTransform;           ///< The sweep node; turns about its local Z axis.
    float rotationSpeed = 180;                ///< Sweep speed, degrees per second.
    float radarDistance = 150;                ///< Sweep ray length, metres.
    std::vector<Ref<Collider>> colliderList;  ///< Marked in the current half second.
    float clearradar = 0;                     ///< Seconds since the list was last emptied.

    /// Sets the sweep speed, the ray length and an empty list.
    void Awake() override;
    /// Turns the sweep, casts its ray, leaves markers and reads the speed keys.
    void Update() override;

    /// The marker template for a tag the sweep reacts to; null for any other tag.
    const TemplateRef* MarkerFor(std::string_view tag) const;
};

}  // namespace drav
