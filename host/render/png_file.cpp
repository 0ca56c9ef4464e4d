/*
 * Converts between rows of 32-bit ARGB words and PNG files through libpng. Writing undoes the
 * premultiplication, reading leaves the colours as the file has them, so a picture written and
 * read back is the straight-alpha form of the original. Failures in libpng jump back to the setjmp
 * in each function and leave it as a HostError.
 */
#include "render/png_file.h"

#include "core/file_handle.h"
#include "core/host_error.h"
#include "render/png_structs.h"
#include "core/replacing_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace host {
namespace {

// Undoes the premultiplication of one ARGB word.
uint32_t straight(uint32_t argb) {
    uint32_t a = argb >> 24;
    // Alpha 0 would divide by zero and has no colour to recover; at 255 the channels are already
    // straight.
    if (a == 0 || a == 255) return argb;
    // Rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap holds a channel
    // larger than its alpha to one byte.
    auto channel = [&](int shift) { return std::min<uint32_t>(255, (((argb >> shift) & 0xFF) * 255 + a / 2) / a); };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

}  // namespace

void write_png(const std::string &path, const uint32_t *pixels, int width, int height) {
    // Written under a temporary name and renamed into place: a reader never sees half a picture.
    // The replacing file owns the stream, and closes it once, however this ends.
    auto output = std::make_unique<ReplacingFile>(path, "the snapshot");
    PngWriteStructs structs;
    if (!structs) throw HostError(path + ": out of memory for the snapshot");
    png_structp png = structs.png;
    png_infop info = structs.info;
    // Made before the setjmp, so that a jump passes over no constructor and the throw frees it.
    std::vector<uint8_t> row(size_t(width) * 4);
    if (setjmp(png_jmpbuf(png))) throw HostError(path + ": cannot write the snapshot");
    png_init_io(png, output->stream());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = straight(pixels[size_t(y) * size_t(width) + size_t(x)]);
            uint8_t *o = &row[size_t(x) * 4];
            // PNG wants the bytes as R, G, B, A: 0x80FF4020 is stored as FF 40 20 80.
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
            o[3] = uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    std::string why;
    // Committed only once png_write_end has finished the picture; a throw before this never
    // reaches the commit.
    if (!output->commit(why)) throw HostError(path + ": cannot write the snapshot (" + why + ")");
}

PngImage read_png(const std::string &path) {
    const FileHandle file = open_file(path, "rb");
    if (!file) throw HostError(path + ": cannot open the picture");
    PngReadStructs structs;
    if (!structs) throw HostError(path + ": out of memory for the picture");
    png_structp png = structs.png;
    png_infop info = structs.info;
    PngImage image;
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(png))) throw HostError(path + ": not a PNG picture this host reads");
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Brings palette, grey, low-bit and 16-bit pictures to the four 8-bit channels the loop below
    // steps by; where there is no alpha, 0xFF is filled in after the colours.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the conversions above: only then does the row size count the converted pixels,
    // 400 bytes for a width of 100.
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    row.resize(png_get_rowbytes(png, info));
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t *p = &row[size_t(x) * 4];
            image.pixels[size_t(y) * size_t(image.width) + size_t(x)] =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return image;
}

}  // namespace host
