/*
 * Works out the ground's height as a function of x and z, then samples it into one grid that
 * collision, placement and drawing share. GroundHeight takes the hills, edge mountains and river
 * valley of NaturalHeight, pulls them towards each flat place and lastly towards the bridge's
 * ends. The LevelGround constructor fills the grid from it; afterwards At and NormalAt read the
 * grid, and BuildTerrain gives it whole to one collider and cuts it into tiles for drawing. The
 * noise keeps no random state, so a point has the same height on each run.
 */
#include "content/level/level_terrain.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

namespace drav::content::level {

namespace {

// Marks a flat place that takes the natural height at its own centre. NaN equals nothing, itself
// included, so it has to be tested with std::isnan.
constexpr float kNatural = std::numeric_limits<float>::quiet_NaN();

// Level ground for every place the builders put something on; the heights of the camp
// and the checkpoint are those the start and the saved game put the player at.
constexpr float kCampGround = kPlayerStart.y - kPlayerStandHeight;
constexpr float kBridgeApproach = kBridgeDeckHeight - 0.15f;

const FlatGround kFlats[] = {
    {{kPlayerStart.x, kPlayerStart.z}, 70, 120, kCampGround},
    {kGenerators[0], 22, 50, kNatural},
    {kGenerators[1], 22, 50, kNatural},
    {kGenerators[2], 22, 50, kNatural},
    {kGenerators[3], 22, 50, kNatural},
    {kGate352, 30, 60, kNatural},
    {{kCheckpoint.x, kCheckpoint.z}, 16, 50, kCheckpoint.y - kPlayerStandHeight},
    {kGate354, 30, 60, kNatural},
    {kRadioPoint, 45, 80, kNatural},
    {kHelicopterPad, 30, 60, kNatural},
};

// Value noise on an integer lattice, smoothly interpolated.
float Lattice(int x, int z) {
    // Unsigned, because the products overflow and negative coordinates occur: unsigned wrapping is
    // defined, signed overflow is not.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float ValueNoise(float x, float z) {
    // floor, not a plain cast, which rounds towards zero: x = -0.25 belongs to cell -1 at 0.75 of
    // its width, not to cell 0 at -0.25.
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float tx = x - static_cast<float>(x0), tz = z - static_cast<float>(z0);
    // The curve is level at 0 and 1, so slopes meet without a crease at the cell borders.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = Lattice(x0, z0) + (Lattice(x0 + 1, z0) - Lattice(x0, z0)) * tx;
    float b = Lattice(x0, z0 + 1) + (Lattice(x0 + 1, z0 + 1) - Lattice(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

// Four octaves, in [0, 1].
float Hills(float x, float z, float wavelength) {
    float n = 0, amp = 0.5f, total = 0, f = 1 / wavelength;
    for (int o = 0; o < 4; ++o, amp *= 0.5f, f *= 2.03f) {
        n += amp * ValueNoise(x * f + 17.0f * static_cast<float>(o),
                              z * f - 31.0f * static_cast<float>(o));
        total += amp;
    }
    // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that sum restores
    // the full range.
    return n / total;
}

float SmoothStep(float edge0, float edge1, float v) {
    // The edges may be given in falling order, but must differ. SmoothStep(220, 0, 55) gives t =
    // 0.75 and returns about 0.84.
    float t = Mathf::Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// The hills, the mountains along the edge and the river's valley, before the places.
float NaturalHeight(float x, float z) {
    // Between -9 and 21 before the mountains are added.
    float h = 6 + (Hills(x, z, 260) - 0.5f) * 30;
    float edge = std::min({x - kMapMin, kMapMax - x, z - kMapMin, kMapMax - z});
    float rim = SmoothStep(220, 0, edge);
    h += rim * rim * (90 + 80 * Hills(x + 911, z - 377, 140));
    // The valley: the banks come down to the water, the bed lies well below it.
    float d = std::fabs(x - RiverX(z));
    float bank = SmoothStep(kRiverHalfWidth - 8, kRiverHalfWidth + 70, d);
    float bed = kWaterLevel - 5.5f;
    float shore = kWaterLevel + 1.2f;
    float low = d < kRiverHalfWidth
                    ? Mathf::Lerp(bed, kWaterLevel - 0.8f, SmoothStep(0, kRiverHalfWidth, d))
                    : shore;
    // The max lifts hollows to the shore's height, so natural ground beyond the bank never dips
    // below the water.
    return Mathf::Lerp(low, std::max(h, shore), bank);
}

}  // namespace

float RiverX(float z) {
    // At kBridgeZ the first sine is zero and the other two terms cancel, so the river crosses the
    // bridge's line at x = 2400.
    return 2400 + 70 * std::sin((z - kBridgeZ) / 520.0f) + 25 * std::sin(z / 190.0f + 1.3f) -
           25 * std::sin(kBridgeZ / 190.0f + 1.3f);
}

std::span<const FlatGround> FlatPlaces() { return kFlats; }

float GroundHeight(float x, float z) {
    // The height each level place is kept at, worked out once.
    static const std::array<float, std::size(kFlats)> levels = [] {
        std::array<float, std::size(kFlats)> out{};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const FlatGround& f = kFlats[i];
            // NaturalHeight, not GroundHeight: calling the latter here would re-enter the
            // initialisation of this same static.
            out[i] = std::isnan(f.height) ? NaturalHeight(f.centre.x, f.centre.y) : f.height;
        }
        return out;
    }();
    float h = NaturalHeight(x, z);
    for (std::size_t i = 0; i < std::size(kFlats); ++i) {
        const FlatGround& f = kFlats[i];
        float level = levels[i];
        float d = Vector2::Distance({x, z}, f.centre);
        // Exactly level within the radius, untouched beyond radius + blend. With 30 and 60, a
        // point 60 away is mixed half and half. Where places overlap, the later entry in kFlats
        // has the last word.
        h = Mathf::Lerp(level, h, SmoothStep(f.radius, f.radius + f.blend, d));
    }
    // The two ends of the bridge meet the deck.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 end{RiverX(kBridgeZ) + side * (kBridgeHalfLength + 4), kBridgeZ};
        float d = Vector2::Distance({x, z}, end);
        h = Mathf::Lerp(kBridgeApproach, h, SmoothStep(10, 60, d));
    }
    return h;
}

LevelGround::LevelGround() {
    const float extent = kMapMax - kMapMin;
    field_ = HeightField::Flat(kGroundSamples, kGroundSamples, {extent, 0, extent});
    // Rows are independent: a few threads share them.
    std::atomic<int> nextRow{0};
    auto rows = [&] {
        // fetch_add gives each row to one thread, so no two threads write the same sample and no
        // lock is needed.
        for (int z; (z = nextRow.fetch_add(1)) < kGroundSamples;)
            for (int x = 0; x < kGroundSamples; ++x)
                field_.At(x, z) = GroundHeight(kMapMin + static_cast<float>(x) * kGroundSpacing,
                                               kMapMin + static_cast<float>(z) * kGroundSpacing);
    };
    GroundHeight(0, 0);  // the level places' heights, before the threads read them
    // hardware_concurrency may return 0, which counts as 1 and leaves no helpers; with 8 there are
    // 3.
    unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < helpers; ++i) pool.emplace_back(rows);
    // This thread takes rows too, so the grid gets filled even without helpers.
    rows();
    for (std::thread& t : pool) t.join();
}

const LevelGround& LevelGround::Shared() {
    // Built on the first call; a thread that calls meanwhile waits until it is complete.
    static const LevelGround ground;
    return ground;
}

float LevelGround::At(float x, float z) const {
    // The collider's triangles, so that things stand exactly where the player walks.
    return TerrainHeightAt(field_.heights, kGroundSamples, kGroundSamples, kGroundSpacing,
                           x - kMapMin, z - kMapMin);
}

Vector3 LevelGround::NormalAt(float x, float z) const {
    return field_.SampleNormal(x - kMapMin, z - kMapMin);
}

GameObject& BuildTerrain(Scene& scene, const LevelGround& ground) {
    GameObject& land = scene.CreateObject("Terrain_Land");
    land.transform().SetPosition({kMapMin, 0, kMapMin});
    land.AddComponent<TerrainCollider>().SetHeights(kGroundSamples, kGroundSamples, kGroundSpacing,
                                                    ground.field().heights);

    const HeightField& all = ground.field();
    const int cells = kGroundSamples - 1;
    for (int tz = 0; tz * kTileCells < cells; ++tz)
        for (int tx = 0; tx * kTileCells < cells; ++tx) {
            int x0 = tx * kTileCells, z0 = tz * kTileCells;
            // The last tile in a row or column takes what is left: 100 cells in tiles of 64 would
            // give 64 and 36.
            int nx = std::min(kTileCells, cells - x0), nz = std::min(kTileCells, cells - z0);
            // One sample more than cells, so neighbouring tiles repeat their common edge and no
            // gap opens between them.
            HeightField tile = HeightField::Flat(nx + 1, nz + 1,
                                                 {static_cast<float>(nx) * kGroundSpacing, 0,
                                                  static_cast<float>(nz) * kGroundSpacing});
            for (int z = 0; z <= nz; ++z)
                for (int x = 0; x <= nx; ++x) tile.At(x, z) = all.At(x0 + x, z0 + z);
            GameObject& piece = scene.CreateObject("Terrain_Tile", &land);
            piece.transform().SetLocalPosition({static_cast<float>(x0) * kGroundSpacing, 0,
                                                static_cast<float>(z0) * kGroundSpacing});
            auto& surface = piece.AddComponent<MeshRenderer>();
            surface.SetHeightField(std::move(tile));
            surface.color = {0.95f, 0.97f, 1.0f};
            surface.texture = "terrain";
            surface.castShadows = false;
        }
    return land;
}

}  // namespace drav::content::level
