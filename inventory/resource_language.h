#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drav {

class GameObject;

/// The language of the inventory's and journal's resources. The settings key "language"
/// picks the folder suffix: 0 "_ru", 1 "_en", 2 "_de", 3 "_pl", 4 "_uk", and for the
/// game's two Asian languages 5 "_ja", 6 "_ko". The folders are named like the suffix,
/// underscore included, and hold one resource per item or record and language.
namespace resource_language {

/// The suffix for a stored "language" value; none for a value outside the list.
std::optional<std::string_view> Suffix(int language);
/// Sets `lang` from the stored "language"; any other value leaves it as it is.
void UpdateSuffix(std::string& lang);
/// The "language" value that follows the menu's language code ("RU", "EN", "JP", "KR",
/// "PL"); none for another code.
std::optional<int> ForMenuCode(std::string_view code);
/// Stores under "language" the value of the menu's stored "Lang" (unset or empty: "EN"),
/// when that is one of the five codes: the inventory and journal speak the language the
/// player chose.
void FollowMenuLanguage();

/// Copies the resource `lang`/`base``lang``tail` (for example "_en/book_en" or
/// "_en/train_tumba_en_Description") under `parent` with a zero local pose and scale 1,
/// named like the resource. When that resource does not exist it is logged once and the
/// English one ("_en/" base "_en" tail) is copied instead; null when neither exists.
GameObject* LoadCopy(std::string_view lang, std::string_view base, std::string_view tail,
                     GameObject& parent);

}  // namespace resource_language

}  // namespace drav
