/*
 * Decodes the bitmap linked in between two symbols on the first call, then hands out that same
 * shared tile.
 */
#include "render/panel_plate.h"

extern "C" const unsigned char panel_plate_bmp[], panel_plate_bmp_end[];

namespace host {

std::shared_ptr<const Bitmap> panel_plate() {
    static const std::shared_ptr<const Bitmap> plate =
        decode_bmp(reinterpret_cast<const uint8_t *>(panel_plate_bmp), size_t(panel_plate_bmp_end - panel_plate_bmp), "the panel plate");
    return plate;
}

}  // namespace host
