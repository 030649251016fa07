/*
 * Wraps a cairo image surface as a picture that can be filled, read pixel by pixel, and saved to
 * or loaded from PNG. A null surface stands for the empty picture: failed creation or loading ends
 * there, and the accessors answer it with 0 or null. Pictures with their own memory are ARGB32
 * while those over borrowed memory are RGB24, a difference pixel() has to undo.
 */
#include "platform/render/Image.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "platform/io/Files.h"

namespace tq {

// Holds one reference to the surface. For borrowed pixels, destroying it leaves the memory itself
// alone.
struct Image::Impl {
    cairo_surface_t* surface = nullptr;
    ~Impl() {
        if (surface) cairo_surface_destroy(surface);
    }
};

Image::Image() : impl_(std::make_unique<Impl>()) {}

Image::Image(int width, int height) : Image() {
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer, and that is released
    // like any other.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    impl_->surface = s;  // cairo clears new image surfaces
}

Image Image::over(unsigned char* pixels, int width, int height, int stride) {
    Image image;
    if (!pixels || width <= 0 || height <= 0) return image;
    // Cairo refuses a stride that is too short or not a multiple of 4, so a width of 100 needs at
    // least 400 bytes; a refusal gives an empty picture.
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return image;
    }
    image.impl_->surface = s;
    return image;
}

// Defaulted here because destroying or moving the pointer needs Impl complete.
Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

// impl_ itself is null only after the picture was moved from, so both pointers are checked.
int Image::width() const { return impl_ && impl_->surface ? cairo_image_surface_get_width(impl_->surface) : 0; }
int Image::height() const { return impl_ && impl_->surface ? cairo_image_surface_get_height(impl_->surface) : 0; }
int Image::stride() const { return impl_ && impl_->surface ? cairo_image_surface_get_stride(impl_->surface) : 0; }
void* Image::surface() const { return impl_ ? impl_->surface : nullptr; }

const unsigned char* Image::data() const {
    if (!impl_ || !impl_->surface) return nullptr;
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(impl_->surface);
    return cairo_image_surface_get_data(impl_->surface);
}

std::uint32_t Image::pixel(int x, int y) const {
    // Also covers the empty picture, whose width is 0, so the surface below is not null.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const unsigned char* pixels = cairo_image_surface_get_data(static_cast<cairo_surface_t*>(surface()));
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride());
    std::uint32_t p = row[x];
    // RGB24 leaves the top byte undefined, so it is replaced with full alpha.
    if (cairo_image_surface_get_format(static_cast<cairo_surface_t*>(surface())) == CAIRO_FORMAT_RGB24)
        return 0xFF000000u | (p & 0xFFFFFFu);
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    // Divides the alpha back out, rounding to nearest: stored 0x80400000 has red 64 and alpha 128,
    // and (64 * 255 + 64) / 128 = 128 gives 0x80800000. The cap holds channels larger than their
    // alpha to 255.
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

void Image::fill(std::uint32_t argb) {
    auto* target = static_cast<cairo_surface_t*>(surface());
    if (!target) return;
    cairo_t* cr = cairo_create(target);
    // Replaces the pixels, alpha included; with the default blending, a transparent colour would
    // change nothing. argb is not premultiplied, as cairo does that itself.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

bool Image::savePng(const std::string& path) const {
    auto* source = static_cast<cairo_surface_t*>(surface());
    if (!source) return false;
    cairo_surface_flush(source);
    // Encoded in memory and written whole, so a reader (another test process, a viewer) never
    // meets a half-written picture.
    std::string bytes;
    // Cairo hands over the encoded data in pieces; closure is the bytes string passed below.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(source, append, &bytes) != CAIRO_STATUS_SUCCESS) return false;
    return writeFile(path, bytes);
}

Image Image::loadPng(const std::string& path) {
    Image image;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return image;
    }
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) {
        // The picture takes over the loaded surface without a copy.
        image.impl_->surface = s;
        return image;
    }
    // Opaque PNGs load as RGB24; keep one pixel format throughout.
    image = Image(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    // Painting opaque pixels over transparent black leaves each with alpha 255.
    cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(image.surface()));
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return image;
}

}  // namespace tq
