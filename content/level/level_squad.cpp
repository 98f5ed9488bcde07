#include "content/level/level_squad.h"

#include "content/templates/squad_mate.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <iterator>
#include <string>
#include <utility>

namespace drav::content::level {

LevelSquad BuildSquad(Scene& scene, const LevelGround& ground) {
    TemplateLibrary& templates = Engine::Current().templates();
    // The squad waits a few steps behind the player, looking the same way.
    Quaternion facing = Quaternion::Euler(0, kPlayerStartYaw, 0);
    auto place = [&](std::string_view name, Vector2 offset) {
        Vector3 local{offset.x, 0, offset.y};
        Vector3 at = kPlayerStart + facing * local;
        return templates.Instantiate(scene, name, ground.On(at.x, at.z), facing);
    };
    LevelSquad out;
    out.anchor = place(kSquadAnchor, {0, -3});
    out.chris = place(kChris, {-2, -4});
    out.fred = place(kFred, {2, -4.5f});
    out.sam = place(kSam, {0, -6});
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
