#pragma once

#include "platform/graphics/mesh_data.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drav::render {

/// Per-instance data of an instanced scene draw, as laid out in the instance buffer.
struct InstanceData {
    float model[16];  ///< column-major local-to-world matrix
    float color[4];
    float
        material[4];  ///< texture layer + 1 (0 = none), receives shadows (0/1), texture offset u, v
};

/// A mesh in GPU buffers with its vertex array. Needs a current GL context.
class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& mesh);
    /// Vertices in the GPU layout (position, normal, uv, tint: 12 floats each) and their
    /// triangles; reuses the buffers, so a mesh rebuilt every frame costs no new objects.
    void UploadVertices(const std::vector<float>& vertices,
                        const std::vector<std::uint32_t>& indices);
    /// Rewrites `count` floats of the vertex buffer from float `first` on (a part of the
    /// vertices last given to UploadVertices); the triangles stay as they are.
    void UpdateVertices(std::size_t first, const float* data, std::size_t count);
    /// Appends `mesh` to `vertices` and `indices` in the GPU layout, moved by the
    /// column-major `model` matrix and tinted by `colour`.
    static void AppendTransformed(const MeshData& mesh, const float* model, const float* colour,
                                  std::vector<float>& vertices,
                                  std::vector<std::uint32_t>& indices);
    /// Writes the vertices of `mesh` in the GPU layout to `out` (vertexCount × kVertexFloats
    /// floats), moved by `model` and tinted by `colour`, as AppendTransformed does.
    static void TransformVertices(const MeshData& mesh, const float* model, const float* colour,
                                  float* out);
    /// Whether `model` mirrors what it moves (its triangles then wind the other way).
    static bool Mirrors(const float* model);
    static constexpr std::size_t kVertexFloats = 12;
    bool empty() const { return indexCount_ == 0; }
    GLsizei indexCount() const { return indexCount_; }
    /// Binds the vertex array and points the instance attributes at `buffer` from `offset`.
    void BindWithInstances(GLuint buffer, std::size_t offset) const;

  private:
    void Release();
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace drav::render
