#include "app/autoplay_story.h"

#include "combat/heath_controller.h"
#include "content/level/level_map.h"
#include "content/level/level_places.h"
#include "core/hub_steps.h"
#include "core/ui_control.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <cmath>

namespace drav::app {

namespace {

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

StoryGoal NextStoryGoal(Scene& scene, const UIControl& hub) {
    StoryGoal goal;
    if (!hub.generate_complete) {
        int n = 0;
        for (std::string_view path : hub::kGeneratorPaths) {
            ++n;
            GameObject* station = scene.Find(path);
            generate* g = station ? station->GetComponent<generate>() : nullptr;
            if (!g || g->complite) continue;
            goal.kind = StoryGoal::Kind::Generator;
            goal.name = "generator " + std::to_string(n);
            goal.object = station;
            goal.place = station->transform().position();
            goal.repairing = g->ready;
            GameObject* take = hub.btn_take.get();
            goal.atTake = hub.take_now == g->generate_n && take && take->activeInHierarchy();
            return goal;
        }
        return goal;  // all restored; the hub marks them complete in its next step
    }
    GameObject* radioObj = scene.Find("Radio_Point");
    Mission* radio = radioObj ? radioObj->GetComponent<Mission>() : nullptr;
    if (radio && !radio->mission_complete) {
        goal.kind = StoryGoal::Kind::RadioPoint;
        goal.name = "the radio point";
        goal.object = radioObj;
        goal.place = radioObj->transform().position();
        return goal;
    }
    if (GameObject* pad = scene.Find("Mission_End")) {
        goal.kind = StoryGoal::Kind::Pad;
        goal.name = "the pick-up pad";
        goal.object = pad;
        goal.place = pad->transform().position();
        GameObject* boss = radio ? radio->boss.get() : nullptr;
        auto* health =
            boss && boss->activeInHierarchy() ? boss->GetComponent<HeathController>() : nullptr;
        if (health && !health->dead()) goal.boss = boss;
    }
    return goal;
}

Vector3 NextWaypoint(Vector3 from, Vector3 goal) {
    const std::vector<Vector2>& route = content::level::RouteThroughLevel();
    const Vector2 g{goal.x, goal.z}, f{from.x, from.z};
    // Inside a generator's shed, the way out is the way in: the shed opens toward the
    // place before it on the route.
    for (std::size_t i = 1; i + 1 < route.size() && i <= content::level::kGenerators.size(); ++i)
        if ((route[i] - f).magnitude() < 8 && (route[i] - g).magnitude() > 8) {
            Vector2 door = route[i] + (route[i - 1] - route[i]).normalized() * 12;
            return {door.x, from.y, door.y};
        }
    // The route's place nearest the goal ends the way; the one nearest the player starts it.
    auto nearest = [&route](Vector2 p) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < route.size(); ++i)
            if ((route[i] - p).magnitude() < (route[best] - p).magnitude()) best = i;
        return best;
    };
    const std::size_t end = nearest(g), start = nearest(f);
    if (start == end) return goal;
    const int step = end > start ? 1 : -1;
    // Over the river the way keeps to the bridge's line from a little before its deck: the
    // deck is five metres wide, and a way that cuts the corner at its end goes down the
    // bank into the water beside it. The route runs west with its places.
    {
        using content::level::kBridgeHalfLength, content::level::kBridgeZ;
        const float bridgeX = content::level::RiverX(kBridgeZ);
        const float west = step > 0 ? -1.0f : 1.0f;      // the way's direction on X
        const float onward = west * (from.x - bridgeX);  // past the bridge's middle
        const float off = from.z - kBridgeZ;             // beside its line
        constexpr float kLeadIn = 8, kAhead = 10, kOnLine = 1.5f;
        if (west * (goal.x - bridgeX) > kBridgeHalfLength && std::fabs(off) < 40 &&
            onward > -kBridgeHalfLength - 60 && onward < kBridgeHalfLength + 6) {
            // To the point before the deck first, and back to it when off the line there.
            const bool before = onward < -kBridgeHalfLength - kLeadIn + 1;
            if (before || (onward < -kBridgeHalfLength && std::fabs(off) > kOnLine))
                return {bridgeX - west * (kBridgeHalfLength + kLeadIn), from.y, kBridgeZ};
            return {from.x + west * kAhead, from.y, kBridgeZ};
        }
    }
    // A gate is the only way through its fence, and it faces the place before it on the
    // route: the way goes through its opening. Beside the gate, along the fence, the place
    // after it can seem nearer than the gate itself, and a way cut short there runs into
    // the fence.
    if (step > 0)
        for (std::size_t i = 1; i < end; ++i) {
            const Vector2 gate = route[i];
            if ((gate - content::level::kGate352).magnitude() > 1 &&
                (gate - content::level::kGate354).magnitude() > 1)
                continue;
            const Vector2 back = (route[i - 1] - gate).normalized();
            const float side = Vector2::Dot(f - gate, back);  // ahead of its fence
            constexpr float kThrough = 4, kNear = 80, kAtGate = 5, kBeyond = 10;
            if (side < -kThrough || (gate - f).magnitude() > kNear) continue;
            const Vector2 to = (gate - f).magnitude() > kAtGate ? gate : gate - back * kBeyond;
            return {to.x, from.y, to.y};
        }
    // Past the nearest place already when it lies behind on the way: the next one.
    std::size_t next = start;
    const Vector2 ahead = route[start + step];
    if ((ahead - f).magnitude() < (ahead - route[start]).magnitude() ||
        (route[start] - f).magnitude() < 12)
        next = start + step;
    if (next == end) return goal;
    Vector3 out{route[next].x, from.y, route[next].y};
    if (Flat(out, from) < 1) return goal;
    return out;
}

}  // namespace drav::app
