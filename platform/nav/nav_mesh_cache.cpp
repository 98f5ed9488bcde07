/*
 * Keeps baked tiles in one binary file per geometry hash, so that a later run can load them. The
 * file is a header followed by padded records in the order they were appended, with integers in
 * the machine's own byte order. Append adds one record, and the header too when the file is empty;
 * Load walks the records and hands each sound tile to a callback. Checksums tell damaged records
 * from good ones.
 */
#include "platform/nav/nav_mesh_cache.h"

#include "platform/log/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace drav {

namespace {

constexpr char kMagic[8] = {'D', 'R', 'A', 'V', 'N', 'A', 'V', '1'};
constexpr std::uint32_t kRecordMagic = 0x454C4954;  // "TILE"
constexpr std::size_t kAlign = 16;

struct FileHeader {
    char magic[8];
    std::uint64_t hash;
};
struct RecordHeader {
    std::uint32_t magic;
    std::int32_t tx, tz;
    std::uint32_t size;      // tile bytes, 0 for a tile known to be empty
    std::uint64_t checksum;  // of the tile bytes
    std::uint64_t self;      // checksum of the fields above
};
static_assert(sizeof(FileHeader) % kAlign == 0 && sizeof(RecordHeader) % 8 == 0);

// Sums with self zeroed, so the result is the same before and after the sum is stored. The fields
// fill all 32 bytes, leaving no padding of unknown content to upset it.
std::uint64_t HeaderSum(const RecordHeader& r) {
    RecordHeader copy = r;
    copy.self = 0;
    return NavChecksum(reinterpret_cast<const unsigned char*>(&copy), sizeof(copy));
}

// Rounds up to a multiple of 16: 32 stays 32, 33 becomes 48.
std::size_t Padded(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

}  // namespace

// Takes eight bytes at a time, then the rest singly: 20 bytes make two words and four bytes. The
// size is mixed into the seed, and with size 0 data is never read, so it may be null.
std::uint64_t NavChecksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xCBF29CE484222325ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, data + i, 8);
        h = (h ^ v) * 0x100000001B3ull;
        // Multiplying carries changes only upwards; the shift brings high bits back down.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& directory,
                                            std::uint64_t hash) {
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return directory / name;
}

// The pointers given to visit lead into buffer, so the caller must keep it alive and unresized
// while tiles are in use. A tile appended twice is visited twice.
bool NavMeshCache::Load(const std::filesystem::path& file, std::uint64_t hash,
                        std::vector<unsigned char>& buffer,
                        const std::function<void(int, int, unsigned char*, int)>& visit) {
    std::error_code ec;
    auto length = std::filesystem::file_size(file, ec);
    if (ec) return false;
    if (length < sizeof(FileHeader)) {
        std::filesystem::remove(file, ec);  // a stub: start the file afresh
        return false;
    }
    // Read into a 16-byte aligned region of the buffer.
    buffer.assign(static_cast<std::size_t>(length) + kAlign, 0);
    // If the buffer starts 8 bytes past a boundary, base is 8; the outer remainder turns 16 into 0
    // when it is already aligned.
    std::size_t base = (kAlign - reinterpret_cast<std::uintptr_t>(buffer.data()) % kAlign) % kAlign;
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(buffer.data() + base),
                 static_cast<std::streamsize>(length))) {
        Log::Warn("navigation cache " + file.string() + " could not be read; tiles will be baked");
        return false;
    }
    unsigned char* p = buffer.data() + base;
    FileHeader header;
    std::memcpy(&header, p, sizeof(header));
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.hash != hash) {
        Log::Warn("navigation cache " + file.string() +
                  " is not a cache of this geometry; it is replaced");
        std::filesystem::remove(file, ec);
        return false;
    }
    std::size_t at = sizeof(FileHeader), bad = 0;
    while (at + sizeof(RecordHeader) <= length) {
        RecordHeader r;
        std::memcpy(&r, p + at, sizeof(r));
        // The header's own sum is tested before its size is used. In a 100-byte file, a record at
        // 16 claiming 60 bytes would end at 108 and is refused.
        if (r.magic != kRecordMagic || r.self != HeaderSum(r) || at + sizeof(r) + r.size > length) {
            // Torn or damaged: nothing after it can be trusted to line up. Cut the file
            // there so that tiles baked from now on are appended where they can be read.
            ++bad;
            std::filesystem::resize_file(file, at, ec);
            break;
        }
        unsigned char* data = p + at + sizeof(r);
        // The header is sound here, so its size still leads to the next record and a bad sum costs
        // just this tile.
        if (NavChecksum(data, r.size) == r.checksum)
            visit(r.tx, r.tz, r.size ? data : nullptr, static_cast<int>(r.size));
        else
            ++bad;
        // A 100-byte tile at 16 takes 132 bytes, padded to 144, so the next record is at 160.
        at += Padded(sizeof(r) + r.size);
    }
    if (bad)
        Log::Warn("navigation cache " + file.string() +
                  ": damaged records skipped; those tiles will be baked");
    return true;
}

bool NavMeshCache::Append(const std::filesystem::path& file, std::uint64_t hash, int tx, int tz,
                          const unsigned char* data, int size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::WarnOnce(
            "navcache:" + file.string(),
            "navigation cache " + file.string() + " cannot be written; tiles are baked each run");
        return false;
    }
    std::vector<unsigned char> out;
    // The hash is written only into an empty file and not compared otherwise, so file must be the
    // one that belongs to it.
    if (::lseek(fd, 0, SEEK_END) == 0) {
        FileHeader h{};
        std::memcpy(h.magic, kMagic, sizeof(kMagic));
        h.hash = hash;
        out.resize(sizeof(h));
        std::memcpy(out.data(), &h, sizeof(h));
    }
    RecordHeader r{kRecordMagic,
                   tx,
                   tz,
                   static_cast<std::uint32_t>(size),
                   NavChecksum(data, static_cast<std::size_t>(size)),
                   0};
    // Must come after every other field is set, since it covers them all.
    r.self = HeaderSum(r);
    std::size_t start = out.size();
    out.resize(start + Padded(sizeof(r) + static_cast<std::size_t>(size)), 0);
    std::memcpy(out.data() + start, &r, sizeof(r));
    if (size > 0) std::memcpy(out.data() + start + sizeof(r), data, static_cast<std::size_t>(size));
    // One write per record: with O_APPEND, records of two processes never interleave.
    ssize_t written = ::write(fd, out.data(), out.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(out.size())) {
        Log::WarnOnce("navcache-short:" + file.string(),
                      "navigation cache " + file.string() + ": short write");
        return false;
    }
    return true;
}

}  // namespace drav
