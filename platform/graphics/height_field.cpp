/*
 * Builds and samples a regular grid of terrain heights. SampleHeight finds the cell under a
 * position and blends its four corners, and SampleNormal takes its slopes from four such samples.
 */
#include "platform/graphics/height_field.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace drav {

HeightField HeightField::Flat(int resX, int resZ, Vector3 extent) {
    HeightField f;
    f.resolutionX = resX;
    f.resolutionZ = resZ;
    f.size = extent;
    f.heights.assign(static_cast<std::size_t>(std::max(resX, 0) * std::max(resZ, 0)), 0.0f);
    return f;
}

bool HeightField::isValid() const {
    // Two samples per axis make one cell and keep cellX and cellZ from dividing by zero.
    return resolutionX >= 2 && resolutionZ >= 2 && size.x > 0 && size.z > 0 &&
           heights.size() ==
               static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionZ);
}

float HeightField::SampleHeight(float x, float z) const {
    if (!isValid()) return 0;
    float gx = Mathf::Clamp(x / cellX(), 0.0f, static_cast<float>(resolutionX - 1));
    float gz = Mathf::Clamp(z / cellZ(), 0.0f, static_cast<float>(resolutionZ - 1));
    // The far edge belongs to the last cell, so x0 + 1 stays in range: with 5 samples, gx = 4
    // gives x0 = 3 and tx = 1.
    int x0 = std::min(static_cast<int>(gx), resolutionX - 2);
    int z0 = std::min(static_cast<int>(gz), resolutionZ - 2);
    float tx = gx - static_cast<float>(x0), tz = gz - static_cast<float>(z0);
    float a = At(x0, z0) + (At(x0 + 1, z0) - At(x0, z0)) * tx;
    float b = At(x0, z0 + 1) + (At(x0 + 1, z0 + 1) - At(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

Vector3 HeightField::SampleNormal(float x, float z) const {
    float dx = cellX(), dz = cellZ();
    float hl = SampleHeight(x - dx, z), hr = SampleHeight(x + dx, z);
    float hd = SampleHeight(x, z - dz), hu = SampleHeight(x, z + dz);
    // Ground rising 1 m per metre along X gives (-1, 1, 0) before normalising.
    return Vector3{(hl - hr) / (2 * dx), 1.0f, (hd - hu) / (2 * dz)}.normalized();
}

float HeightField::minHeight() const {
    return heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end());
}

float HeightField::maxHeight() const {
    return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

}  // namespace drav
