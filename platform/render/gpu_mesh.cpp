#include "platform/render/gpu_mesh.h"

#include "platform/render/shaders.h"

#include <utility>
#include <vector>

namespace drav::render {

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    if (this != &o) {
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
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
}

void GpuMesh::Upload(const MeshData& mesh) {
    Release();
    if (mesh.indices.empty()) return;
    std::vector<float> v;
    constexpr std::size_t kFloats = 12;
    v.reserve(mesh.vertexCount() * kFloats);
    const bool tinted = mesh.colors.size() == mesh.vertexCount();
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions[i], n = mesh.normals[i];
        const Vector2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
        const Color c = tinted ? mesh.colors[i] : Color{1, 1, 1, 0};
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = kFloats * sizeof(float);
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
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = kAttribModel0; a <= kAttribMaterial; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
}

void GpuMesh::BindWithInstances(GLuint buffer, std::size_t offset) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kAttribModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(kAttribMaterial, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, material)));
}

}  // namespace drav::render
