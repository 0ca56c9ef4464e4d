#include "artwork/canvas.h"

#include <stdexcept>

namespace artwork {

Canvas::Canvas(int width, int height, Layer layer)
    : width_(width), height_(height), layer_(layer),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " picture");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::use(const Ink &ink) {
    if (layer_ == Layer::Luminous) {
        if (!ink.luminous) return false;
        cairo_set_source_rgb(cr_, kLuminousGreen.r, kLuminousGreen.g, kLuminousGreen.b);
        return true;
    }
    cairo_set_source_rgb(cr_, ink.colour.r, ink.colour.g, ink.colour.b);
    return true;
}

bool Canvas::crowded(const InkShape &shape, double gap) const {
    for (const InkShape &s : shapes_)
        if (shapes_touch(s, shape, gap)) return true;
    return false;
}

std::vector<uint32_t> Canvas::rgb() const {
    cairo_surface_flush(surface_);
    const unsigned char *data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint32_t> out(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t argb = row[x];
            uint32_t colour = 0;
            if (int(argb >> 24) >= kOpaqueCoverage) {
                // Premultiplied ARGB over black is just the colour channels.
                colour = argb & 0xFFFFFFu;
                if (colour == 0) colour = kOpaqueBlack;
            }
            out[std::size_t(y) * width_ + x] = colour;
        }
    }
    return out;
}

void write_png(const std::string &path, int width, int height, const std::vector<uint32_t> &rgb) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(data + y * stride);
        for (int x = 0; x < width; ++x) row[x] = rgb[std::size_t(y) * width + x] & 0xFFFFFFu;
    }
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": cannot write the picture");
}

}  // namespace artwork
