#pragma once

#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <vector>

namespace drav {

/// Builds a generated mesh out of shapes, each in the colour last chosen, so a whole
/// model (a pine with its snow, a rifle with its magazine) is one mesh and one draw.
/// Every triangle is turned to face along its vertices' normals, so shapes need not care
/// about winding. Shapes are placed by `at` and turned by `turn` about their own centre.
class MeshBuilder {
  public:
    /// The colour of the shapes that follow; `glow` is the share that shines by itself.
    MeshBuilder& Paint(Color c, float glow = 0);

    /// A box of `size` centred on `at`, flat shaded.
    void Box(Vector3 at, Vector3 size, Quaternion turn = Quaternion::identity());
    /// A round or many-sided frustum standing on `at` along its local Y: `r0` wide at the
    /// foot, `r1` at the top (0: a cone), `height` tall, with caps; flat sides when `sides`
    /// is small, smooth ones when `smooth`.
    void Frustum(Vector3 at, float r0, float r1, float height, int sides, bool smooth = true,
                 Quaternion turn = Quaternion::identity());
    /// An ellipsoid of half-axes `radii` centred on `at`.
    void Ellipsoid(Vector3 at, Vector3 radii, int rings, int segments,
                   Quaternion turn = Quaternion::identity());
    /// A smooth tube through rings: centre, and half-widths across (X) and deep (Z), each
    /// ring level in the shape's frame; closed at both ends. For limbs, bodies, barrels.
    struct Ring {
        Vector3 centre;
        float width;
        float depth;
    };
    void Loft(const std::vector<Ring>& rings, int sides, Quaternion turn = Quaternion::identity(),
              Vector3 at = {});
    /// A triangle and a quad (corners in order round the edge), flat shaded, two-sided
    /// when asked.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, bool twoSided = false);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool twoSided = false);

    /// Moves every vertex added since `from` by `f(position, normal)`, for noise and bends;
    /// normals are recomputed from the faces afterwards when `renormal`.
    template <class F>
    void Displace(std::size_t from, F f, bool renormal = true) {
        for (std::size_t i = from; i < mesh_.positions.size(); ++i)
            mesh_.positions[i] = f(mesh_.positions[i], mesh_.normals[i]);
        if (renormal) Renormal(from);
    }
    /// Recolours the vertices added since `from` by `f(position, normal, colour)`.
    template <class F>
    void Recolour(std::size_t from, F f) {
        for (std::size_t i = from; i < mesh_.positions.size(); ++i)
            mesh_.colors[i] = f(mesh_.positions[i], mesh_.normals[i], mesh_.colors[i]);
    }
    /// Replaces the normals of the vertices added since `from` by `f(position, normal)`,
    /// keeping the triangles as they are: flat cards shaded as if they were round.
    template <class F>
    void Reshade(std::size_t from, F f) {
        for (std::size_t i = from; i < mesh_.positions.size(); ++i)
            mesh_.normals[i] = f(mesh_.positions[i], mesh_.normals[i]).normalized();
    }
    std::size_t vertexCount() const { return mesh_.positions.size(); }

    /// The mesh so far, with its bounds.
    MeshData Build() const;

  private:
    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv = {});
    void Face(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Renormal(std::size_t from);
    MeshData mesh_;
    Color paint_{1, 1, 1, 0};  // white, not glowing
};

}  // namespace drav
