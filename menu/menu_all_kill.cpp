/*
 * Builds a kill lock's label once at start from the saved kill count, so later kills leave a label
 * already written unchanged.
 */
#include "menu/menu_all_kill.h"

#include "i18n/language.h"
#include "menu/saved_keys.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

#include <string>

namespace drav {
namespace {
constexpr int kNeedToKillEntry = 38;
constexpr int kMonstersEntry = 39;
}  // namespace

void Menu_All_Kill::Start() {
    Text* label = gameObject().GetComponent<Text>();
    GameObject* table = gameObject().scene().Find("Language");
    auto* language = table ? table->GetComponent<Language>() : nullptr;
    if (!label || !language) {
        // With both absent, the diagnostic names only Text, because the label is tested first.
        ReportNullRef(label ? "Language" : "Text");
        return;
    }
    // No spaces are added beside the counts, so entries 38 and 39 must carry their own.
    label->text = language->Entry(kNeedToKillEntry) +
                  std::to_string(Prefs::GetInt(SavedKeys::Kill)) + " / " + std::to_string(kill) +
                  language->Entry(kMonstersEntry);
}

}  // namespace drav
