// canvas.h - a picture being drawn for a module: a cairo ARGB surface of the declared pixel size.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t *cr() { return cr_; }

    // The pixels as opaque 0xRRGGBB words, row by row from the top. Black is the modules'
    // transparent colour, so whatever is left undrawn (or drawn black) is see-through.
    std::vector<uint32_t> rgb() const;

private:
    int width_, height_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

}  // namespace artwork
