#pragma once

#include "platform/net/motion_buffer.h"
#include "platform/net/net_view.h"
#include "platform/scene/component.h"

namespace drav {

/// Streams a networked object's position and heading from its owner, and lets the other
/// peers' copies glide through them (a short delay behind, capped extrapolation). To save
/// bandwidth the owner writes them only every `writeEvery` stream ticks and only when the
/// object moved or turned since the last write, came to rest after that, or a second went
/// by; it comes last among
/// the object's streamed components, so a tick without a position simply ends before it.
class NetTransform : public Component, public StreamedState {
  public:
    int writeEvery = 3;         ///< stream ticks between writes
    float minMove = 0.05f;      ///< metres of motion that are worth a write
    float minTurn = 2;          ///< degrees of turn that are worth a write
    float maxSilence = 1;       ///< seconds after which an unchanged pose is written anyway
    bool applyOnCopies = true;  ///< copies take the glide's pose each frame

    void Awake() override;
    /// Copies: the glide.
    void LateUpdate() override;
    void SerializeState(net::StateStream& stream) override;

    /// The copy's glide (for tests and measurements).
    const MotionBuffer& motion() const { return motion_; }

  private:
    Ref<NetView> view_;
    MotionBuffer motion_{0.2, 0.3};
    int tick_ = 0;
    Vector3 lastPosition_;
    float lastYaw_ = 0;
    double lastWrite_ = -1e9;
    bool movedLast_ = false;  // the last write told a motion
};

}  // namespace drav
