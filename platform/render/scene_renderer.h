#pragma once

#include "platform/graphics/mesh_data.h"
#include "platform/math/vector3.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/lod_chains.h"
#include "platform/render/particle_pass.h"
#include "platform/render/particle_visuals.h"
#include "platform/render/texture_bank.h"
#include "platform/render/transparent_queue.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drav {
class Camera;
class GraphicsWorld;
class Light;
class MeshRenderer;
struct HeightField;
}  // namespace drav

namespace drav::render {

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  ///< objects drawn (all cameras, shadow pass excluded)
    int shadowCasters = 0;
    int culled = 0;            ///< renderers skipped by mask, distance, size or frustum
    long triangles = 0;        ///< triangles sent to the views (sky and particles excluded)
    long shadowTriangles = 0;  ///< triangles sent into the sun's shadow map
};

/// Draws the 3D scene of a graphics world: per camera in depth order, into the camera's
/// rect of the target, a sky, a sun shadow map, every visible opaque mesh renderer (one
/// instanced draw per mesh), then the see-through ones back to front and the particles.
class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    /// Builds programs, meshes and textures; false with a reason when GL lacks something.
    bool Init(GlDialect dialect, std::string* error);
    /// Draws into the bound framebuffer of `width` × `height` pixels, with `particles`
    /// (may be null) as camera-facing pictures.
    void Render(GraphicsWorld& world, int width, int height, FrameStats& stats,
                const std::vector<ParticleVisuals::Particle>* particles = nullptr);
    /// Draws each pass once, out of sight, into targets like the frame's own: a driver
    /// finishes a program for the state it is first drawn with, and this keeps that work
    /// out of the first frame of a level. Leaves the default framebuffer bound.
    void WarmUp();
    /// Makes the simpler forms of generated meshes on a worker, drawing them in full
    /// meanwhile, instead of at once when first met.
    void SetBackgroundLods(bool background) { lods_.SetBackground(background); }

  private:
    struct Batch {
        const GpuMesh* mesh = nullptr;
        const MeshData* source = nullptr;  // the CPU copy, for merging; null for terrain
        std::vector<InstanceData> visible;
        std::vector<InstanceData> casters;
        std::size_t visibleOffset = 0, castersOffset = 0;
    };
    struct TerrainEntry {
        GpuMesh mesh;
        std::uint64_t version = 0;
        int lastUsed = 0;
    };
    struct StepError {
        float metres = 0;  // how far the surface at a step strays from the samples
        std::uint64_t version = 0;
        int lastUsed = 0;
    };
    // A generated mesh on the GPU; the CPU copy is kept alive with it, so that its address
    // stays its name for as long as the entry lives.
    struct CustomEntry {
        std::shared_ptr<const MeshData> source;
        GpuMesh mesh;
        int lastUsed = 0;
        int batch = -1;  // this pass's batch, or −1
        int batchFrame = -1;
    };
    /// The mesh of a terrain tile at the coarsest step, up to four times the quality
    /// level's, that strays less than the level allows when seen from `dist` metres.
    const GpuMesh* TerrainMesh(const HeightField& field, std::uint64_t version, int baseStep,
                               float dist, float sizeScale, float allowed);
    /// The batch of a generated mesh in this camera's pass, made on first use.
    Batch& CustomBatch(const std::shared_ptr<const MeshData>& mesh);
    void EnsureShadowMap(int size);
    /// Puts the instances of `batches` into the instance buffer of the `view`-th camera
    /// drawn this frame, setting each batch's offsets; returns the buffer.
    GLuint Upload(std::vector<Batch*>& batches, bool withCasters, std::size_t view);
    /// Bakes the copies of meshes that have only a few in view into one mesh per pass.
    void MergeSmallBatches(std::vector<Batch*>& used, bool withCasters, std::size_t view);
    glm::mat4 SunMatrix(const Camera& cam, glm::vec3 sunDir, float distance, int mapSize) const;
    void SetPointLights(std::vector<const Light*>& points, Vector3 eye);
    void DrawSky(const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor,
                 FrameStats& stats);

    GlProgram scene_, shadow_, sky_;
    std::array<GpuMesh, 10> primitives_;  // five kinds in full detail, then the same coarse
    std::array<MeshData, 10> primitiveData_;
    // The merged copies of one camera's pass, drawn (and cast) as one mesh. The copies it
    // was baked from are kept: a pass that brings the same copies again draws the mesh
    // already on the GPU, and one where a few of them moved rewrites only their vertices.
    struct Copy {
        const MeshData* source;
        InstanceData instance;
    };
    struct Merged {
        GpuMesh mesh;
        Batch batch;
        std::vector<Copy> bakedFrom, wanted;
        std::vector<std::size_t> starts;  // where each baked copy's vertices begin (floats)
        bool Bake(std::vector<float>& vertices, std::vector<std::uint32_t>& indices);
    };
    struct MergedView {
        Merged drawn, cast;
    };
    std::vector<std::unique_ptr<MergedView>> merged_;  // by camera, in drawing order
    std::vector<float> mergeVertices_;
    std::vector<std::uint32_t> mergeIndices_;
    std::map<std::pair<const HeightField*, int>, TerrainEntry> terrain_;  // by field and step
    std::map<std::pair<const HeightField*, int>, StepError> terrainErrors_;
    std::map<const MeshData*, CustomEntry> custom_;
    LodChains lods_;
    int pass_ = 0;  // counts camera passes, so batch slots of an earlier pass are not reused
    TextureBank textures_;
    TransparentQueue transparent_;
    ParticlePass particlePass_;
    // One instance buffer per camera in drawing order, with a copy of what it holds.
    struct InstanceStore {
        GLuint buffer = 0;
        std::vector<InstanceData> sent;
    };
    std::vector<InstanceStore> instances_;
    std::vector<InstanceData> instanceScratch_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    GLuint emptyVao_ = 0;
    int frame_ = 0;
    std::vector<Batch> batches_;  // one per primitive mesh, then per terrain and generated mesh
    std::vector<const MeshRenderer*> near_;  // renderers of the cells in view
};

}  // namespace drav::render
