#include "core/interaction_actions.h"

#include "platform/log/log.h"
#include "platform/ui/text.h"

#include <array>
#include <cstddef>

namespace drav::hub {
namespace {

constexpr AmmoGrant kPistolGrant{
    .kind = 0, .minAmount = 5, .maxAmount = 20, .code = 1, .suffixEntry = 58};
constexpr AmmoGrant kAutomaticGrant{
    .kind = 2, .minAmount = 10, .maxAmount = 50, .code = 3, .suffixEntry = 59};
constexpr AmmoGrant kShotgunGrant{
    .kind = 3, .minAmount = 2, .maxAmount = 10, .code = 4, .suffixEntry = 60};

// Coins by level 1 to 3 (rows) and by roll band (columns: up to 32, up to 65, the rest).
constexpr std::array<std::array<int, 3>, 3> kCoins{
    {{50, 100, 150}, {100, 150, 200}, {300, 300, 300}}};

constexpr std::array<std::string_view, 4> kWaitStates{"Pistol_wait 3", "Pistol_two_Wait",
                                                      "Avtomat_wait 0 0 0 2", "Shotgun_Wait"};

// The generator (0 to 3) whose repair each code 0 to 9 starts or ends: 2 and 3 the first,
// 4 and 7 the second, 5 and 8 the third, 6 and 9 the fourth; -1 for no repair.
constexpr std::array<int, 10> kGeneratorOfCode{-1, -1, 0, 0, 1, 2, 3, 1, 2, 3};

// The generator of a repair code, or null.
generate* RepairedGenerator(Scene& scene, int code) {
    if (code < 0 || code >= static_cast<int>(kGeneratorOfCode.size())) return nullptr;
    int index = kGeneratorOfCode[static_cast<std::size_t>(code)];
    if (index < 0) return nullptr;
    GameObject* obj = scene.Find(kGeneratorPaths[static_cast<std::size_t>(index)]);
    return obj ? obj->GetComponent<generate>() : nullptr;
}

}  // namespace

const AmmoGrant* AmmoGrantFor(int roll) {
    if (roll >= 1 && roll <= 32) return &kPistolGrant;
    if (roll >= 33 && roll <= 65) return &kAutomaticGrant;
    if (roll >= 66 && roll <= 100) return &kShotgunGrant;
    return nullptr;
}

int CoinAmount(int levelNow, int roll) {
    if (levelNow < 1 || levelNow > 3) return 0;
    std::size_t band = roll <= 32 ? 0 : roll < 66 ? 1 : 2;
    return kCoins[static_cast<std::size_t>(levelNow - 1)][band];
}

std::string_view WaitState(int kind) {
    if (kind < 0 || kind > 3) return {};
    return kWaitStates[static_cast<std::size_t>(kind)];
}

void RemoveNamed(Scene& scene, const std::string& name) {
    if (name.empty()) return;
    if (GameObject* named = scene.Find(name)) scene.Destroy(*named);
}

void ShowPopup(const Ref<GameObject>& parent, const std::vector<TemplateRef>& templates,
               std::size_t index, std::string text) {
    GameObject* holder = parent.get();
    if (!holder) {
        ReportNullRef("GameObject");
        return;
    }
    if (index >= templates.size()) {
        Log::WarnOnce("hub-popup-index",
                      "hub pop-up template " + std::to_string(index) + " is not in its list");
        return;
    }
    Scene& scene = holder->scene();
    GameObject* popup =
        Engine::Current().templates().InstantiateUnder(scene, templates[index].name, *holder);
    if (!popup) return;  // the library has logged the unknown name
    Transform* label = popup->transform().Find("Text");
    if (Text* t = label ? label->gameObject().GetComponent<Text>() : nullptr)
        t->text = std::move(text);
    else
        ReportNullRef("Text");
    scene.Destroy(*popup, kPopupLife);
}

void HideRevivePoint(const Ref<GameObject>& mate) {
    GameObject* body = mate.get();
    Transform* point = body ? body->transform().Find("DIE") : nullptr;
    if (point)
        point->gameObject().SetActive(false);
    else
        ReportNullRef("GameObject");
}

void SetRepairRunning(Scene& scene, int code, bool running) {
    if (generate* g = RepairedGenerator(scene, code))
        g->ready = running;
    else
        ReportNullRef("generate");
}

void SetFormationHeld(Scene& scene, bool holding) {
    GameObject* anchor = scene.Find("AIP");
    if (AIPos* formation = anchor ? anchor->GetComponent<AIPos>() : nullptr)
        formation->active = !holding;  // the squad follows the player while it is active
    else
        ReportNullRef("AIPos");
}

void LoadStartScene() { Engine::Current().scenes().LoadScene(0); }

}  // namespace drav::hub
