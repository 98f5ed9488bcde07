#pragma once

#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"

#include <memory>

namespace drav::content::meshes {

// Shapes the buildings' models share: beams and rods between two points, lumps of snow,
// weathering, and small repeatable variation between boards and bricks.

/// The model built so far, kept to be shared.
std::shared_ptr<const MeshData> Keep(const MeshBuilder& b);
/// `c` darkened or lightened by `k`, its glow kept.
Color Scaled(Color c, float k);
/// The same small number in [0, 1] for the same whole numbers.
float Hash(int i, int salt = 0);
/// A square beam of `thick` metres from `from` to `to`.
void Beam(MeshBuilder& b, Vector3 from, Vector3 to, float thick);
/// A round rod (a log, a pole, a rope) of radius `r` from `from` to `to`, `sides` sided.
void Rod(MeshBuilder& b, Vector3 from, Vector3 to, float r, int sides);
/// Rust and grime down the painted faces added since `from`: darker and browner toward the
/// bottom and in streaks under the top edge at `top`.
void Weather(MeshBuilder& b, std::size_t from, int seed, float top);
/// A lumpy layer of snow `thick` deep over the rectangle around `at` (X by Z).
void SnowCap(MeshBuilder& b, Vector3 at, float sizeX, float sizeZ, float thick, int seed);

}  // namespace drav::content::meshes
