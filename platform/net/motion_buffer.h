#pragma once

#include "platform/math/vector3.h"

#include <cstddef>
#include <deque>

namespace drav {

/// Smooths the motion of a networked object's copy between the owner's position updates.
/// Updates are stamped with the local clock when they arrive; the copy is drawn a short
/// delay behind the newest one, interpolating between the two updates around that moment.
/// When updates stop coming, the last motion goes on for at most `maxExtrapolation`
/// seconds and then the copy holds still; when they come again, the copy sets off from
/// where it was drawn. Yaw is interpolated along the shorter way round.
class MotionBuffer {
  public:
    struct Pose {
        Vector3 position;
        float yaw = 0;  ///< degrees
    };

    /// `delay`: how far behind the newest update the copy is drawn (seconds).
    explicit MotionBuffer(double delay = 0.1, double maxExtrapolation = 0.25)
        : delay_(delay), maxExtrapolation_(maxExtrapolation) {}

    /// An update that arrived at local time `now`. Older ones than the window are dropped.
    void Push(double now, Vector3 position, float yaw);
    /// Before the first update: the copy stands at `position` now, so the first update is
    /// glided to from there, one delay long, instead of taken at once.
    void StartFrom(double now, Vector3 position, float yaw);
    /// Forgets every update (a teleport, a respawn): the next one is taken as it is.
    void Clear() { samples_.clear(); }
    /// The pose to draw at local time `now`; false while no update has arrived.
    bool Sample(double now, Pose& out) const;
    /// Updates held.
    std::size_t size() const { return samples_.size(); }
    /// The pose of the newest update (undefined while empty).
    const Pose& Newest() const { return samples_.back().pose; }
    /// When the newest update arrived (undefined while empty).
    double NewestTime() const { return samples_.back().time; }

  private:
    struct Stamped {
        double time;
        Pose pose;
        bool sent;  ///< an update of the owner's, not where the copy was drawn
    };
    static Pose Blend(const Pose& a, const Pose& b, float t);

    double delay_;
    double maxExtrapolation_;
    std::deque<Stamped> samples_;
};

}  // namespace drav
