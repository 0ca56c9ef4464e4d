// lit_pixels.h - pictures as the panel's light shows them (host/README.md, "Drawing").
#pragma once

#include "core/daylight.h"

#include <cstdint>
#include <vector>

namespace host {

// What each colour channel is multiplied by under a lighting, in 256ths (256: as drawn).
struct ChannelScale {
    uint32_t red = 256, green = 256, blue = 256;
    bool operator==(const ChannelScale &) const = default;
};
ChannelScale channel_scale(const PanelLighting &lighting);

// Premultiplied ARGB pixels with their colour channels scaled (alpha kept), in place.
void light_pixels(std::vector<uint32_t> &pixels, ChannelScale scale);

}  // namespace host
