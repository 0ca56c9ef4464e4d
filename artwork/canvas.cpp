#include "canvas.h"

namespace artwork {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<uint32_t> Canvas::rgb() const {
    cairo_surface_flush(surface_);
    const unsigned char *data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint32_t> out(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // Premultiplied ARGB over black is just the colour channels.
            out[std::size_t(y) * width_ + x] = row[x] & 0xFFFFFFu;
        }
    }
    return out;
}

}  // namespace artwork
