#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace drav::render {

/// The named procedural surface textures in one texture array, so objects with different
/// textures still share a draw. Layer numbers start at 1; 0 means untextured.
class TextureBank {
  public:
    ~TextureBank();
    /// Generates and uploads every texture. Needs a current GL context.
    void Init();
    GLuint texture() const { return texture_; }
    /// The material name of the ground: snow, rock and ice blended by slope and height.
    static constexpr std::string_view kTerrain = "terrain";
    /// The layer + 1 of a texture name, −1 for the ground's blend, or 0 for an empty or
    /// unknown name.
    static int LayerOf(std::string_view name);
    /// The RGBA texels of a named texture, `size` × `size`.
    static std::vector<std::uint8_t> Generate(std::string_view name, int size);

  private:
    GLuint texture_ = 0;
};

}  // namespace drav::render
