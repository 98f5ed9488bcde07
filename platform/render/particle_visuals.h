#pragma once

#include "platform/fx/particle_system.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/object.h"

#include <cstdint>
#include <map>
#include <vector>

namespace drav {
class Scene;
}

namespace drav::render {

/// The particles the renderer draws for the scene's particle systems. A particle system
/// only counts what it emits; this follows each one, puts out as many visible particles
/// as it emitted (from its position, in a cone along its forward), moves them with its
/// speed and gravity in game time, and retires them after their lifetime or when the
/// system is cleared.
class ParticleVisuals {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float gravity = 0;  ///< metres per second² downwards
        Color color;
        int layer = 0;
        ParticleLook look = ParticleLook::Soft;
        bool additive = false;
        float endSize = 1;  ///< share of `size` at the end of the life
        float spin = 0;     ///< turn of the picture, radians
    };

    /// Advances every particle by `dt` seconds of game time and adds the new ones; a
    /// `share` below 1 puts out only that part of what the systems emit (the cheaper
    /// quality levels).
    void Update(Scene& scene, float dt, float share = 1);
    /// The share of the emitted particles drawn at a graphics quality level.
    static float ShareForQuality(int level);
    /// Every live particle, of all systems.
    std::vector<Particle> Live() const;
    std::size_t count() const;

  private:
    struct Source {
        long seenEmitted = 0;
        float owed = 0;  // part of a particle carried over by the share
        std::vector<Particle> particles;
    };
    float Random();
    std::map<std::uint64_t, Source> sources_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace drav::render
