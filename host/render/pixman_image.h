// pixman_image.h - the owner of one reference to a pixman image, dropped when it goes.
//
// An image made over pixels of our own (pixman_image_create_bits with a buffer) never frees
// them: keep the buffer for as long as the image.
#pragma once

#include <pixman.h>

#include <memory>

namespace host {

struct PixmanImageUnref {
    void operator()(pixman_image_t *image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageUnref>;

}  // namespace host
