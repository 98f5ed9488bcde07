#pragma once

#include "platform/scene/component.h"

#include <string_view>

namespace drav {

/// A journal record's kind, held by a component.
class RecordTypes : public Component {
  public:
    /// The kinds of record; the member names are also the resource names of the records.
    enum class RecordType {
        Door_panel_train = 0,
        train_shatulka = 1,
        train_labitint = 2,
        train_telephone = 3,
        train_tumba = 4,
    };
    static constexpr int kTypeCount = 5;

    RecordType recordType = RecordType::Door_panel_train;

    /// The member name of `type`; the first one's for a value outside the list.
    static std::string_view Name(RecordType type);
};

using RecordType = RecordTypes::RecordType;

}  // namespace drav
