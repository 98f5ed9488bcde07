/*
 * Finds localised resources by building their path from a language suffix, and keeps the stored
 * language number in step with the menu's language code. The number is the link between the two
 * tables: it indexes the suffixes, and each menu code maps to one. LoadCopy tries the requested
 * language first and English second, both through Copy, which resets the new object's local pose
 * under its parent.
 */
#include "inventory/resource_language.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template_library.h"
#include "platform/store/prefs.h"

#include <array>

namespace drav::resource_language {

namespace {

// The position is the stored "language" value, so existing entries must keep their order.
constexpr std::array<std::string_view, 7> kSuffixes = {"_ru", "_en", "_de", "_pl",
                                                       "_uk", "_ja", "_ko"};

struct MenuCode {
    std::string_view code;
    int language;
};
// The numbers index kSuffixes: "JP" gives 5 and so "_ja". Numbers 2 and 4 have a suffix but no
// menu code.
constexpr std::array<MenuCode, 5> kMenuCodes = {
    {{"RU", 0}, {"EN", 1}, {"PL", 3}, {"JP", 5}, {"KR", 6}}};

GameObject* Copy(const std::string& path, GameObject& parent) {
    Engine& engine = Engine::Current();
    GameObject* copy = engine.templates().InstantiateUnder(engine.scene(), path, parent);
    if (!copy) return nullptr;
    Transform& t = copy->transform();
    t.SetLocalPosition({});
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    // Drops the folder, so "_en/book_en" is named "book_en". Without a slash, npos + 1 wraps to 0
    // and the whole path is kept.
    copy->name = path.substr(path.find('/') + 1);
    return copy;
}

}  // namespace

std::optional<std::string_view> Suffix(int language) {
    if (language < 0 || language >= static_cast<int>(kSuffixes.size())) return std::nullopt;
    return kSuffixes[static_cast<std::size_t>(language)];
}

void UpdateSuffix(std::string& lang) {
    if (auto s = Suffix(Prefs::GetInt("language"))) lang = *s;
}

std::optional<int> ForMenuCode(std::string_view code) {
    for (const MenuCode& m : kMenuCodes)
        if (m.code == code) return m.language;
    return std::nullopt;
}

void FollowMenuLanguage() {
    // An unset menu language is English, as the text table takes it.
    std::string code = Prefs::GetString("Lang");
    if (code.empty()) code = "EN";
    // An unknown code leaves the store alone. The HasKey test gets the number written even when
    // reading the unset key already returns the same value.
    if (auto language = ForMenuCode(code))
        if (Prefs::GetInt("language") != *language || !Prefs::HasKey("language"))
            Prefs::SetInt("language", *language);
}

GameObject* LoadCopy(std::string_view lang, std::string_view base, std::string_view tail,
                     GameObject& parent) {
    std::string path =
        std::string(lang) + "/" + std::string(base) + std::string(lang) + std::string(tail);
    if (GameObject* copy = Copy(path, parent)) return copy;
    std::string english = "_en/" + std::string(base) + "_en" + std::string(tail);
    Log::WarnOnce("resource " + path,
                  "resource " + path + " is missing; the English " + english + " stands in");
    if (GameObject* copy = Copy(english, parent)) return copy;
    Log::WarnOnce("resource " + english, "resource " + english + " is missing too");
    return nullptr;
}

}  // namespace drav::resource_language
