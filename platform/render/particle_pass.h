#pragma once

#include "platform/render/gl_program.h"
#include "platform/render/particle_visuals.h"
#include "platform/render/shaders.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace drav::render {

/// The program of the particles: camera-facing quads with a picture each.
const ShaderSource& ParticleShader();

/// One picture of each particle look, `size` × `size` RGBA (white pictures, tinted by the
/// particle's colour), in the order of `ParticleLook`: a soft round glow, a splash of
/// blood, a puff of dust, the star of a muzzle flash, a snowflake, a spark.
std::vector<std::uint8_t> MakeParticlePictures(int size);

/// Draws particles as quads facing the camera, after the scene: the covering kinds
/// (blood, dust, snow) blended over what is behind, the light kinds (flashes, sparks)
/// added to it; both depth-tested, so walls hide them, without writing depth. Each fades
/// out over its life and grows or shrinks toward its end size.
class ParticlePass {
  public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init(GlDialect dialect, std::string* error);
    /// Draws the particles on layers in `cullingMask` for a camera at `eye` with `right`
    /// and `up` axes in world space. Returns the draw calls made.
    int Draw(const std::vector<ParticleVisuals::Particle>& particles, std::uint32_t cullingMask,
             const glm::mat4& viewProj, glm::vec3 right, glm::vec3 up);

  private:
    struct Instance {
        float posSize[4];
        float color[4];
        float lookSpin[2];
    };
    GlProgram program_;
    GLuint vao_ = 0, quad_ = 0, instances_ = 0, pictures_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Instance> covering_, light_;
};

}  // namespace drav::render
