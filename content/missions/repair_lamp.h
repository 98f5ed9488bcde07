#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class generate;
}

namespace drav::content {

/// A work lamp at a generator that lights up once the generator is restored: its glass
/// glows and its light falls on the shed; dark before.
class RepairLamp final : public Component {
  public:
    Ref<generate> generator;
    float intensity = 2.2f;  ///< of the light once restored

    void Start() override;
    void LateUpdate() override;

  private:
    void Show(bool on);
    bool shown_ = true;
};

}  // namespace drav::content
