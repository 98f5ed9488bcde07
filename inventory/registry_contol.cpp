/*
 * Builds the journal page's list from copied resources and switches which record is open.
 * AddRecord appends to `records`, and a record's place in that vector decides where its header
 * sits. ShowDescription finds the record by its header object, closes the open one and opens the
 * new one, while OnEnable does the same for the first record. DeactivateRecord works on
 * `activeRecord`, so it has to run before ActivateRecord replaces that field.
 */
#include "inventory/registry_contol.h"

#include "inventory/resource_language.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace drav {

namespace {

void SetHeaderStyle(const Ref<GameObject>& header, FontStyle style) {
    if (GameObject* h = header.get())
        if (Text* label = h->GetComponentInChildren<Text>(true)) label->fontStyle = style;
}

}  // namespace

void RegistryContol::AddRecord(RecordType _recordType) {
    // Read again at each call, so a record added after a language change uses the new language
    // while earlier copies stay as they are.
    resource_language::UpdateSuffix(lang);
    std::string_view base = RecordTypes::Name(_recordType);
    GameObject* list = recordsParent.get();
    GameObject* descriptions = descriptionParent.get();
    if (!list || !descriptions) return;
    GameObject* header = resource_language::LoadCopy(lang, base, "", *list);
    if (!header) return;
    auto* headerRect = header->GetComponent<RectTransform>();
    float h = headerRect ? headerRect->size().y : 0;
    // The count before this record is added is also its slot: with a header height of 40 and two
    // records present, the header goes to y = -80 and the list becomes 120 high.
    float n = static_cast<float>(records.size());
    header->transform().SetLocalPosition({0, -h * n, 0});
    GameObject* description =
        resource_language::LoadCopy(lang, base, "_Description", *descriptions);
    auto record = std::make_shared<Record>();
    record->recordType = _recordType;
    record->header = header;
    // May be null when no description was found; the record is listed all the same, and opening it
    // then only changes its header.
    record->description = description;
    records.push_back(std::move(record));
    if (auto* listRect = list->GetComponent<RectTransform>())
        listRect->SetSize({listRect->size().x, h * static_cast<float>(records.size())});
}

void RegistryContol::ShowDescription(GameObject& _activeRecord) {
    std::shared_ptr<Record> found = GetRecordByObject(_activeRecord);
    // Choosing the open record again changes nothing, so its description keeps its scroll
    // position.
    if (!found || found == activeRecord) return;
    if (activeRecord) DeactivateRecord();
    ActivateRecord(found);
}

std::shared_ptr<Record> RegistryContol::GetRecordByObject(const GameObject& _recordObject) const {
    for (const auto& r : records)
        if (r->header == &_recordObject) return r;
    return nullptr;
}

// Leaves `activeRecord` set; both callers here give it a new record right afterwards.
void RegistryContol::DeactivateRecord() {
    if (!activeRecord) return;
    SetHeaderStyle(activeRecord->header, FontStyle::Normal);
    if (GameObject* d = activeRecord->description.get()) {
        // The scroll bar is shared, so the closing view lets go of it before the next one takes
        // it.
        if (auto* scroll = d->GetComponent<ScrollRect>()) scroll->verticalScrollbar = nullptr;
        d->SetActive(false);
    }
}

void RegistryContol::ActivateRecord(const std::shared_ptr<Record>& _newActiveRecord) {
    if (!_newActiveRecord) return;
    activeRecord = _newActiveRecord;
    SetHeaderStyle(activeRecord->header, FontStyle::Bold);
    if (GameObject* d = activeRecord->description.get()) {
        d->SetActive(true);
        if (auto* scroll = d->GetComponent<ScrollRect>()) {
            GameObject* barObject = descriptionScrollBar.get();
            scroll->verticalScrollbar = barObject ? barObject->GetComponent<Scrollbar>() : nullptr;
            scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
            scroll->SetVerticalNormalizedPosition(1);  // from the top
        }
    }
}

void RegistryContol::OnEnable() {
    if (records.empty()) return;
    // If the first record is already the open one, it is only activated again, which scrolls it
    // back to the top.
    if (activeRecord && activeRecord != records.front()) DeactivateRecord();
    ActivateRecord(records.front());
}

}  // namespace drav
