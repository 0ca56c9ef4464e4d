// png_structs.h - owners of libpng's read and write structures, each with its info structure,
// destroyed together when the owner goes.
//
// libpng reports errors by longjmp to the setjmp of the function that uses them: make the owner
// before that setjmp, so the jump leaves it whole and a throw from there destroys it.
#pragma once

#include <png.h>

namespace host {

class PngWriteStructs {
public:
    PngWriteStructs()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info(png ? png_create_info_struct(png) : nullptr) {}
    ~PngWriteStructs() { png_destroy_write_struct(&png, &info); }
    PngWriteStructs(const PngWriteStructs &) = delete;
    PngWriteStructs &operator=(const PngWriteStructs &) = delete;

    explicit operator bool() const { return info != nullptr; }  // both made

    png_structp png;
    png_infop info;
};

class PngReadStructs {
public:
    PngReadStructs()
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info(png ? png_create_info_struct(png) : nullptr) {}
    ~PngReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReadStructs(const PngReadStructs &) = delete;
    PngReadStructs &operator=(const PngReadStructs &) = delete;

    explicit operator bool() const { return info != nullptr; }  // both made

    png_structp png;
    png_infop info;
};

}  // namespace host
