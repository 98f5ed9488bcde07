/*
 * Registers the templates for what a hit throws off: particle bursts and loose body pieces. Two
 * helpers wrap a set of values in a builder function and hand it to the library, and the builder
 * creates a new object in whatever scene it is given. Bursts are a lone particle system, while
 * pieces are physical bodies with a dripping child.
 */
#include "content/templates/hit_effects.h"

#include "combat/hit_head_particle.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"

#include <string>

namespace drav::content {

namespace {

// Filled by position in `RegisterHitEffects`, so the field order matters: `speed`, `size` and
// `gravity` are all floats, and swapping two of them would still compile.
struct Burst {
    // A view, not a copy: the text must outlive the registered builder. The names passed in are
    // compile-time constants, which do.
    std::string_view name;
    Color colour;
    int count;
    float speed;
    float size;
    float gravity;
    ParticleLook look;
    float lifetime;
    // Below 1 the particles shrink as they age and above 1 they grow: 0.5 for blood, 2.5 for dust.
    float sizeOverLife;
};

void RegisterBurst(TemplateLibrary& library, Burst b) {
    // `b` is captured by value because the parameter is gone by the time the builder runs.
    library.Register(std::string(b.name), [b](Scene& s) -> GameObject& {
        GameObject& g = s.CreateObject(std::string(b.name));
        auto& fx = g.AddComponent<ParticleSystem>();
        fx.burstCount = b.count;
        // No steady flow: the particles come from the burst alone.
        fx.rateOverTime = 0;
        fx.duration = 0.2f;
        fx.startLifetime = b.lifetime;
        fx.look = b.look;
        fx.sizeOverLife = b.sizeOverLife;
        fx.startSpeed = b.speed;
        fx.startSize = b.size;
        fx.startColor = b.colour;
        fx.gravityModifier = b.gravity;
        return g;
    });
}

// A piece of the monster that came off: it flies up, falls and lies in the snow, dripping
// blood for its first moments.
void RegisterPiece(TemplateLibrary& library, std::string_view name, Vector3 scale) {
    library.Register(std::string(name), [name, scale](Scene& s) -> GameObject& {
        GameObject& g = s.CreateObject(std::string(name));
        g.layer = 1;  // later shots pass through it
        g.transform().SetLocalScale(scale);
        g.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.42f, 0.46f, 0.38f});
        g.AddComponent<SphereCollider>().radius = 0.5f;
        g.AddComponent<Rigidbody>();
        g.AddComponent<HitHeadParticle>();
        // A child of the piece, so the emitter travels with it. Over 1.5 s at 30 a second it lets
        // go of about 45 drops.
        auto& drips = s.CreateObject("Drips", &g).AddComponent<ParticleSystem>();
        drips.duration = 1.5f;
        drips.rateOverTime = 30;
        drips.startLifetime = 0.5f;
        drips.startSpeed = 0.6f;
        drips.startSize = 0.06f;
        drips.gravityModifier = 1;
        drips.startColor = {0.45f, 0.03f, 0.04f};
        drips.look = ParticleLook::Blood;
        drips.sizeOverLife = 0.6f;
        return g;
    });
}

}  // namespace

void RegisterHitEffects(TemplateLibrary& library) {
    // Blood: dark drops that fly out and fall, shrinking; dust: snow thrown up in a puff
    // that spreads and thins out.
    RegisterBurst(library, {kBloodBurst,
                            {0.5f, 0.03f, 0.04f},
                            18,
                            3.0f,
                            0.12f,
                            1.0f,
                            ParticleLook::Blood,
                            0.7f,
                            0.5f});
    RegisterBurst(
        library,
        {kSnowDust, {0.95f, 0.96f, 1.0f}, 14, 1.6f, 0.22f, 0.3f, ParticleLook::Dust, 0.9f, 2.5f});
    RegisterPiece(library, kHeadPiece, {0.3f, 0.32f, 0.3f});
    // The same sphere mesh as the head, stretched along y into a limb: 0.5 long and 0.15 thick.
    RegisterPiece(library, kRightArmPiece, {0.15f, 0.5f, 0.15f});
    RegisterPiece(library, kLeftArmPiece, {0.15f, 0.5f, 0.15f});
}

}  // namespace drav::content
