/*
 * Turns the emission counters of particle systems into moving particles. Update compares each
 * system's counter with the value seen last time, spawns the difference scaled by the quality
 * share, then ages and moves the particles of every source. Sources are keyed by object id and
 * outlive their system until their last particle expires. Live hands the renderer a flat copy.
 */
#include "platform/render/particle_visuals.h"

#include "platform/fx/particle_system.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace drav::render {

namespace {
constexpr float kSpreadDegrees = 25;  // half angle of the emission cone
constexpr float kGravity = 9.81f;

// Ids that share an index but differ in generation get different keys, so a new object does not
// inherit an old one's counter.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}
}  // namespace

// A xorshift generator: the seed must never be 0, or it would stay 0. The low 24 bits fit a float
// exactly and give a value from 0 to 1, both included.
float ParticleVisuals::Random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / 16777215.0f;
}

float ParticleVisuals::ShareForQuality(int level) {
    constexpr float kShares[6] = {0.25f, 0.4f, 0.55f, 0.75f, 0.9f, 1.0f};
    return kShares[std::clamp(level, 0, 5)];
}

void ParticleVisuals::Update(Scene& scene, float dt, float share) {
    std::set<std::uint64_t> present;
    for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>(true)) {
        std::uint64_t key = Key(ps->id());
        present.insert(key);
        Source& src = sources_[key];
        // Stopped and cleared, all expired, or hidden with its object (snow switched off).
        if (!ps->isPlaying() || !ps->isActiveAndEnabled()) src.particles.clear();
        // Negative when the system's counter has started over; nothing is spawned then, and
        // counting resumes from the new value.
        long fresh = ps->emittedCount() - src.seenEmitted;
        src.seenEmitted = ps->emittedCount();
        if (fresh <= 0) continue;
        // The fraction carries over to later updates: at share 0.25 and one emission per update,
        // every fourth update puts out one particle.
        src.owed += static_cast<float>(fresh) * std::clamp(share, 0.0f, 1.0f);
        fresh = static_cast<long>(src.owed);
        src.owed -= static_cast<float>(fresh);
        if (fresh <= 0) continue;
        fresh = std::min<long>(fresh, std::max(ps->maxParticles, 0));
        const Transform& t = ps->transform();
        for (long i = 0; i < fresh; ++i) {
            if (static_cast<int>(src.particles.size()) >= ps->maxParticles)
                src.particles.erase(src.particles.begin());  // the oldest gives way
            // A direction inside the cone around the system's forward.
            float yaw = Random() * 360, tilt = std::sqrt(Random()) * kSpreadDegrees;
            // The square root in the tilt offsets the crowding near the axis that an even tilt
            // would bring.
            Vector3 local =
                Quaternion::Euler(0, 0, yaw) * (Quaternion::Euler(tilt, 0, 0) * Vector3::forward());
            Particle p;
            p.position = t.position();
            p.velocity = t.TransformDirection(local) * ps->startSpeed;
            // The lower bound keeps the pass's division of age by lifetime valid.
            p.lifetime = std::max(ps->startLifetime, 0.01f);
            p.size = ps->startSize;
            p.gravity = kGravity * ps->gravityModifier;
            p.color = ps->startColor;
            p.layer = ps->gameObject().layer;
            p.look = ps->look;
            p.additive = ps->additive;
            p.endSize = ps->sizeOverLife;
            p.spin = Random() * 6.2831853f;
            src.particles.push_back(p);
        }
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        bool alive = present.contains(it->first);
        auto& list = it->second.particles;
        for (Particle& p : list) {
            p.age += dt;
            // Speed changes before position, so gravity already acts in a particle's first step.
            p.velocity.y -= p.gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(list, [](const Particle& p) { return p.age >= p.lifetime; });
        if (!alive && list.empty())
            it = sources_.erase(it);
        else
            ++it;
    }
}

std::vector<ParticleVisuals::Particle> ParticleVisuals::Live() const {
    std::vector<Particle> out;
    for (const auto& [key, src] : sources_)
        out.insert(out.end(), src.particles.begin(), src.particles.end());
    return out;
}

std::size_t ParticleVisuals::count() const {
    std::size_t n = 0;
    for (const auto& [key, src] : sources_) n += src.particles.size();
    return n;
}

}  // namespace drav::render
