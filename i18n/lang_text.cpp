/*
 * Looks up the table and the label when the component wakes and copies one entry across, keeping
 * no pointer to either.
 */
#include "i18n/lang_text.h"

#include "i18n/language.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace drav {

void Lang_text::Awake() {
    GameObject* tableObject = gameObject().scene().Find("Language");
    const Language* table = tableObject ? tableObject->GetComponent<Language>() : nullptr;
    Text* label = gameObject().GetComponent<Text>();
    if (!table || !label) {
        // With both missing, only the table is reported.
        ReportNullRef(table ? "Text" : "Language");
        return;
    }
    label->text = table->Entry(text);
}

}  // namespace drav
