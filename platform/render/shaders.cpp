/*
 * Holds the GLSL for most of the renderer's passes as vertex and fragment bodies, and turns a body
 * into text a driver can compile. Each accessor pairs two bodies under a name; ComposeShader then
 * puts the dialect's header and the shared fog and tone curves in front of one body, so a program
 * needs one call per stage. The attribute numbers in the bodies must match AttribSlot by hand,
 * because GLSL cannot see that enum. A pair's outputs and inputs must agree in name and type, or
 * the program will not link.
 */
#include "platform/render/shaders.h"

#include "platform/render/particle_pass.h"

namespace drav::render {

namespace {

// Shared by every stage: the fog curve of RenderSettings::FogFactor, and the film curve
// that maps the lit scene to the screen (bright snow rolls off instead of clipping, the
// shadows keep their detail).
constexpr std::string_view kCommon = R"(
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform float uExposure;
vec3 ToneMap(vec3 c) {
    c *= uExposure;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}
float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0);
    if (uFog.x < 2.5) return clamp(exp(-uFog.y * d), 0.0, 1.0);
    float k = uFog.y * d;
    return clamp(exp(-k * k), 0.0, 1.0);
}
)";

// Lit, fogged, shadowed scene geometry. Instanced: the model matrix, colour and material
// come per instance so one draw covers every object sharing a mesh.
constexpr std::string_view kSceneVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iMaterial;
layout(location = 9) in vec4 aTint;

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
uniform int uPixelFog;

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vMaterial;
out vec4 vShadowPos;
out float vFog;
out vec4 vTint;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of rotation × scale without a matrix inverse: divide by scale².
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                       dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorldPos = world.xyz;
    vColor = iColor;
    vTint = aTint;
    vMaterial = iMaterial;
    vShadowPos = uShadowMatrix * world;
    vFog = uPixelFog == 1 ? 1.0 : FogFactor(length(world.xyz - uCameraPos));
    gl_Position = uViewProj * world;
}
)";

constexpr std::string_view kSceneFs = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vMaterial;
in vec4 vShadowPos;
in float vFog;
in vec4 vTint;

uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;        // 0 none, 1 hard, 2 filtered
uniform float uShadowTexel;
uniform vec3 uSunDir;           // direction the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;          // light from the sky; the ground bounces a dimmer share
uniform int uSpotCount;
uniform vec4 uSpotPosRange[4];  // position, range
uniform vec4 uSpotDirCos[4];    // direction, cosine of the half angle
uniform vec3 uSpotColor[4];
uniform int uPointCount;
uniform vec4 uPointPosRange[8]; // position, range
uniform vec3 uPointColor[8];
uniform vec4 uTerrainLayers;    // texture layers of snow, rock, ice and the detail normals
uniform vec3 uCameraPos;
uniform int uPixelFog;
uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

float SunVisibility(vec3 n) {
    if (uShadowMode == 0 || vMaterial.y < 0.5) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.0 * (1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0)));
    p.z -= bias;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    return sum / 9.0;
}

vec3 Layer(vec2 uv, float layer) { return texture(uTextures, vec3(uv, layer)).rgb; }

// The ground: wind-packed snow on the flats, bare rock where the slope is too steep for
// snow to lie, blue ice low by the river; detail normals give the snow its crust.
vec3 Terrain(inout vec3 n) {
    vec2 p = vWorldPos.xz;
    vec3 d = Layer(p * 0.35, uTerrainLayers.w) * 2.0 - 1.0;
    vec3 dFar = Layer(p * 0.045, uTerrainLayers.w) * 2.0 - 1.0;
    float slope = 1.0 - n.y;
    float drift = Layer(p * 0.004, uTerrainLayers.w).b;  // broad drifts break the flat tone
    float rock = smoothstep(0.2, 0.34, slope + (drift - 0.5) * 0.12);
    float ice = (1.0 - smoothstep(-2.2, -0.6, vWorldPos.y)) * (1.0 - rock);
    vec3 snow = Layer(p * 0.25, uTerrainLayers.x) * mix(vec3(0.9, 0.93, 1.0), vec3(1.0), drift);
    vec3 stone = Layer(p * 0.12, uTerrainLayers.y);
    vec3 frozen = Layer(p * 0.08, uTerrainLayers.z);
    vec3 albedo = mix(mix(snow, stone, rock), frozen, ice);
    vec3 bump = mix(d * 0.3 + dFar * 0.25, d * 1.0, rock) * (1.0 - ice * 0.7);
    n = normalize(n + vec3(bump.x, 0.0, bump.y));
    return albedo;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor * vec4(vTint.rgb, 1.0);
    float glow = vTint.a;
    if (vMaterial.x < -0.5) {
        base.rgb *= Terrain(n);
    } else if (vMaterial.x > 0.5) {
        // World-space projection along the dominant normal axis: textures keep their
        // scale on any object size, so scaled boxes need no per-object coordinates.
        vec3 a = abs(n);
        vec2 uv = a.y > a.x && a.y > a.z ? vWorldPos.xz : (a.x > a.z ? vWorldPos.zy : vWorldPos.xy);
        base *= texture(uTextures, vec3(uv * 0.5 + vMaterial.zw, vMaterial.x - 1.0));
    }
    // Hemisphere ambient: the overcast sky above, the snow's dimmer bounce below.
    vec3 light = mix(uAmbient * vec3(0.6, 0.58, 0.6), uAmbient, n.y * 0.5 + 0.5);
    float lambert = max(dot(n, -uSunDir), 0.0);
    light += uSunColor * lambert * SunVisibility(n);
    for (int i = 0; i < 4; ++i) {
        if (i >= uSpotCount) break;
        vec3 toLight = uSpotPosRange[i].xyz - vWorldPos;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 0.0001);
        float fall = clamp(1.0 - dist / uSpotPosRange[i].w, 0.0, 1.0);
        float cone = smoothstep(uSpotDirCos[i].w, mix(uSpotDirCos[i].w, 1.0, 0.25),
                                dot(-l, uSpotDirCos[i].xyz));
        light += uSpotColor[i] * max(dot(n, l), 0.0) * fall * fall * cone;
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(toLight);
        float fall = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        // Wrapped: a lamp's glow reaches a little round the sides it does not face.
        float wrap = clamp((dot(n, toLight / max(dist, 0.0001)) + 0.3) / 1.3, 0.0, 1.0);
        light += uPointColor[i] * wrap * fall * fall;
    }
    vec3 colour = mix(base.rgb * light, base.rgb * 1.8, glow);
    float fog = uPixelFog == 1 ? FogFactor(length(vWorldPos - uCameraPos)) : vFog;
    // Glowing things shine through the haze a little longer.
    fog = mix(fog, sqrt(fog), glow);
    fragColor = vec4(ToneMap(mix(uFogColor, colour, fog)), clamp(vColor.a, 0.0, 1.0));
}
)";

