/*
 * Keeps a triangle mesh in a vertex and an index buffer, ready for instanced drawing. Mesh data is
 * interleaved into 12 floats per vertex, either as it is or moved by a matrix so that several
 * meshes can be merged into one array, and UploadVertices sends the result to GL. The vertex array
 * is set up on the first upload after creation or release. BindWithInstances must then run before
 * a draw, to point the per-instance attributes at the caller's buffer.
 */
#include "platform/render/gpu_mesh.h"

#include "platform/render/shaders.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace drav::render {

GpuMesh::~GpuMesh() { Release(); }

// The handles start at 0 by their initialisers, so the Release inside the assignment finds nothing
// to delete.
GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    if (this != &o) {
        // Releasing first leaves zeros here, so the swaps hand zeros to the source and its
        // destructor deletes nothing.
        Release();
        std::swap(vao_, o.vao_);
        std::swap(vbo_, o.vbo_);
        std::swap(ibo_, o.ibo_);
        std::swap(indexCount_, o.indexCount_);
    }
    return *this;
}

void GpuMesh::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    // Zero handles make a second Release harmless and tell UploadVertices to create new objects.
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
}

void GpuMesh::Upload(const MeshData& mesh) {
    // Starting from nothing makes UploadVertices treat the mesh as fresh and pick the static usage
    // hint.
    Release();
    if (mesh.indices.empty()) return;
    std::vector<float> v;
    v.reserve(mesh.vertexCount() * kVertexFloats);
    // Colours count only when there is one for each vertex; otherwise all vertices get white with
    // alpha 0.
    const bool tinted = mesh.colors.size() == mesh.vertexCount();
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions[i], n = mesh.normals[i];
        const Vector2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
        const Color c = tinted ? mesh.colors[i] : Color{1, 1, 1, 0};
        // This order has to match the attribute offsets in UploadVertices: position at float 0,
        // normal at 3, uv at 6, tint at 8.
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    UploadVertices(v, mesh.indices);
}

void GpuMesh::TransformVertices(const MeshData& mesh, const float* m, const float* colour,
                                float* out) {
    const bool tinted = mesh.colors.size() == mesh.vertexCount();
    // Normals go through the inverse transpose of rotation × scale: divide by scale².
    float s2[3];
    // The squared length of a matrix column is the squared scale of that axis. The lower bound
    // keeps an axis scaled to 0 from causing a division by zero.
    for (int c = 0; c < 3; ++c)
        s2[c] = std::max(
            m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2],
            1e-12f);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i, out += kVertexFloats) {
        const Vector3 p = mesh.positions[i], n = mesh.normals[i];
        float wn[3];
        for (int r = 0; r < 3; ++r) {
            out[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
            // With scale (2, 1, 1), normal (1, 1, 0) becomes (2 · 1 / 4, 1, 0) = (0.5, 1, 0),
            // which stays perpendicular to the stretched surface. This relies on perpendicular
            // columns.
            wn[r] = m[r] * n.x / s2[0] + m[4 + r] * n.y / s2[1] + m[8 + r] * n.z / s2[2];
        }
        float len = std::sqrt(wn[0] * wn[0] + wn[1] * wn[1] + wn[2] * wn[2]);
        // A zero normal stays zero instead of turning into NaN.
        if (len > 0)
            for (float& x : wn) x /= len;
        const Vector2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
        const Color c = tinted ? mesh.colors[i] : Color{1, 1, 1, 0};
        out[3] = wn[0];
        out[4] = wn[1];
        out[5] = wn[2];
        out[6] = t.x;
        out[7] = t.y;
        // The colour scales only red, green and blue; the vertex alpha passes through unchanged.
        out[8] = c.r * colour[0];
        out[9] = c.g * colour[1];
        out[10] = c.b * colour[2];
        out[11] = c.a;
    }
}

bool GpuMesh::Mirrors(const float* m) {
    // The sign of the upper 3 × 3 determinant decides: scale (-1, 1, 1) gives -1 and mirrors,
    // while (-1, -1, 1) gives 1 and is just a half turn.
    float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                m[8] * (m[1] * m[6] - m[5] * m[2]);
    return det < 0;
}

void GpuMesh::AppendTransformed(const MeshData& mesh, const float* m, const float* colour,
                                std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    const std::size_t first = vertices.size();
    // Turns the float count into a vertex number: 36 floats already present give base 3, so index
    // 0 of this mesh becomes 3. The array must therefore hold whole vertices on entry.
    const auto base = static_cast<std::uint32_t>(first / kVertexFloats);
    vertices.resize(first + mesh.vertexCount() * kVertexFloats);
    // The pointer is taken after the resize, which may have moved the storage.
    TransformVertices(mesh, m, colour, vertices.data() + first);
    // A mirrored copy turns its triangles inside out: wind them back.
    const bool mirrored = Mirrors(m);
    // Adding 2 to t, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping around; leftover indices that form no full triangle are dropped.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

void GpuMesh::UploadVertices(const std::vector<float>& v, const std::vector<std::uint32_t>& idx) {
    // The buffers stay allocated for a later upload; the zero count alone makes the mesh empty.
    if (idx.empty()) {
        indexCount_ = 0;
        return;
    }
    // A second upload into the same objects suggests data that changes often, hence the stream
    // hint below.
    const bool fresh = vao_ == 0;
    if (fresh) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 fresh ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    // The vertex array remembers this index buffer binding, so it must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 fresh ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    if (fresh) {
        constexpr GLsizei stride = kVertexFloats * sizeof(float);
        glEnableVertexAttribArray(kAttribPosition);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kAttribNormal);
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(kAttribUv);
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(kAttribTint);
        glVertexAttribPointer(kAttribTint, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(8 * sizeof(float)));
        // These attributes advance once per instance instead of per vertex. The loop needs the
        // locations from the first model column to the material to be consecutive and all
        // per-instance.
        for (GLuint a = kAttribModel0; a <= kAttribMaterial; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    // Unbinding keeps a later index buffer binding elsewhere from replacing the one stored in this
    // vertex array.
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(idx.size());
}

void GpuMesh::UpdateVertices(std::size_t first, const float* data, std::size_t count) {
    if (!vbo_ || count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Offsets are counted in floats, not vertices: vertex 5 starts at float 60, which is byte 240.
    // The range must lie within the last upload.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(float)),
                    static_cast<GLsizeiptr>(count * sizeof(float)), data);
}

void GpuMesh::BindWithInstances(GLuint buffer, std::size_t offset) const {
    // Left bound on return, so the caller can draw straight away.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    // A matrix attribute takes four locations, one for each column, 16 bytes apart. One instance
    // is 24 floats or 96 bytes, so a batch starting at instance 10 of a tightly packed buffer has
    // offset 960.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kAttribModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(kAttribMaterial, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, material)));
}

}  // namespace drav::render
