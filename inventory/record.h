#pragma once

#include "inventory/record_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// One journal entry: its kind, its header in the list and its description.
class Record {
  public:
    RecordTypes::RecordType recordType = RecordTypes::RecordType::Door_panel_train;
    Ref<GameObject> header;       ///< The header copy in the list.
    Ref<GameObject> description;  ///< The description copy, a scroll view.

    RecordTypes::RecordType RecordType() const { return recordType; }
    void RecordType(RecordTypes::RecordType v) { recordType = v; }
    const Ref<GameObject>& Header() const { return header; }
    void Header(Ref<GameObject> v) { header = v; }
    const Ref<GameObject>& Description() const { return description; }
    void Description(Ref<GameObject> v) { description = v; }
};

}  // namespace drav