// Repeats the scene shader's model transform from the same attribute slots, so one instance layout
// serves both and the shadow lies where the object does. Positions leave here in clip space, -1 to
// 1, while the scene shader reads vShadowPos / w as texture coordinates, 0 to 1. uShadowMatrix
// must therefore add a halving and a shift to the matrix used here.
constexpr std::string_view kShadowVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kShadowFs = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle at the far plane; the view ray picks a horizon-to-zenith
// gradient and a sun disc.
constexpr std::string_view kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient follows sqrt(up), so the zenith colour comes in fast: at up = 0.25 it is already
// half the mix. Rays below the horizon clamp to the horizon colour. The max with 0 matters because
// pow is undefined for a negative base. The low band fades with (1 - up) squared, to a quarter at
// up = 0.5.
constexpr std::string_view kSkyFs = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(up));
    float s = max(dot(d, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 600.0) * 1.5 + pow(s, 12.0) * 0.12);
    // The warm band along the horizon on the sun's side.
    c += uSunColor * pow(s, 3.0) * 0.22 * (1.0 - up) * (1.0 - up);
    fragColor = vec4(ToneMap(c), 1.0);
}
)";

// The 2D canvas: pixel positions, one atlas texture, vertex colours.
constexpr std::string_view kCanvasVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture only multiplies the vertex colour, so one program serves text, pictures and flat
// fills: glyphs are white with coverage in alpha, and a fill can point at the atlas's white block.
// The result skips ToneMap, so exposure does not change canvas colours, and rgb is not multiplied
// by alpha, which suits straight alpha blending.
constexpr std::string_view kCanvasFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uAtlas, vUv); }
)";

}  // namespace

// Built on the first call and kept until exit, so callers may hold the reference. The views point
// at string literals and therefore do not dangle.
const ShaderSource& SceneShader() {
    static const ShaderSource s{"scene", kSceneVs, kSceneFs};
    return s;
}
const ShaderSource& ShadowShader() {
    static const ShaderSource s{"shadow", kShadowVs, kShadowFs};
    return s;
}
const ShaderSource& SkyShader() {
    static const ShaderSource s{"sky", kSkyVs, kSkyFs};
    return s;
}
const ShaderSource& CanvasShader() {
    static const ShaderSource s{"canvas", kCanvasVs, kCanvasFs};
    return s;
}
// Copies the string views, not the texts. The list is written by hand, so a new program has to be
// added here before code that walks the list can see it.
std::vector<ShaderSource> AllShaders() {
    return {SceneShader(), ShadowShader(), SkyShader(), CanvasShader(), ParticleShader()};
}

// The version directive has to come first in the text, so a body must not carry its own. GLSL ES
// gives fragment shaders no default precision for floats, array samplers or shadow samplers and
// will not compile without these lines. Using highp in both stages also lets them share uniforms
// such as uFog, whose precision must match for linking.
std::string ComposeShader(std::string_view body, GlDialect dialect) {
    std::string out = dialect == GlDialect::Desktop330
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            "precision highp sampler2D;\nprecision highp sampler2DArray;\n"
                            "precision highp sampler2DShadow;\n";
    // The shared part precedes the body because GLSL needs a function declared before it is
    // called. Every stage gets it, even one that uses neither curve, so a body must not define
    // uFog, uExposure, ToneMap or FogFactor again.
    out += kCommon;
    out += body;
    return out;
}

}  // namespace drav::render
