#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace drav {

/// The file of baked tiles for one geometry hash. Each tile is one record with its own
/// checksum, appended as it is baked, so a level bakes once across runs and a torn or
/// damaged record costs only that tile. Records are padded so that tile data read back
/// stays aligned and can be handed to Detour in place.
class NavMeshCache {
  public:
    /// The cache file for `hash` in `directory`.
    static std::filesystem::path FileFor(const std::filesystem::path& directory,
                                         std::uint64_t hash);

    /// Reads every intact record of `file` made for `hash`. The buffer holds the file;
    /// `visit(tx, tz, data, size)` gets a pointer into it (size 0: a tile known empty).
    /// Damaged records are skipped with one diagnostic line. False when there is no usable file.
    static bool Load(const std::filesystem::path& file, std::uint64_t hash,
                     std::vector<unsigned char>& buffer,
                     const std::function<void(int, int, unsigned char*, int)>& visit);

    /// Appends one record (creating the file with its header first). False, with a
    /// diagnostic line, when the file cannot be written.
    static bool Append(const std::filesystem::path& file, std::uint64_t hash, int tx, int tz,
                       const unsigned char* data, int size);
};

/// A 64-bit checksum of a byte range.
std::uint64_t NavChecksum(const unsigned char* data, std::size_t size);

}  // namespace drav
