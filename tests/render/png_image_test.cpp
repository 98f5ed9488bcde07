/*
 * Writes a small image as PNG, reads it back and expects the same size and bytes, then checks that
 * damaged, foreign and empty input makes the calls return false.
 */
#include "platform/render/png_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace drav::render {
namespace {

TEST(PngImage, RoundTripsPixelsExactly) {
    Image img;
    img.width = 37;
    img.height = 11;
    // The casts wrap at 256, so 255 - i starts again at 255 when i is 256. A row is 37 * 3 = 111
    // bytes, an odd length that would expose row padding.
    for (int i = 0; i < img.width * img.height; ++i)
        img.rgb.insert(img.rgb.end(),
                       {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i % 3 * 100)});
    auto path = (std::filesystem::temp_directory_path() / "drav_png_roundtrip.png").string();
    ASSERT_TRUE(WritePng(path, img));
    Image back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.rgb, img.rgb);

    // A cut file or a foreign one is refused, not misread.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
    EXPECT_FALSE(ReadPng(path, back));
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(ReadPng(path, back));
    std::remove(path.c_str());
    EXPECT_FALSE(WritePng(path, Image{}));
}

}  // namespace
}  // namespace drav::render
