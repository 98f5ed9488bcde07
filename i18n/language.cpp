/*
 * Fills the scene's text table in the stored language and hands out its entries by index. Start
 * settles the language code first, then replaces the table, and only then writes labels, because
 * each label is read back through Entry. Other code reads the same table through Entry or
 * TextEntryOn, where a bad index or an absent table gives an empty string.
 */
#include "i18n/language.h"

#include "i18n/language_table.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

#include <string_view>

namespace drav {
namespace {

struct MenuLabel {
    std::string_view path;
    int entry;
};

// The main menu's labels, written in the chosen language when the scene starts.
constexpr MenuLabel kMenuLabels[] = {
    {"UI_MENU/MainMenu/Play/Text", 7},          {"UI_MENU/MenuGame/Play/Text", 47},
    {"UI_MENU/MenuGame/Options/Text", 8},       {"UI_MENU/MenuGame/QUIT/Text", 10},
    {"UI_MENU/Settings_ok/View_speed", 11},     {"UI_MENU/Settings_ok/graphics quality", 12},
    {"UI_MENU/Settings_ok/Low/Text", 13},       {"UI_MENU/Settings_ok/Normal/Text", 14},
    {"UI_MENU/Settings_ok/Hight/Text", 15},     {"UI_MENU/Settings_ok/Save/Text", 25},
    {"UI_MENU/Settings_ok/Renderdistance", 28}, {"UI_MENU/Settings_ok/Toggle/Label", 29},
    {"UI_MENU/Settings_ok/BGM/Label", 61},      {"UI_MENU/Settings_ok/Snow/Label", 62},
    {"UI_MENU/MenuGame/Multiplayers/Text", 91},
};

// The menu opens on its title page: these pages start hidden.
constexpr std::string_view kHiddenPages[] = {"UI_MENU/MenuGame", "UI_MENU/Settings_ok"};

// The menu's main page: where it is, the labels are.
constexpr std::string_view kMenuPage = "UI_MENU/MenuGame";
constexpr std::string_view kLangKey = "Lang";
constexpr int kDeathButtonEntry = 23;

}  // namespace

void Language::Start() {
    // The default is stored, not just used here, so later readers of the key find a code too.
    if (Prefs::GetString(kLangKey).empty()) Prefs::SetString(kLangKey, "EN");
    // A stored code without a built-in table, such as "DE", leaves `text` as the scene filled it.
    if (const TextTable* table = TextTableFor(Prefs::GetString(kLangKey)))
        text.assign(table->begin(), table->end());

    Scene& scene = gameObject().scene();
    // A level started without its menu (straight into play) has no menu labels to write.
    if (!online && scene.Find(kMenuPage)) {
        for (const MenuLabel& label : kMenuLabels) {
            GameObject* obj = scene.Find(label.path);
            Text* t = obj ? obj->GetComponent<Text>() : nullptr;
            if (t)
                t->text = Entry(label.entry);
            else
                Log::WarnOnce("lang-label", "menu label missing: " + std::string(label.path));
        }
        for (std::string_view page : kHiddenPages)
            if (GameObject* obj = scene.Find(page)) obj->SetActive(false);
    }

    if (Text* label = die.get())
        label->text = Entry(kDeathButtonEntry);
    else
        ReportNullRef("Text");
}

const std::string& Language::Entry(int index) const {
    // Static because the function returns a reference: the empty result must outlive the call.
    static const std::string kNone;
    // The bound is the current table's size, not a constant: with 105 entries, 104 is the last
    // index served and 105 gives the empty text.
    if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return kNone;
    return text[static_cast<std::size_t>(index)];
}

// Returns a copy, so the caller's text survives a later refill of the table.
std::string TextEntryOn(const Ref<GameObject>& languageObject, int index) {
    GameObject* obj = languageObject.get();
    const Language* table = obj ? obj->GetComponent<Language>() : nullptr;
    if (!table) {
        // The reported name tells which link is missing: the object, or the table on it.
        ReportNullRef(obj ? "drav::Language" : "GameObject");
        return {};
    }
    return table->Entry(index);
}

}  // namespace drav
