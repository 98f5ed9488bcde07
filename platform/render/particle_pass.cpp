/*
 * Draws particles as instanced quads turned to the camera, with pictures computed at start-up
 * instead of loaded. Init builds the program, the vertex layout and a texture array with one layer
 * per look, and must succeed before Draw. Draw turns each visible particle into an Instance, sorts
 * it into the covering or the light group, uploads both groups into one buffer and issues at most
 * one call for each. The shaders then place, spin and tint the quads.
 */
#include "platform/render/particle_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace drav::render {

namespace {

// Corners run from -1 to 1, so half the size scales them: at size 2 without spin, corner (1, 1)
// lies one unit right and one up from the centre. The texture coordinates come from the unturned
// corner, which makes the picture turn with the quad.
constexpr std::string_view kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iLookSpin;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
out float vLayer;
void main() {
    float c = cos(iLookSpin.y), s = sin(iLookSpin.y);
    vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = iPosSize.xyz + (uRight * k.x + uUp * k.y) * (iPosSize.w * 0.5);
    vUv = aCorner * 0.5 + 0.5;
    vColor = iColor;
    vLayer = iLookSpin.x;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The colour leaves here not multiplied by alpha; the blend functions in Draw do that.
constexpr std::string_view kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
in float vLayer;
uniform sampler2DArray uPictures;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 p = texture(uPictures, vec3(vUv, vLayer));
    fragColor = vec4(vColor.rgb * p.rgb, vColor.a * p.a);
}
)";

constexpr int kPictureSize = 64;
// Layer count of the texture array. Draw passes the look's enum value as the layer, so this, the
// cases of Picture and the order of ParticleLook must change together.
constexpr int kLooks = 6;

// Rises from 0 at e0 to 1 at e1 with flat ends; the two must differ, as their distance is the
// divisor. Smooth(0.35, 0.75, 0.55) has t = 0.5 and gives 0.5.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A cheap hash noise in [0, 1] on integer lattice points, smoothly joined.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative lattice points and large products are
    // fine here.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Blends the hashes of the four lattice points around (x, y). Floor keeps the fraction in [0, 1)
// below zero as well: x = -0.25 gives ix = -1 and fx = 0.75.
float Noise(float x, float y, int seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Brightness and coverage of look `look` at (u, v) in [-1, 1]².
void Picture(int look, float u, float v, float& lum, float& alpha) {
    // In the corners of the picture r reaches about 1.41, which is why the falloffs below are held
    // at 0 or above.
    float r = std::sqrt(u * u + v * v);
    float angle = std::atan2(v, u);
    lum = 1;
    switch (look) {
        case 0:  // soft glow
            alpha = std::pow(std::max(0.0f, 1 - r), 2.0f);
            break;
        case 1: {  // blood: an uneven splash with darker edges
            // The noise is sampled along a circle, so the rim closes without a seam where the
            // angle jumps from pi to -pi. The edge lies between 0.62 and 0.84.
            float edge = 0.62f + 0.22f * Noise(std::cos(angle) * 2 + 3, std::sin(angle) * 2 + 3, 7);
            alpha = 1 - Smooth(edge - 0.12f, edge, r);
            lum = 0.75f + 0.25f * (1 - r / edge);
            break;
        }
        case 2: {  // dust: a cloudy puff
            // The weights add up to 1, which keeps n in [0, 1].
            float n =
                0.55f * Noise(u * 3 + 5, v * 3 + 5, 3) + 0.45f * Noise(u * 6 + 9, v * 6 + 9, 4);
            alpha = std::max(0.0f, 1 - r) * (0.35f + 0.65f * n);
            alpha = std::min(1.0f, alpha * 1.6f);
            break;
        }
        case 3: {  // muzzle flash: a hot core and five rays
            // The cosine peaks where 2.5 times the angle is a multiple of 180 degrees, that is
            // every 72 degrees: five rays. The eighth power narrows them.
            float rays = std::pow(std::fabs(std::cos(angle * 2.5f)), 8.0f);
            float core = std::max(0.0f, 1 - r * 2.2f);
            alpha = std::min(1.0f, core + rays * std::max(0.0f, 1 - r) * 0.9f);
            break;
        }
        case 4:  // snowflake: a small bright disc with a soft rim
            alpha = 1 - Smooth(0.35f, 0.75f, r);
            break;
        default:  // spark: a tight point
            // Reaches zero at r = 1 / 1.4, about 0.71, well inside the quad.
            alpha = std::pow(std::max(0.0f, 1 - r * 1.4f), 3.0f);
            break;
    }
}

}  // namespace

