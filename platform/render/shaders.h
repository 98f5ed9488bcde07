#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drav::render {

/// Which GLSL the shaders are compiled as: desktop OpenGL 3.3 core or OpenGL ES 3.0.
enum class GlDialect { Desktop330, Gles300 };

/// One shader program's vertex and fragment bodies, written in the common subset of
/// GLSL 3.30 and GLSL ES 3.00; the version line and precisions are prepended.
struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

/// The renderer's programs: lit scene, shadow depth, sky, and the 2D canvas.
const ShaderSource& SceneShader();
const ShaderSource& ShadowShader();
const ShaderSource& SkyShader();
const ShaderSource& CanvasShader();
std::vector<ShaderSource> AllShaders();

/// A full shader text for a dialect: version line, precisions, then the body.
std::string ComposeShader(std::string_view body, GlDialect dialect);

/// Vertex attribute slots shared by the meshes and the programs.
enum AttribSlot : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribModel0 = 3,    ///< 3..6: per-instance model matrix columns
    kAttribColor = 7,     ///< per-instance colour
    kAttribMaterial = 8,  ///< per-instance texture layer, shadow receiving, texture offset
    kAttribTint = 9       ///< per-vertex colour: tint, and in alpha how much it glows
};

}  // namespace drav::render
