#pragma once

#include "platform/scene/component.h"

namespace drav {

/// Gives the text label on its object one fixed entry of the text table.
class Lang_text : public Component {
  public:
    int text = 0;  ///< The table index the label shows.

    /// Creation step (for a hidden object, when it is first shown): the label takes entry
    /// `text` of the table on "Language" as the table is at that moment.
    void Awake() override;
};

}  // namespace drav
