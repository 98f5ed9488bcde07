#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class RegistryContol;

/// A record's header in the journal list; tapping it shows the record.
class ActiveRecord : public Component {
  public:
    Ref<GameObject> registryPage;  ///< The journal page, three levels above (found at creation).
    Ref<GameObject> description;   ///< Not used.
    Ref<RegistryContol> registryControl;  ///< The page's journal (found at creation).

    /// Creation step: the header sits in the list, in the page's content, in the page.
    void Awake() override;
    /// The header's button: shows this record.
    void ShowDescription();
};

}  // namespace drav
