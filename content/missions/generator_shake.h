#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class generate;
}

namespace drav::content {

/// Shakes a generator's engine (its own object) while the generator runs: its clip
/// player plays the looping "work" while `generator` is restored and stops when the
/// generator's countdown has undone the repair.
class GeneratorShake final : public Component {
  public:
    Ref<generate> generator;

    /// Follows the generator's state, before the clip player advances.
    void Update() override;
};

}  // namespace drav::content
