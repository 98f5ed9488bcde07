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

std::string LabelOf(const Transform& parent, std::string_view child) {
    Transform* t = parent.Find(child);
    Text* text = t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Text>()
                                                          : nullptr;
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
        shopCards_.push_back(c);
    }
}

bool AutoplayInput::Shop(Scene& scene) {
    switch (shopStep_) {
        case 0:
        case 1:
        case 2: {
            // Each list in turn: read its cards, then open the next one.
            ReadShopList(scene, shopStep_);
            if (shopStep_ < 2) {
                if (GameObject* tab = scene.Find(kTabs[static_cast<std::size_t>(shopStep_ + 1)].tab))
                    Tap(tab);
                ++shopStep_;
                return true;
            }
            GameObject* label = scene.Find("UI_MENU/coint_text");
            Text* text = label ? label->GetComponent<Text>() : nullptr;
            const int coins = text ? std::atoi(text->text.c_str()) : 0;
            // The hardest-hitting weapon it owns or can pay for; the Beretta in hand from
            // the start is owned.
            const ShopCard* best = nullptr;
            for (const ShopCard& c : shopCards_)
                if (c.price <= coins && (!best || c.damagePerSecond > best->damagePerSecond))
                    best = &c;
            shopStep_ = 5;
            if (!best || (best->list == 0 && best == &shopCards_.front())) {
                Log::Info(fmt::format("autoplay: the weapon page: {} coins, keeps the {}", coins,
                                      best ? best->name : std::string("weapon in hand")));
                return false;
            }
            Log::Info(fmt::format("autoplay: the weapon page: {} coins, goes for the {} ({})",
                                  coins, best->name,
                                  best->price > 0 ? fmt::format("{} coins", best->price)
                                                  : std::string("owned")));
            shopChoice_ = *best;
            if (GameObject* tab = scene.Find(kTabs[static_cast<std::size_t>(best->list)].tab))
                Tap(tab);
            shopStep_ = 3;
            return true;
        }
        case 3:
            Tap(shopChoice_.card);
            shopStep_ = 4;
            return true;
        case 4: {
            GameObject* card = shopChoice_.card.get();
            GameObject* label = scene.Find("UI_MENU/coint_text");
            Text* text = label ? label->GetComponent<Text>() : nullptr;
            const bool owned = card && !card->transform().Find("Price");
            Log::Info(fmt::format("autoplay: picked the {}{}; {} coins left", shopChoice_.name,
                                  owned ? "" : " (the shop did not take it)",
                                  text ? text->text : std::string("?")));
            shopStep_ = 5;
            return false;
        }
        default:
            return false;
    }
}

}  // namespace drav::app
