#pragma once

#include "platform/scene/component.h"

namespace drav::content {

/// The trigger on a downed squad mate's revive marker "DIE": while the player stands in it
/// the hub's take button offers the mate's revival (the hub's interaction code `code`:
/// 99 Chris, 98 Fred, 97 Sam); the hub's take action then gets the mate up.
class RevivePoint : public Component {
  public:
    int code = 0;  ///< The interaction code of this mate.

    /// The player comes in: the hub's `take_now` := `code` and its take button shows.
    void OnTriggerEnter(Collider& other) override;
    /// The player leaves: the offer is withdrawn unless another has replaced it.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace drav::content