const ShaderSource& ParticleShader() {
    static const ShaderSource s{"particles", kParticleVs, kParticleFs};
    return s;
}

std::vector<std::uint8_t> MakeParticlePictures(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4 * kLooks));
    for (int look = 0; look < kLooks; ++look)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Samples at texel centres, so the picture is symmetric: at size 64, u runs from
                // -0.984 to 0.984.
                float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
                float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
                float lum = 1, alpha = 0;
                Picture(look, u, v, lum, alpha);
                // Layers follow one another without gaps, as glTexImage3D reads them. At size 64,
                // look 1 starts at byte 64 * 64 * 4 = 16384.
                auto* px = &rgba[static_cast<std::size_t>(((look * size + y) * size + x) * 4)];
                auto byte = [](float f) {
                    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
                };
                px[0] = px[1] = px[2] = byte(lum);
                px[3] = byte(alpha);
            }
    return rgba;
}

ParticlePass::~ParticlePass() {
    // A handle of 0 was never created, as when Init failed or was not called. The GL context must
    // still be current here.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (quad_) glDeleteBuffers(1, &quad_);
    if (instances_) glDeleteBuffers(1, &instances_);
    if (pictures_) glDeleteTextures(1, &pictures_);
}

bool ParticlePass::Init(GlDialect dialect, std::string* error) {
    if (!program_.Build(ParticleShader(), dialect, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quad_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 advances the attribute once per particle; the corners, without one, advance
    // per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, lookSpin)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);

    glGenTextures(1, &pictures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
    std::vector<std::uint8_t> rgba = MakeParticlePictures(kPictureSize);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPictureSize, kPictureSize, kLooks, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    // The minifying filter below reads mipmaps, so the texture needs the full set of levels.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps the filter from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

int ParticlePass::Draw(const std::vector<ParticleVisuals::Particle>& particles,
                       std::uint32_t cullingMask, const glm::mat4& viewProj, glm::vec3 right,
                       glm::vec3 up) {
    covering_.clear();
    light_.clear();
    for (const ParticleVisuals::Particle& p : particles) {
        // The mask keeps the shift below 32, so layer 32 tests the same bit as layer 0.
        if (!(cullingMask & (1u << (p.layer & 31)))) continue;
        float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Goes linearly from the start size to the end share: size 2 with endSize 0.5 is 1.5 at
        // half the life.
        float size = p.size * (1 + (p.endSize - 1) * u);
        // Snow stays white until its last third; the rest fade over the whole life.
        float fade = p.look == ParticleLook::Snowflake ? std::min(1.0f, (1 - u) * 3) : 1 - u;
        // Squaring makes a flash die faster: at half its life it is down to a quarter.
        if (p.look == ParticleLook::Flash) fade *= fade;
        if (size <= 0 || fade <= 0) continue;
        Instance in{{p.position.x, p.position.y, p.position.z, size},
                    {p.color.r, p.color.g, p.color.b, p.color.a * fade},
                    {static_cast<float>(static_cast<int>(p.look)), p.spin}};
        (p.additive ? light_ : covering_).push_back(in);
    }
    if (covering_.empty() && light_.empty()) return 0;
    std::size_t count = covering_.size() + light_.size();
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    std::size_t bytes = count * sizeof(Instance);
    // Growing at least twofold keeps reallocation to a larger size rare as the particle count
    // climbs.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Fresh storage each frame lets the driver keep the old one for draws still in flight, instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(covering_.size() * sizeof(Instance)), covering_.data());
    // The light group sits right behind the covering one. An Instance is 40 bytes, so after 3
    // covering particles it starts at byte 120, the same place the second draw call computes.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(covering_.size() * sizeof(Instance)),
                    static_cast<GLsizeiptr>(light_.size() * sizeof(Instance)), light_.data());

    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program_.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(program_.Uniform("uUp"), 1, glm::value_ptr(up));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
    glUniform1i(program_.Uniform("uPictures"), 0);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Without depth writes, particles do not cut holes into those drawn after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    int calls = 0;
    auto draw = [&](std::size_t first, std::size_t n) {
        if (n == 0) return;
        // The instance attributes start at the group's first particle.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const std::size_t base = first * sizeof(Instance);
        // The pointers record the buffer bound at this moment, hence the bind above.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, lookSpin)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(n));
        ++calls;
    };
    // Alpha has its own factors, so the target's alpha gathers coverage instead of being weighted
    // by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, covering_.size());
    // The target keeps its full value and light is added on top, so this group comes after the
    // covering one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(covering_.size(), light_.size());
    // Leaves culling and depth writes on and blending off, whatever they were before the call.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace drav::render
