#include "app/autoplay_input.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace drav::app {

namespace {

// The weapon page's three lists, each with the tab that shows it and the folder of its
// cards.
struct ShopTab {
    const char* tab;
    const char* cards;
};
constexpr std::array<ShopTab, 3> kTabs = {{
    {"UI_MENU/icon_pistol", "UI_MENU/Scroll_pistols/TextContent/Pistolets/Select_Pistol"},
    {"UI_MENU/icon_avto", "UI_MENU/Scroll_Avtomats/TextContent/Avtomats/Select_Pistol"},
    {"UI_MENU/icon_shot", "UI_MENU/Scroll_Shotgun/TextContent/Shotgun/Select_Pistol"},
}};

constexpr float kQuickFire = 0.2f;  // seconds between shots at most for a quick-firing gun

std::string LabelOf(const Transform& parent, std::string_view child) {
    Transform* t = parent.Find(child);
    Text* text =
        t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

// The number written after `word` in a card's stats line (" Damage: 15 - 35 | Ammo: 90 |
// Rate: 0.12"); `second` takes the one after the dash. Negative when the line has none.
float NumberAfter(const std::string& line, std::string_view word, bool second = false) {
    std::size_t at = line.find(word);
    if (at == std::string::npos) return -1;
    const char* p = line.c_str() + at + word.size();
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) return -1;
    if (!second) return v;
    while (*end == ' ' || *end == '-') ++end;
    p = end;
    v = std::strtof(p, &end);
    return end == p ? -1 : v;
}

// The balance the coin label shows.
int CoinBalance(Scene& scene) {
    GameObject* label = scene.Find("UI_MENU/coint_text");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}

}  // namespace

void AutoplayInput::ReadShopList(Scene& scene, int list) {
    GameObject* folder = scene.Find(kTabs[static_cast<std::size_t>(list)].cards);
    if (!folder || !folder->activeInHierarchy()) return;
    const Transform& cards = folder->transform();
    for (int i = 0; i < cards.childCount(); ++i) {
        Transform* card = cards.GetChild(i);
        if (!card || !card->gameObject().GetComponent<Button>()) continue;
        const std::string stats = LabelOf(*card, "Stats");
        const float low = NumberAfter(stats, "Damage:"), high = NumberAfter(stats, "Damage:", true);
        const float rate = NumberAfter(stats, "Rate:");
        if (low < 0 || high < 0 || rate <= 0) continue;
        ShopCard c;
        c.list = list;
        c.card = &card->gameObject();
        c.name = LabelOf(*card, "Name");
        // The price badge goes once the weapon is owned.
        const std::string price = LabelOf(*card, "Price/Text");
        c.price = price.empty() ? 0 : std::atoi(price.c_str());
        c.damagePerSecond = (low + high) / 2 / rate;
        c.interval = rate;
        shopCards_.push_back(c);
    }
}

bool AutoplayInput::Shop(Scene& scene) {
    if (shopStep_ < 3) {
        // Each list in turn: read its cards, then open the next one.
        ReadShopList(scene, shopStep_);
        if (shopStep_ < 2) {
            if (GameObject* tab = scene.Find(kTabs[static_cast<std::size_t>(shopStep_ + 1)].tab))
                Tap(tab);
            ++shopStep_;
            return true;
        }
        shopStep_ = 3;
        PlanShopping(CoinBalance(scene));
    }
    if (shopPlan_.empty()) return false;
    // Each pick: its list's tab, then its card; the one for the hand comes last.
    ShopCard& pick = shopPlan_.front();
    if (shopStep_ == 3) {
        if (GameObject* tab = scene.Find(kTabs[static_cast<std::size_t>(pick.list)].tab)) Tap(tab);
        shopStep_ = 4;
        return true;
    }
    if (shopStep_ == 4) {
        Tap(pick.card);
        shopStep_ = 5;
        return true;
    }
    GameObject* card = pick.card.get();
    const bool owned = card && !card->transform().Find("Price");
    Log::Info(fmt::format("autoplay: picked the {}{}; {} coins left", pick.name,
                          owned ? "" : " (the shop did not take it)", CoinBalance(scene)));
    shopPlan_.erase(shopPlan_.begin());
    shopStep_ = 3;
    return !shopPlan_.empty();
}

void AutoplayInput::PlanShopping(int coins) {
    // For the hand, the hardest-hitting weapon it owns or can pay for (the Beretta it
    // holds from the start is owned); with the coins left, the hardest-hitting of each
    // other list, to switch to when the one in hand runs dry.
    auto best = [this](int budget, int list) {  // list -1: any, -2: any quick-firing
        const ShopCard* found = nullptr;
        for (const ShopCard& c : shopCards_)
            if (c.price <= budget && (list < 0 || c.list == list) &&
                (list != -2 || c.interval <= kQuickFire) &&
                (!found || c.damagePerSecond > found->damagePerSecond))
                found = &c;
        return found;
    };
    // In hand, a quick-firing gun if it can have one: a held fire button spends less on a
    // miss with it than with a slow heavy gun.
    const ShopCard* hand = best(coins, -2);
    if (!hand) hand = best(coins, -1);
    if (!hand || hand == &shopCards_.front()) {
        Log::Info(fmt::format("autoplay: the weapon page: {} coins, keeps the {}", coins,
                              hand ? hand->name : std::string("weapon in hand")));
        return;
    }
    int left = coins - hand->price;
    for (int list = 0; list < 3; ++list) {
        if (list == hand->list) continue;
        const ShopCard* spare = best(left, list);
        // A pistol entry is always carried: only a better one than the Beretta is bought.
        if (!spare || (list == 0 && spare == &shopCards_.front())) continue;
        left -= spare->price;
        shopPlan_.push_back(*spare);
    }
    shopPlan_.push_back(*hand);
    std::string names;
    for (const ShopCard& c : shopPlan_)
        names += (names.empty() ? "" : ", ") + c.name +
                 (c.price > 0 ? fmt::format(" ({} coins)", c.price) : std::string(" (owned)"));
    Log::Info(fmt::format("autoplay: the weapon page: {} coins, goes for the {}; the {} in hand",
                          coins, names, hand->name));
}

}  // namespace drav::app
