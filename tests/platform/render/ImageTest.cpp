/*
 * Checks how an image reads its pixels back, how it goes through a PNG file and what it does once
 * it holds nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Image.h"
#include "tests/fixtures/TempDir.h"

namespace tq {
namespace {

TEST(Image, ReadsColoursUnpremultipliedAndZeroOutside) {
    Image image(4, 3);
    EXPECT_EQ(image.pixel(0, 0), 0u);
    image.fill(0x80FF0000);  // half-transparent red
    // The last pixel of the 4 x 3 image. Red reads as 255, not the 128 it has when multiplied by
    // its alpha; 1 is left for rounding.
    std::uint32_t p = image.pixel(3, 2);
    EXPECT_EQ(p >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 255, 1);
    EXPECT_EQ(p & 0xffff, 0u);
    EXPECT_EQ(image.pixel(4, 0), 0u);
    EXPECT_EQ(image.pixel(-1, 0), 0u);
}

TEST(Image, PngRoundTripKeepsSizeAndColour) {
    TempDir dir;
    auto path = dir / "roundtrip.png";
    Image image(5, 7);
    image.fill(0xFF336699);
    ASSERT_TRUE(image.savePng(path.string()));
    Image back = Image::loadPng(path.string());
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 7);
    EXPECT_EQ(back.pixel(2, 3), 0xFF336699u);
    // With the file gone, loading yields an empty image rather than an exception.
    std::filesystem::remove(path);
    EXPECT_TRUE(Image::loadPng(path.string()).empty());
}

TEST(Image, MovedFromAndEmptyImagesAreHarmless) {
    Image a(2, 2);
    Image b = std::move(a);
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(a.width(), 0);  // NOLINT(bugprone-use-after-move): moved-from must stay safe
    a.fill(0xFFFFFFFF);
    EXPECT_FALSE(a.savePng("/nonexistent/x.png"));
    EXPECT_TRUE(Image(0, 5).empty());
}

}  // namespace
}  // namespace tq
