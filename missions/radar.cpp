/*
 * Turns the sweep object a little each frame, casts a ray along it and places a flat marker on
 * each hit whose tag has a template. `colliderList` remembers what the ray has already met, so an
 * object crossed on several successive frames gets one marker, until the list is emptied every
 * half second. The T and R keys change the turning speed while the game runs.
 */
#include "missions/radar.h"

#include "combat/float_text.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace drav {
namespace {

constexpr float kListLife = 0.5f;  // seconds before an object can be marked again
constexpr float kSpeedStep = 20;   // degrees per second per key press
constexpr float kMarkerTilt = 90;  // markers lie flat: turned this far about X

}  // namespace

void Radar::Awake() {
    rotationSpeed = 180;
    radarDistance = 150;
    colliderList.clear();
}

// Points at the member itself, so templates set in the scene are used directly; null means the tag
// gets no marker.
const TemplateRef* Radar::MarkerFor(std::string_view tag) const {
    if (tag == "monster") return &pfRadarPing;
    if (tag == "TargetMission") return &RadarTarget;
    if (tag == "RadarAmmo") return &RadarAmmo;
    if (tag == "RadarCoins") return &RadarCoins;
    return nullptr;
}

void Radar::Update() {
    float dt = Time::deltaTime();
    clearradar += dt;
    GameObject* sweep = sweepTransform.get();
    if (sweep) {
        Transform& t = sweep->transform();
        Vector3 e = t.localEulerAngles();
        // At 180 degrees per second a frame of 0.02 s turns the sweep by 3.6 degrees, and a full
        // turn takes 2 s, four times the life of the list.
        t.SetLocalEulerAngles({e.x, e.y, e.z - rotationSpeed * dt});
    } else {
        ReportNullRef("GameObject");
    }

    // Emptied before the cast, so an object under the ray at that moment is marked again in the
    // same frame.
    if (clearradar >= kListLife) {
        clearradar = 0;
        colliderList.clear();
    }

    if (sweep) {
        // The ray runs along the sweep's own X axis, wherever on the map the radar is.
        Transform& t = sweep->transform();
        Vector3 along = t.TransformDirection(Vector3::right());
        Scene& scene = gameObject().scene();
        const TemplateLibrary& templates = Engine::Current().templates();
        for (const RaycastHit& hit :
             Physics::RaycastAll(t.position(), along, radarDistance, radarLayerMask)) {
            Collider* c = hit.collider.get();
            if (!c) continue;
            if (std::find(colliderList.begin(), colliderList.end(), Ref<Collider>(c)) !=
                colliderList.end())
                continue;
            // Remembered before the tag is looked at, so objects without a marker are also skipped
            // on later frames.
            colliderList.emplace_back(c);
            const TemplateRef* marker = MarkerFor(c->gameObject().tag);
            if (!marker || marker->isNull()) continue;
            Transform* place = hit.transform();
            // The marker sits at the object's own position, not where the ray touched its surface;
            // the hit point serves only when there is no transform.
            templates.Instantiate(scene, marker->name, place ? place->position() : hit.point,
                                  Quaternion::Euler(kMarkerTilt, 0, 0));
        }
    }

    if (Input::GetKeyDown(Key::T)) {
        rotationSpeed += kSpeedStep;
        Log::Info("rotationSpeed: " + FloatText(rotationSpeed));
    }
    // There is no lower limit: from 180, nine presses stop the sweep and a tenth turns it the
    // other way.
    if (Input::GetKeyDown(Key::R)) {
        rotationSpeed -= kSpeedStep;
        Log::Info("rotationSpeed: " + FloatText(rotationSpeed));
    }
}

}  // namespace drav
