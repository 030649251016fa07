#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tq {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// A picture in memory: premultiplied ARGB32 pixels, as the renderer draws them.
class Image {
public:
    Image();
    Image(int width, int height);  // transparent black
    // Pixels someone else owns (a window's), 32 bits each with the top byte unused, drawn in
    // place; the memory must outlive the picture.
    static Image over(unsigned char* pixels, int width, int height, int stride);
    ~Image();
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;

    int width() const;
    int height() const;
    bool empty() const { return width() == 0 || height() == 0; }

    // The colour at (x, y) as 0xAARRGGBB, not premultiplied; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;
    void fill(std::uint32_t argb);

    bool savePng(const std::string& path) const;
    static Image loadPng(const std::string& path);  // empty when unreadable

    // Rows of premultiplied 32-bit pixels, stride() bytes apart (for uploading to a window).
    const unsigned char* data() const;
    int stride() const;

    // The cairo surface behind the picture (cairo_surface_t*), for the renderer.
    void* surface() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tq
