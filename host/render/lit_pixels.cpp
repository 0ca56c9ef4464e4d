#include "render/lit_pixels.h"

#include <algorithm>
#include <cmath>

namespace host {

ChannelScale channel_scale(const PanelLighting &lighting) {
    auto scale = [&](double flood) {
        double light = lighting.ambient + (lighting.panel_lamps ? flood : 0.0);
        return uint32_t(std::lround(std::clamp(light, 0.0, 1.0) * 256.0));
    };
    return {scale(kPanelLampFlood.red), scale(kPanelLampFlood.green), scale(kPanelLampFlood.blue)};
}

void light_pixels(std::vector<uint32_t> &pixels, ChannelScale s) {
    if (s == ChannelScale{}) return;
    // A channel never exceeds its alpha before or after, so the pixels stay premultiplied.
    for (uint32_t &p : pixels) {
        uint32_t r = ((p >> 16 & 0xFF) * s.red + 128) >> 8;
        uint32_t g = ((p >> 8 & 0xFF) * s.green + 128) >> 8;
        uint32_t b = ((p & 0xFF) * s.blue + 128) >> 8;
        p = (p & 0xFF000000u) | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
    }
}

}  // namespace host
