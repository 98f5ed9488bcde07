#include "content/level/level_squad.h"

#include "content/templates/squad_mate.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "squad/ai_pos.h"

#include <iterator>
#include <string>
#include <utility>

namespace drav::content::level {

LevelSquad BuildSquad(Scene& scene, const LevelGround& ground) {
    TemplateLibrary& templates = Engine::Current().templates();
    // The squad waits behind the player and its follow camera, looking the same way.
    Quaternion facing = Quaternion::Euler(0, kPlayerStartYaw, 0);
    auto place = [&](std::string_view name, Vector2 offset) {
        Vector3 local{offset.x, 0, offset.y};
        Vector3 at = kPlayerStart + facing * local;
        return templates.Instantiate(scene, name, ground.On(at.x, at.z), facing);
    };
    LevelSquad out;
    // The anchor waits where it will be sent, at its offset from the player, turned the
    // player's way: it does not set off at the start, and every formation point round it
    // lies beside or behind the player, out of the view the level opens on.
    out.anchor = templates.Instantiate(scene, kSquadAnchor, kPlayerStart, facing);
    if (const AIPos* anchor = out.anchor ? out.anchor->GetComponent<AIPos>() : nullptr) {
        const Vector3 at = kPlayerStart + Vector3{anchor->pos_X, 0, anchor->pos_Z};
        out.anchor->transform().SetPosition(ground.On(at.x, at.z));
    }
    out.chris = place(kChris, {-2.5f, -6});
    out.fred = place(kFred, {2.5f, -6});
    out.sam = place(kSam, {0, -8.5f});
    // The story speaks of the squad's soldiers as John, Mike and Doni (the end of the level
    // switches them off by those names); each holds its mate, who keeps the name the hub
    // and the pulse indicators know it by.
    const std::pair<GameObject**, std::string_view> holders[] = {
        {&out.chris, "John"}, {&out.fred, "Mike"}, {&out.sam, "Doni"}};
    GameObject** holderOut[] = {&out.john, &out.mike, &out.doni};
    for (std::size_t i = 0; i < std::size(holders); ++i) {
        GameObject& holder = scene.CreateObject(std::string(holders[i].second));
        if (GameObject* mate = *holders[i].first) mate->transform().SetParent(&holder.transform());
        *holderOut[i] = &holder;
    }
    out.partner = &scene.CreateObject("AIPR");
    out.partner->transform().SetPosition(out.sam->transform().position());
    LinkSquad(scene);
    return out;
}

}  // namespace drav::content::level
