#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class Text;

/// A room-list entry of the lobby: tapping it joins the room it names.
class PlayerListing : public Component {
  public:
    Ref<Text> text;        ///< The room's name.
    std::string NickName;  ///< The nickname used to join.

    /// Bound to the entry: shows the in-room page of the lobby on
    /// "/UI_MENU/Display_Online" and joins the room under the stored nickname ("Friend"
    /// when it is empty).
    void EnterRoom();
};

}  // namespace drav
