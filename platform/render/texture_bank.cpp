/*
 * Computes a fixed set of surface patterns on the CPU from hashed value noise and uploads them as
 * the layers of one GL texture array. Hash supplies lattice values, Noise blends them smoothly,
 * Fbm sums four octaves of that, and Generate turns the result into RGBA texels by name. Init
 * stores the pattern of each entry in kNames at that entry's index, while LayerOf reports the
 * index plus one, so the two must keep sharing the same table.
 */
#include "platform/render/texture_bank.h"

#include <array>
#include <cmath>

namespace drav::render {

namespace {

// The order is part of the contract: "brick" sits at array layer 1 and LayerOf returns 2 for it.
// Inserting or moving a name renumbers others.
constexpr std::array<std::string_view, 10> kNames = {
    "snow", "brick", "wood", "concrete", "metal", "checker", "bark", "rock", "ice", "detail"};
constexpr int kSize = 128;

// Smooth value noise in [0, 1], tiling every `period` texels.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Lattice coordinates wrap at `period` cells. The second modulo brings negatives into range:
    // with period 8, -1 becomes 7.
    auto h = [&](int a, int b) {
        return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed);
    };
    float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * tx;
    float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

float Fbm(int x, int y, int seed) {
    float sum = 0, amp = 0.5f;
    // The periods 8, 16, 32 and 64 span kSize texels, so x = 128 lands on cell `period`, wraps to
    // cell 0 and the sum tiles. The amplitudes add up to 0.9375, and dividing by that restores the
    // 0 to 1 range.
    for (int octave = 0, period = 8; octave < 4; ++octave, period *= 2, amp *= 0.5f)
        sum += amp * Noise(static_cast<float>(x) * static_cast<float>(period) / kSize,
                           static_cast<float>(y) * static_cast<float>(period) / kSize, period,
                           seed + octave);
    return sum / 0.9375f;
}

}  // namespace

TextureBank::~TextureBank() {
    if (texture_) glDeleteTextures(1, &texture_);
}

int TextureBank::LayerOf(std::string_view name) {
    if (name == kTerrain) return -1;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::uint8_t> TextureBank::Generate(std::string_view name, int size) {
    // The fill of 255 also sets alpha, which the loop never writes. A name that matches no branch
    // gives plain white.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Nearest sampling of the kSize grid: at size 64, x = 10 reads column 20, so a smaller
            // copy still shows the whole pattern.
            int sx = x * kSize / size, sy = y * kSize / size;
            float n = Fbm(sx, sy, 7);
            float r = 1, g = 1, b = 1;
            if (name == "snow") {
                r = g = b = 0.86f + 0.14f * n;
                b = std::fmin(1.0f, b + 0.04f);
            } else if (name == "brick") {
                // Bricks are 32 by 16 texels, odd rows shifted by half a brick. At sx 16, sy 20,
                // row is 1, bx is 32 % 32 = 0 and by is 4: mortar.
                int row = sy / 16, bx = (sx + (row % 2) * 16) % 32, by = sy % 16;
                bool mortar = by < 2 || bx < 2;
                float v = mortar ? 0.75f : 0.55f + 0.3f * n;
                r = v;
                g = mortar ? v : v * 0.85f;
                b = mortar ? v : v * 0.8f;
            } else if (name == "wood") {
                float grain = 0.5f + 0.5f * std::sin(static_cast<float>(sx) * 0.35f + n * 6.0f);
                r = 0.65f + 0.3f * grain;
                g = 0.6f + 0.25f * grain;
                b = 0.55f + 0.2f * grain;
            } else if (name == "concrete") {
                r = g = b = 0.7f + 0.3f * n;
            } else if (name == "metal") {
                // A lattice cell spans 20 texels in x but one in y, which stretches the noise into
                // horizontal streaks.
                float streak =
                    Noise(static_cast<float>(sx) * 0.05f, static_cast<float>(sy) * 1.0f, 128, 3);
                r = g = b = 0.75f + 0.15f * streak + 0.1f * n;
            } else if (name == "checker") {
                r = g = b = ((sx / 16 + sy / 16) % 2) ? 1.0f : 0.6f;
            } else if (name == "bark") {
                float ridge = 0.5f + 0.5f * std::sin(static_cast<float>(sx) * 0.6f + n * 4.0f);
                r = g = b = 0.55f + 0.45f * ridge * n;
            } else if (name == "rock") {
                // Dark frost-shattered stone in slanted layers, a little lichen brown.
                float strata =
                    0.5f + 0.5f * std::sin(static_cast<float>(sx + sy / 3) * 0.2f + n * 7.0f);
                float v = 0.3f + 0.22f * n + 0.1f * strata;
                r = v * 1.02f;
                g = v * 0.98f;
                b = v * 0.95f;
            } else if (name == "ice") {
                // Blue-grey ice with pale cracks.
                float crack = std::fabs(Fbm(sx, sy, 19) - 0.5f) < 0.02f ? 1.0f : 0.0f;
                // `crack` is 1 only where a second noise field passes within 0.02 of 0.5, a thin
                // contour. Green and blue can then reach 1.04, which the clamp below cuts to 1.
                r = 0.62f + 0.12f * n + 0.25f * crack;
                g = 0.74f + 0.1f * n + 0.2f * crack;
                b = 0.84f + 0.08f * n + 0.12f * crack;
            } else if (name == "detail") {
                // Detail normals of wind-blown crust: red and green the surface's slope
                // along X and Z, blue the crust's own height for broader variation.
                auto h = [](int hx, int hy) {
                    // Adding kSize before the modulo makes the neighbour at -1 read column 127, so
                    // slopes stay continuous across the tile's edge.
                    int wx = (hx + kSize) % kSize, wy = (hy + kSize) % kSize;
                    return Fbm(wx, wy, 31) + 0.35f * Fbm(wx * 4 % kSize, wy * 4 % kSize, 41);
                };
                float dx = h(sx + 1, sy) - h(sx - 1, sy), dy = h(sx, sy + 1) - h(sx, sy - 1);
                // Level ground encodes as 0.5; a height difference of 0.1 gives 0.8.
                r = 0.5f + std::fmax(-0.5f, std::fmin(0.5f, dx * 3.0f));
                g = 0.5f + std::fmax(-0.5f, std::fmin(0.5f, dy * 3.0f));
                b = Fbm(sx, sy, 53);
            }
            std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::fmax(0.0f, std::fmin(r, 1.0f)) * 255);
            p[1] = static_cast<std::uint8_t>(std::fmax(0.0f, std::fmin(g, 1.0f)) * 255);
            p[2] = static_cast<std::uint8_t>(std::fmax(0.0f, std::fmin(b, 1.0f)) * 255);
        }
    return px;
}

void TextureBank::Init() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize,
                 static_cast<GLsizei>(kNames.size()), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        auto px = Generate(kNames[i], kSize);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), kSize, kSize, 1,
                        GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    // Mipmaps derive from level 0, so this must follow the last layer's upload.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace drav::render
