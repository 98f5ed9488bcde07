#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace drav {

class GameObject;
class Text;

/// The localized text table on the object "Language": 105 fixed display texts by index,
/// rebuilt in the language stored under "Lang" when the scene starts.
class Language : public Component {
  public:
    std::vector<std::string> text;  ///< The table, entries 0 to 104; the scene's list until Start.
    Ref<Text> die;                  ///< The death panel's button label; receives entry 23.
    bool online = false;            ///< The online scene: the menu labels are left alone.

    /// Start step, after every component of the scene exists: picks the table of the
    /// stored language (storing "EN" when none is stored), writes the menu labels and
    /// hides the menu's inner pages (not online), and labels the death panel's button.
    void Start() override;

    /// Entry `index`, or "" when the table has no such entry.
    const std::string& Entry(int index) const;
};

/// Entry `index` of the text table on `languageObject`, or "" when the object or its
/// table is missing (logged once) or the table has no such entry.
std::string TextEntryOn(const Ref<GameObject>& languageObject, int index);

}  // namespace drav
