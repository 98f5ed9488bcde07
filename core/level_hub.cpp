#include "core/level_hub.h"

namespace drav {

// The hub's virtual table lives here, with the state library.
LevelHub::~LevelHub() = default;

}  // namespace drav
