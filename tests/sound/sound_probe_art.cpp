// Artwork of Test.SoundProbe: a plain face and "PING", one second of a 441 Hz sine at half
// scale, 16-bit mono PCM at 22050 Hz (50 samples a period, so it loops without a click).
#include "resource_pack_writer.h"

#include <cmath>

namespace artwork {

namespace {

void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}

void put_id(std::vector<uint8_t> &out, const char *id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

std::vector<uint8_t> ping() {
    const uint32_t rate = 22050, frames = rate;
    std::vector<uint8_t> w;
    put_id(w, "RIFF");
    put32(w, 4 + 8 + 16 + 8 + 2 * frames);
    put_id(w, "WAVE");
    put_id(w, "fmt ");
    put32(w, 16);
    put16(w, 1);
    put16(w, 1);
    put32(w, rate);
    put32(w, 2 * rate);
    put16(w, 2);
    put16(w, 16);
    put_id(w, "data");
    put32(w, 2 * frames);
    for (uint32_t i = 0; i < frames; ++i)
        put16(w, uint16_t(int16_t(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 441.0 * i / rate)))));
    return w;
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    Canvas face(40, 40);
    cairo_set_source_rgb(face.cr(), 0.3, 0.3, 0.3);
    cairo_paint(face.cr());
    pack.add_bitmap(1, face);
    pack.add_named("WAV", "PING", ping());
}

}  // namespace artwork
