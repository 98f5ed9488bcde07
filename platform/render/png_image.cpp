/*
 * Writes and reads 8-bit PNG pictures, with zlib doing the compression. WritePng filters the rows,
 * packs them and frames the result in checksummed chunks. ReadPng goes the other way: it collects
 * the compressed chunks, unpacks them, undoes the filter of each row and keeps the RGB part. Both
 * work on the whole file in memory.
 */
#include "platform/render/png_image.h"

#include "platform/log/log.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace drav::render {

namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// PNG stores numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The length counts the data alone, while the checksum covers the type and the data; start marks
// where the type begins. The type must have at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 10, 20,
// 12 the estimate is 18 and b wins with distance 2. Ties go to a, then b; the format fixes this
// order, so changing it would garble pictures.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

}  // namespace

bool WritePng(const std::string& path, const Image& img) {
    // A pixel buffer that does not match the size is refused before any row is read from it, and
    // no file is touched.
    if (img.width <= 0 || img.height <= 0 ||
        img.rgb.size() !=
            static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3)
        return false;
    // Each row: filter byte 1 (difference to the left pixel) compresses flat areas well.
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(img.width) * 3;
    raw.reserve((stride + 1) * static_cast<std::size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = &img.rgb[static_cast<std::size_t>(y) * stride];
        raw.push_back(1);
        // Differences wrap modulo 256: 5 after 10 is stored as 251, and the reader gets 251 + 10 =
        // 261, which is 5 again. The first pixel has no left neighbour and is stored as it is.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0)));
    }
    // packedSize goes in as the room available, enough for the worst case, and comes back as the
    // bytes used, so the buffer is cut to it afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(img.width));
    Put32(ihdr, static_cast<std::uint32_t>(img.height));
    ihdr.insert(ihdr.end(),
                {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

// The image is changed only after every check has passed, so a failed read leaves it as it was. A
// file that cannot be opened gives no bytes and fails the signature test.
bool ReadPng(const std::string& path, Image& img) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(f)),
                                std::istreambuf_iterator<char>());
    if (d.size() < 8 || std::memcmp(d.data(), kSignature, 8) != 0) return false;
    std::size_t p = 8;
    int w = 0, h = 0, channels = 0;
    std::vector<std::uint8_t> packed;
    // Twelve bytes are the smallest chunk: length, type and checksum of four bytes each, around
    // empty data.
    while (p + 12 <= d.size()) {
        std::uint32_t len = Get32(&d[p]);
        if (p + 12 + len > d.size()) return false;
        const char* type = reinterpret_cast<const char*>(&d[p + 4]);
        const std::uint8_t* body = &d[p + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
            // A width or height too large for int turns negative here and is refused after the
            // loop.
            w = static_cast<int>(Get32(body));
            h = static_cast<int>(Get32(body + 4));
            if (body[8] != 8 || body[12] != 0 || (body[9] != 2 && body[9] != 6)) return false;
            channels = body[9] == 2 ? 3 : 4;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed data may be split over several chunks, which form one zlib stream and
            // must be joined in file order before unpacking.
            packed.insert(packed.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        p += 12 + len;
    }
    // The limit bounds the buffers allocated below; channels is still 0 when no header chunk was
    // found.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || channels == 0) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(h));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The stream must fill the buffer exactly: one filter byte plus stride bytes for each row.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return false;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
        const std::uint8_t* src = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
        std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from rows already decoded and count as 0 outside the picture. Left
            // means one whole pixel back, so 3 or 4 bytes.
            int a = i >= static_cast<std::size_t>(channels)
                        ? row[i - static_cast<std::size_t>(channels)]
                        : 0;
            int b = up ? up[i] : 0;
            int c = (up && i >= static_cast<std::size_t>(channels))
                        ? up[i - static_cast<std::size_t>(channels)]
                        : 0;
            int pred = 0;
            switch (filter) {
                case 0:
                    pred = 0;
                    break;
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    // The sum is an int and does not wrap: 200 and 100 average to 150.
                    pred = (a + b) / 2;
                    break;
                case 4:
                    pred = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            row[i] = static_cast<std::uint8_t>(src[i] + pred);
        }
    }
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // Copies three bytes of each pixel, which drops the alpha of an RGBA file.
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h); i < n;
         ++i)
        std::memcpy(&img.rgb[i * 3], &pixels[i * static_cast<std::size_t>(channels)], 3);
    return true;
}

}  // namespace drav::render
