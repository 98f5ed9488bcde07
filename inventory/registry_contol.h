#pragma once

#include "inventory/record.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace drav {

/// The journal page of the inventory window: the headers of the records found, one under
/// another, and the description of the one shown, whose header is drawn bold.
class RegistryContol : public Component {
  public:
    Ref<GameObject> recordsParent;         ///< Parent of the headers; its height follows them.
    Ref<GameObject> descriptionParent;     ///< Parent of the descriptions.
    Ref<GameObject> descriptionScrollBar;  ///< The scroll bar the shown description takes.
    std::vector<std::shared_ptr<Record>> records;  ///< Records in order of finding.
    std::shared_ptr<Record> activeRecord;          ///< The record shown, or none.
    std::string lang = "ru";                       ///< Language suffix of record resources.

    /// Adds a record of the kind: its header under the others and its hidden description,
    /// from the resources of the stored language.
    void AddRecord(RecordType _recordType);
    /// Shows the record whose header is `_activeRecord`, hiding the one shown.
    void ShowDescription(GameObject& _activeRecord);
    /// The first record whose header is `_recordObject`, or none.
    std::shared_ptr<Record> GetRecordByObject(const GameObject& _recordObject) const;
    /// Shows a record: bold header, its description with the shared scroll bar.
    void ActivateRecord(const std::shared_ptr<Record>& _newActiveRecord);
    /// Hides the shown record: normal header, description without the bar, hidden.
    void DeactivateRecord();

    /// Each time the page is shown it opens on the first record found.
    void OnEnable() override;
};

}  // namespace drav
